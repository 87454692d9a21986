/*
 * Passes the HotkeyHost calls straight to the Windows hotkey functions for window_; pause blocks
 * the calling thread with Sleep.
 */
#include "window/system_hotkeys.h"

bool SystemHotkeys::registerHotkey(std::int32_t id, const vistelo::HotkeyCombo& combo) {
  return RegisterHotKey(window_, id, combo.modifiers, combo.virtualKey) != FALSE;
}

void SystemHotkeys::unregisterHotkey(std::int32_t id) { UnregisterHotKey(window_, id); }

void SystemHotkeys::pause(std::uint32_t milliseconds) { Sleep(milliseconds); }
