#pragma once
// The show/hide hotkey (`hidemod`, `hidekey`).
#include <windows.h>

#include "config/settings.h"
#include "window/hotkey_registration.h"

// At start: the stored combination is registered for `mainWindow`.
void registerShowHideHotkey(HWND mainWindow, vistelo::HotkeyRecord& hotkey, vistelo::Settings& settings);
// The hotkey dialog: a new combination is registered and kept, or the old one stays.
// Runs a modal loop.
void chooseShowHideHotkey(HWND mainWindow, vistelo::HotkeyRecord& hotkey, vistelo::Settings& settings);
