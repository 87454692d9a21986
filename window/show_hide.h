#pragma once
// Hiding and showing the program (the show/hide hotkey and a click on the tray icon):
// which windows go, which come back, and what happens to the slideshow clock. Plain
// facts in, a plan out; the window layer carries the plan out in the order of its
// fields.

namespace vistelo {

struct ShowHideFacts {
  bool mainVisible = false;
  bool catalogOpen = false;
  bool catalogVisible = false;
  bool wallpaperMode = false;  // the main window is the desktop's picture and stays hidden
  bool hideViewer = false;     // the catalog's "Hide Viewer": the main window stays hidden under it
  bool modalPause = false;     // the clock is held for a dialog
};

enum class ShowHideFront {
  kNone,
  kMain,
  kCatalog,
};

struct ShowHidePlan {
  bool suspendClock = false;
  bool hideMain = false;
  bool hideCatalog = false;
  bool invalidateDesktop = false;  // what the hidden windows covered is painted again
  bool showMain = false;
  bool showCatalog = false;
  ShowHideFront front = ShowHideFront::kNone;
  bool resumeClock = false;
};

ShowHidePlan planShowHide(const ShowHideFacts& facts);

}  // namespace vistelo
