#pragma once
// The system's hotkeys, registered on a window: what the hotkey record's operations
// ask of Windows.
#include <windows.h>

#include "window/hotkey_registration.h"

class SystemHotkeys : public vistelo::HotkeyHost {
 public:
  explicit SystemHotkeys(HWND window) : window_(window) {}

  bool registerHotkey(std::int32_t id, const vistelo::HotkeyCombo& combo) override;
  void unregisterHotkey(std::int32_t id) override;
  void pause(std::uint32_t milliseconds) override;

 private:
  HWND window_;
};
