// The main popup menu (app/main_menu.h).
#include "app/main_menu.h"

#include <windows.h>

#include "app/app_info.h"
#include "app/main_dialog.h"
#include "app/viewer.h"
#include "ui/menu_checks.h"
#include "ui/menu_pins.h"
#include "ui/popup_menus.h"
#include "ui/windows_version.h"

void MainMenu::show(int x, int y, int submenuPosition) {
  // A dialog (or a command with one) holds the clock: no menu over it.
  if (viewer_.modalPause) return;
  // A close chosen from the menu waits until the menu has been taken down.
  viewer_.enterNestedLoop();
  viewer_.suspendClock(false);
  ShowCursor(TRUE);

  const int command = trackMainMenu(viewer_.mainWindow, facts(), x, y, submenuPosition);

  const vistelo::MenuRun run = vistelo::menuRunFor(command, vistelo::MenuKind::kMain);
  if (run == vistelo::MenuRun::kCloseWindow) {
    SendMessageW(viewer_.mainWindow, WM_CLOSE, 0, 0);
    trimWorkingSet();
    ShowCursor(FALSE);
    viewer_.leaveNestedLoop();  // carries out the close: nothing of the Viewer after this
    return;
  }
  // The command has finished (a dialog included) before the menu opens again.
  if (run == vistelo::MenuRun::kCommand) SendMessageW(viewer_.mainWindow, WM_COMMAND, static_cast<WPARAM>(command), 0);
  const std::int32_t reopen = pins_.afterChoice(command, vistelo::MenuKind::kMain);
  if (reopen >= 0 && !viewer_.closing())
    PostMessageW(viewer_.mainWindow, WM_REOPEN_MENU, vistelo::reopenPointParam(x, y), reopen);
  if (!viewer_.modalPause) viewer_.resumeClock();
  trimWorkingSet();
  ShowCursor(FALSE);
  viewer_.leaveNestedLoop();
}

vistelo::MenuFacts MainMenu::facts() const {
  vistelo::MenuFacts facts;
  facts.settings = viewer_.settings;
  facts.landscapeOnly = viewer_.switches.landscape;
  facts.portraitOnly = viewer_.switches.portrait;
  facts.manualZoom = viewer_.view.state.manualZoom;
  facts.appliedRotation = viewer_.view.state.appliedRotation;
  facts.enabledTransitions = viewer_.enabledTransitions;
  facts.hotkeyRegistered = viewer_.showHide.hotkey.registered;
  facts.pins = pins_;
  facts.windowsMajor = windowsMajorVersion();
  facts.windowsMinor = windowsMinorVersion();
  return facts;
}

void MainMenu::openFromKey() {
  POINT cursor = {};
  GetCursorPos(&cursor);
  POINT corner = {viewer_.place.frameWidth, viewer_.place.frameHeight};
  ClientToScreen(viewer_.mainWindow, &corner);
  const vistelo::Settings& settings = viewer_.settings;
  const vistelo::Rect32& area = settings.windowRect;
  const vistelo::ScreenPoint at = vistelo::keyMenuPoint(
      settings.atCursor, {cursor.x, cursor.y}, {area.left, area.top, area.right, area.bottom}, {corner.x, corner.y});
  show(at.x, at.y, 0);
}

void MainMenu::pin(int pinId) { pins_.pin(pinId, vistelo::MenuKind::kMain); }
