#pragma once
// The main window's place: the monitor it is on, the work area, the DPI and frame it has
// there, and the moves that keep it on a monitor (Corral, centring, a rectangle made
// usable, the projector). Where a window goes is decided by window/window_placement;
// this reads the system and moves the window.
#include <windows.h>

#include "config/settings.h"
#include "window/window_frame.h"

class WindowPlace {
 public:
  WindowPlace(HWND window, vistelo::Settings& settings) : window_(window), settings_(settings) {}

  // Measures the DPI, the frame and the primary monitor at start.
  void initialise();
  // A length meant at 96 DPI, at the window's DPI.
  int scaled(int length) const;
  // The window takes another DPI: its frame follows.
  void takeDpi(UINT newDpi);
  // The window goes to `rect`, which the settings keep as its rectangle.
  void moveTo(const vistelo::Rect32& rect);
  // The monitor holding the window's centre gives `monitorRect` and `workArea`.
  void detectMonitor();
  // The display changed: a window whose monitor has gone comes onto the nearest one.
  void measureMonitors();
  // Fullscreen goes to the projector, the monitor that is not the primary one.
  void findProjector();
  void corral();
  void centre();
  // The window covers its monitor (fullscreen), placed with SetWindowPos's `flags`.
  void coverMonitor(UINT flags = SWP_NOZORDER | SWP_NOACTIVATE);
  // The monitor's area as a fullscreen window's client sees it.
  RECT monitorClient() const;
  // A rectangle from the settings file may lie where no monitor is now, or be no window.
  vistelo::Rect32 usableRect(const vistelo::Rect32& rect) const;
  // Translucency by the command line's opacity, never in the wallpaper mode.
  void applyTranslucency(bool blend, int opacity);

  RECT monitorRect = {};
  RECT workArea = {};
  RECT homeMonitorRect = {};  // the monitor to come back to when the projector is let go
  int frameWidth = 0;
  int frameHeight = 0;
  UINT dpi = 96;
  bool sizeMoveActive = false;     // the user drags the frame
  bool applyingDpiChange = false;  // the window is being moved to the size of a new DPI
  bool dpiChangedInMove = false;   // the DPI changed while the user was dragging the window
  int windowedLayout = 0;          // the layout the window gets back when fullscreen ends

 private:
  typedef BOOL(WINAPI* SetLayeredWindowAttributesFn)(HWND, COLORREF, BYTE, DWORD);
  HWND window_;
  vistelo::Settings& settings_;
  SetLayeredWindowAttributesFn setLayeredWindowAttributes_ = nullptr;
};
