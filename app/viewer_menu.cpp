// The main popup menu as the Viewer runs it: the clock waits while it is open, the
// command chosen runs, and a pinned level opens again by a posted message.
#include <windows.h>

#include "app/app_info.h"
#include "app/main_dialog.h"
#include "app/viewer.h"
#include "ui/menu_checks.h"
#include "ui/menu_pins.h"
#include "ui/popup_menus.h"
#include "ui/windows_version.h"

void Viewer::showMainMenu(int x, int y, int submenuPosition) {
  // A dialog (or a command with one) holds the clock: no menu over it.
  if (modalPause) return;
  // A close chosen from the menu waits until the menu has been taken down.
  enterNestedLoop();
  suspendClock(false);
  ShowCursor(TRUE);

  const int command = trackMainMenu(mainWindow, menuFacts(), x, y, submenuPosition);

  const vistelo::MenuRun run = vistelo::menuRunFor(command, vistelo::MenuKind::kMain);
  if (run == vistelo::MenuRun::kCloseWindow) {
    SendMessageW(mainWindow, WM_CLOSE, 0, 0);
    trimWorkingSet();
    ShowCursor(FALSE);
    leaveNestedLoop();  // carries out the close: nothing of the Viewer after this
    return;
  }
  // The command has finished (a dialog included) before the menu opens again.
  if (run == vistelo::MenuRun::kCommand) SendMessageW(mainWindow, WM_COMMAND, static_cast<WPARAM>(command), 0);
  const std::int32_t reopen = menuPins.afterChoice(command, vistelo::MenuKind::kMain);
  if (reopen >= 0 && !closing())
    PostMessageW(mainWindow, WM_REOPEN_MENU, vistelo::reopenPointParam(x, y), reopen);
  if (!modalPause) resumeClock();
  trimWorkingSet();
  ShowCursor(FALSE);
  leaveNestedLoop();
}

vistelo::MenuFacts Viewer::menuFacts() const {
  vistelo::MenuFacts facts;
  facts.settings = settings;
  facts.landscapeOnly = switches.landscape;
  facts.portraitOnly = switches.portrait;
  facts.manualZoom = view.state.manualZoom;
  facts.appliedRotation = view.state.appliedRotation;
  facts.enabledTransitions = enabledTransitions;
  facts.hotkeyRegistered = hotkey.registered;
  facts.pins = menuPins;
  facts.windowsMajor = windowsMajorVersion();
  facts.windowsMinor = windowsMinorVersion();
  return facts;
}

void Viewer::openMenuFromKey() {
  POINT cursor = {};
  GetCursorPos(&cursor);
  POINT corner = {place.frameWidth, place.frameHeight};
  ClientToScreen(mainWindow, &corner);
  const vistelo::Rect32& area = settings.windowRect;
  const vistelo::ScreenPoint at = vistelo::keyMenuPoint(
      settings.atCursor, {cursor.x, cursor.y}, {area.left, area.top, area.right, area.bottom}, {corner.x, corner.y});
  showMainMenu(at.x, at.y, 0);
}

void Viewer::pinMenu(int pinId) { menuPins.pin(pinId, vistelo::MenuKind::kMain); }
