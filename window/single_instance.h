#pragma once
// Single-instance operation: the main windows of the program's other running copies
// are found by a mark of their own and asked to close.
#include <windows.h>

#include "window/hotkey_registration.h"

// Posted to another copy's main window: close.
constexpr UINT WM_CLOSE_INSTANCE = WM_USER + 5;

// Lets other copies find this one's main window; and takes the mark off at the end.
void markAsInstance(HWND mainWindow);
void unmarkInstance(HWND mainWindow);
// Asks the other copies to close, and takes the show/hide hotkey over once they let it go.
void closeOtherInstances(HWND mainWindow, vistelo::HotkeyRecord& hotkey);
// At start, before the settings are read: the other copies are asked to close and
// awaited (a few seconds at most), so that what they save is what this copy reads.
// False when one had not ended by then.
bool closeOtherInstancesBeforeStart(HWND mainWindow);
