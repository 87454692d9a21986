#pragma once
#include <windows.h>

#include "exhibit/auto_refresh.h"
#include "view/view_effects.h"
#include "window/single_instance.h"
#include "window/tray_icon.h"

// The main window's dialog procedure: routes every message to the Viewer.
INT_PTR CALLBACK mainDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The slideshow clock's timer.
constexpr UINT_PTR kSlideshowTimer = 1026;
// Shows the window at start when its first picture takes long.
constexpr UINT_PTR kRevealTimer = 1027;
// While a picture is awaited: the picture worker is asked whether it needs another thread.
constexpr UINT_PTR kPictureWaitTimer = 1028;

// Private messages of the main window.
constexpr UINT WM_REOPEN_MENU = WM_USER + 3;
constexpr UINT WM_REFRESH_STATUS = WM_USER + 4;
constexpr UINT WM_SCAN_FINISHED = WM_USER + 8;
// The exhibit is built again from the viewed folder (a format switched during a walk).
constexpr UINT WM_REBUILD_EXHIBIT = WM_USER + 9;
// Commands held while the window waited for a walk's first pictures are waiting to run.
constexpr UINT WM_RUN_HELD_COMMANDS = WM_USER + 10;
// errors.log could not take a record: said once the picture show is done with it.
constexpr UINT WM_ERROR_LOG_FAILED = WM_USER + 12;
