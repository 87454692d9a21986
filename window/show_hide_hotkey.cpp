// The show/hide hotkey: registered at start, and changed with the hotkey dialog.
#include <windows.h>

#include "app/viewer.h"
#include "ui/hotkey_dialog.h"
#include "window/system_hotkeys.h"

void Viewer::registerShowHideHotkey() {
  hotkey.combo = vistelo::storedHotkey(settings.hidemod, settings.hidekey);
  // The file then keeps what is in force.
  settings.hidemod = static_cast<std::int32_t>(hotkey.combo.modifiers);
  settings.hidekey = static_cast<std::int32_t>(hotkey.combo.virtualKey);
  SystemHotkeys system(mainWindow);
  vistelo::registerHotkey(hotkey, system);
}

void Viewer::askHotkey() {
  SystemHotkeys system(mainWindow);
  HotkeyRequest request{hotkey, system};
  enterNestedLoop();
  choosingHotkey_ = true;
  runHotkeyDialog(mainWindow, request);
  choosingHotkey_ = false;
  // The record changes only when the new combination is registered.
  settings.hidemod = static_cast<std::int32_t>(hotkey.combo.modifiers);
  settings.hidekey = static_cast<std::int32_t>(hotkey.combo.virtualKey);
  leaveNestedLoop();
}
