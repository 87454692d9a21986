// The show/hide hotkey: registered at start, and changed with the hotkey dialog.
#include "window/show_hide_hotkey.h"

#include "ui/hotkey_dialog.h"
#include "window/system_hotkeys.h"

namespace {

// The file keeps what is in force.
void keepInSettings(const vistelo::HotkeyRecord& hotkey, vistelo::Settings& settings) {
  settings.hidemod = static_cast<std::int32_t>(hotkey.combo.modifiers);
  settings.hidekey = static_cast<std::int32_t>(hotkey.combo.virtualKey);
}

}  // namespace

void registerShowHideHotkey(HWND mainWindow, vistelo::HotkeyRecord& hotkey, vistelo::Settings& settings) {
  hotkey.combo = vistelo::storedHotkey(settings.hidemod, settings.hidekey);
  keepInSettings(hotkey, settings);
  SystemHotkeys system(mainWindow);
  vistelo::registerHotkey(hotkey, system);
}

void chooseShowHideHotkey(HWND mainWindow, vistelo::HotkeyRecord& hotkey, vistelo::Settings& settings) {
  SystemHotkeys system(mainWindow);
  HotkeyRequest request{hotkey, system};
  runHotkeyDialog(mainWindow, request);
  // The record changes only when the new combination is registered.
  keepInSettings(hotkey, settings);
}
