// Hiding and showing the program by the hotkey or the tray icon, and the icon's menu.
#include <windows.h>

#include "app/app_info.h"
#include "app/viewer.h"
#include "window/show_hide.h"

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
