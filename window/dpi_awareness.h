#pragma once
// The window's dots per inch and what is measured at them. The per-monitor functions of
// newer Windows are looked up by name, since the program runs on Windows 7 too; without
// them every window has the system's DPI, read from a device context.

#include <windows.h>

// The DPI `window` is shown at: its monitor's with per-monitor awareness, else the system's.
UINT windowDpi(HWND window);

// A system metric (SM_CYCAPTION, SM_CXSIZEFRAME...) at `dpi`.
int systemMetricForDpi(int index, UINT dpi);

// The window rectangle that holds `rect` as client area, with the frame of a window of
// these styles at `dpi` (no menu).
BOOL adjustWindowRectForDpi(RECT& rect, DWORD style, DWORD exStyle, UINT dpi);

enum class SystemFont { kStatus, kMessage, kIconTitle };

// One of the user's interface fonts at `dpi`. False when the system gives none.
bool systemFontForDpi(SystemFont which, UINT dpi, LOGFONTW& font);

// The same, made: null when it cannot be. The caller deletes it.
HFONT createSystemFont(SystemFont which, UINT dpi);

// While one lives, the top-level windows this thread creates have their caption and
// frame follow their monitor's DPI on Windows 10 1607, where a per-monitor program must
// ask for that as the window is created. Later Windows does it by itself.
class NonClientDpiScaling {
 public:
  NonClientDpiScaling();
  ~NonClientDpiScaling();
  NonClientDpiScaling(const NonClientDpiScaling&) = delete;
  NonClientDpiScaling& operator=(const NonClientDpiScaling&) = delete;

 private:
  HHOOK hook_ = nullptr;
};
