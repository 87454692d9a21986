#pragma once
// The show/hide hotkey dialog (dialog 410): it takes the key the user holds down and
// the modifiers checked, and on OK registers them in place of the recorded ones.

#include <windows.h>

#include <cstdint>

#include "window/hotkey_registration.h"

struct HotkeyRequest {
  vistelo::HotkeyRecord& record;  // the combination in force; changed only by a successful OK
  vistelo::HotkeyHost& host;
  std::uint32_t key = vistelo::kNoKey;  // the key chosen so far, while the dialog is open
};

// True when the dialog was closed with OK (the record then holds what is registered);
// false when it was cancelled or could not be opened.
bool runHotkeyDialog(HWND owner, HotkeyRequest& request);
