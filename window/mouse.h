#pragma once
// Mouse and wheel on the main window: a left-button drag scrolls a picture larger than
// the view, or moves the window when the picture fits, and holds the slideshow while
// the button is down; the wheel scrolls during such a drag, otherwise steps through the
// exhibit or zooms.
#include <windows.h>

#include <cstdint>

#include "config/settings.h"
#include "view/scrolling.h"

class MouseHost {
 public:
  virtual HWND hostWindow() const = 0;
  // Whether the picture on screen is larger than the view, so that a drag scrolls it.
  virtual bool pictureOverflowsView() const = 0;
  // The view moves by (dx, dy) over the picture, as the user asked.
  virtual void scrollViewBy(int dx, int dy) = 0;
  // The window's dots per inch.
  virtual UINT viewDpi() const = 0;
  virtual void suspendClock(bool forDialog) = 0;
  virtual void resumeClock() = 0;
  virtual void dispatchCommand(int id, bool fromUser) = 0;

 protected:
  ~MouseHost() = default;
};

class MouseDrag {
 public:
  MouseDrag(vistelo::Settings& settings, MouseHost& host) : settings_(settings), host_(host) {}

  void buttonDown();
  void mouseMove();
  void buttonUp();
  // The drag is over, by button-up or because another window took the mouse.
  void captureLost();
  void wheel(int delta);

 private:
  vistelo::Settings& settings_;
  MouseHost& host_;
  POINT dragStart_ = {};
  RECT dragRect_ = {};
  bool dragScroll_ = false;
  bool dragging_ = false;  // a left-button drag holds the mouse and the slideshow clock
  vistelo::WheelNotches wheelNotches_;
};
