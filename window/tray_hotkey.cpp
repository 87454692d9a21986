// The tray icon, and hiding and showing the program by the hotkey or the icon.
#include <windows.h>
#include <shellapi.h>

#include "app/app_info.h"
#include "app/viewer.h"
#include "window/show_hide.h"

namespace {

// The wallpaper mode keeps an icon whatever `trayicon` says: it is the way back to the
// hidden program.
bool hasTrayIcon(const vistelo::Settings& settings) { return settings.trayicon || settings.layer == 2; }

}  // namespace

void Viewer::addTrayIcon() {
  GetWindowTextW(mainWindow, trayIcon.szTip, ARRAYSIZE(trayIcon.szTip));
  Shell_NotifyIconW(NIM_ADD, &trayIcon);
}

void Viewer::removeTrayIcon() { Shell_NotifyIconW(NIM_DELETE, &trayIcon); }

void Viewer::setTrayIcon() {
  // The taskbar takes a changed WS_EX_APPWINDOW into account only when the window
  // shows again.
  ShowWindow(mainWindow, SW_HIDE);
  const LONG_PTR style = GetWindowLongPtrW(mainWindow, GWL_EXSTYLE);
  if (settings.trayicon) {
    SetWindowLongPtrW(mainWindow, GWL_EXSTYLE, style & ~static_cast<LONG_PTR>(WS_EX_APPWINDOW));
    addTrayIcon();
  } else {
    SetWindowLongPtrW(mainWindow, GWL_EXSTYLE, style | WS_EX_APPWINDOW);
    removeTrayIcon();
  }
  ShowWindow(mainWindow, SW_SHOW);
}

void Viewer::updateTrayTip(const wchar_t* caption) {
  if (!hasTrayIcon(settings)) return;
  lstrcpynW(trayIcon.szTip, caption, ARRAYSIZE(trayIcon.szTip));
  Shell_NotifyIconW(NIM_MODIFY, &trayIcon);
}

void Viewer::taskbarCreated() {
  // Explorer started again (or late, after this program): its notification area
  // knows nothing of the icon.
  if (hasTrayIcon(settings)) addTrayIcon();
}

void Viewer::trayNotify(LPARAM mouseMessage) {
  switch (static_cast<UINT>(mouseMessage)) {
    case WM_LBUTTONDOWN:
      showHide();
      break;
    case WM_RBUTTONUP: {
      POINT cursor = {};
      GetCursorPos(&cursor);
      showMainMenu(cursor.x, cursor.y, 0);
      // A menu opened from the notification area closes properly only once its owner
      // has had a message after it.
      PostMessageW(mainWindow, WM_NULL, 0, 0);
      break;
    }
  }
}

void Viewer::hotkeyPressed(WPARAM id) {
  if (static_cast<std::int32_t>(id) != hotkey.id || choosingHotkey_) return;
  showHide();
}

void Viewer::showHide() {
  HWND catalog = appInfo.catalogWindow;
  vistelo::ShowHideFacts facts;
  facts.mainVisible = IsWindowVisible(mainWindow) != FALSE;
  facts.catalogOpen = catalog != nullptr;
  facts.catalogVisible = catalog != nullptr && IsWindowVisible(catalog) != FALSE;
  facts.wallpaperMode = settings.layer == 2;
  facts.hideViewer = settings.hideViewer;
  facts.modalPause = modalPause;
  const vistelo::ShowHidePlan plan = vistelo::planShowHide(facts);

  if (plan.suspendClock) suspendClock(false);
  if (plan.hideMain) ShowWindow(mainWindow, SW_HIDE);
  if (plan.hideCatalog) ShowWindow(catalog, SW_HIDE);
  if (plan.invalidateDesktop) InvalidateRect(nullptr, nullptr, TRUE);
  if (plan.showMain) ShowWindow(mainWindow, SW_SHOWNORMAL);
  if (plan.showCatalog) ShowWindow(catalog, SW_SHOWNORMAL);
  if (plan.front == vistelo::ShowHideFront::kMain) SetForegroundWindow(mainWindow);
  if (plan.front == vistelo::ShowHideFront::kCatalog) SetForegroundWindow(catalog);
  if (plan.resumeClock) resumeClock();
}
