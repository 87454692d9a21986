#pragma once
// The main window's status bar: made and taken away with the view's switches, sized to
// the window's DPI, and the owner of its font. Parts 0 to 4 describe the picture, part 5
// is the slideshow clock's, part 6 the key hint.
#include <windows.h>

#include "view/view_texts.h"

// Gives status bar `bar` the status font at `dpi` (`font` is the one it had, deleted when
// replaced) and `count` parts ending at `edges`; returns the height the bar then takes.
int fitStatusBar(HWND bar, UINT dpi, HFONT& font, const int* edges, int count);

class StatusBar {
 public:
  StatusBar() = default;
  ~StatusBar();
  StatusBar(const StatusBar&) = delete;
  StatusBar& operator=(const StatusBar&) = delete;

  // Made at the bottom of `parent` at `dpi`; false when the system would not make it.
  bool create(HWND parent, UINT dpi, bool clockStopped);
  void destroy();
  bool shown() const { return bar_ != nullptr; }
  HWND handle() const { return bar_; }
  // What the bar takes of the window's client area: nothing while it is not shown.
  int height() const { return bar_ != nullptr ? height_ : 0; }
  // The font, parts and height at `dpi`.
  void fitToDpi(UINT dpi);
  // The bar follows the window's width.
  void followWindow();
  // Parts 0 to 4; part 2 widens while it also shows a stopped frame.
  void showParts(const vistelo::StatusParts& parts, bool frameShown, UINT dpi);
  void showClock(const wchar_t* text);

 private:
  HWND bar_ = nullptr;
  HFONT font_ = nullptr;
  int height_ = 0;
  bool frameShown_ = false;
};
