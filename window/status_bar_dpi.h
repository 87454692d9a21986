#pragma once
// The main window's status bar at the window's DPI.
#include <windows.h>

// Gives `statusBar` the status font, parts and height at `dpi` (part 2 wide for "n/m"
// while `frameShown`); `statusFont` is the font
// it had (deleted when replaced). Returns the bar's height.
int fitStatusBarToDpi(HWND statusBar, UINT dpi, bool frameShown, HFONT& statusFont);
