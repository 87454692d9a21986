// Hiding and showing the program (app/show_hide_control.h).
#include "app/show_hide_control.h"

#include "app/app_info.h"
#include "app/viewer.h"
#include "window/show_hide.h"
#include "window/show_hide_hotkey.h"

// mouseMessage is the mouse message the tray icon sent: a left press toggles visibility, and a
// right release opens the main menu at the cursor.
void ShowHideControl::trayNotify(LPARAM mouseMessage) {
  switch (static_cast<UINT>(mouseMessage)) {
    case WM_LBUTTONDOWN:
      toggle();
      break;
    case WM_RBUTTONUP: {
      POINT cursor = {};
      GetCursorPos(&cursor);
      viewer_.menu.show(cursor.x, cursor.y, 0);
      // A menu opened from the notification area closes properly only once its owner
      // has had a message after it.
      PostMessageW(viewer_.mainWindow, WM_NULL, 0, 0);
      break;
    }
  }
}

void ShowHideControl::hotkeyPressed(WPARAM id) {
  // While the hotkey dialog is open, pressing the current hotkey must not hide the program; any
  // other id is not the show/hide hotkey.
  if (static_cast<std::int32_t>(id) != hotkey.id || choosing_) return;
  toggle();
}

void ShowHideControl::toggle() {
  HWND catalog = appInfo.catalogWindow;
  vistelo::ShowHideFacts facts;
  facts.mainVisible = IsWindowVisible(viewer_.mainWindow) != FALSE;
  facts.catalogOpen = catalog != nullptr;
  facts.catalogVisible = catalog != nullptr && IsWindowVisible(catalog) != FALSE;
  facts.wallpaperMode = viewer_.settings.layer == 2;
  facts.hideViewer = viewer_.settings.hideViewer;
  facts.modalPause = viewer_.modalPause;
  // planShowHide decides from these facts alone; the steps below apply the plan in a fixed order:
  // hide before show, foreground after both, and the clock resumes last.
  const vistelo::ShowHidePlan plan = vistelo::planShowHide(facts);

  if (plan.suspendClock) viewer_.suspendClock(false);
  if (plan.hideMain) ShowWindow(viewer_.mainWindow, SW_HIDE);
  if (plan.hideCatalog) ShowWindow(catalog, SW_HIDE);
  // A null window invalidates every window, so whatever the hidden windows covered is repainted.
  if (plan.invalidateDesktop) InvalidateRect(nullptr, nullptr, TRUE);
  if (plan.showMain) ShowWindow(viewer_.mainWindow, SW_SHOWNORMAL);
  if (plan.showCatalog) ShowWindow(catalog, SW_SHOWNORMAL);
  if (plan.front == vistelo::ShowHideFront::kMain) SetForegroundWindow(viewer_.mainWindow);
  if (plan.front == vistelo::ShowHideFront::kCatalog) SetForegroundWindow(catalog);
  if (plan.resumeClock) viewer_.resumeClock();
}

void ShowHideControl::chooseHotkey() {
  viewer_.enterNestedLoop();
  // choosing_ brackets the dialog so that hotkeyPressed ignores presses made while the new key is
  // being picked.
  choosing_ = true;
  chooseShowHideHotkey(viewer_.mainWindow, hotkey, viewer_.settings);
  choosing_ = false;
  viewer_.leaveNestedLoop();
}
