#pragma once
// The view on the main window: the picture on screen laid out, scaled and painted (with
// its transition or autoscroll, or as a tile of the collage), the caption and the status
// bar that describe it, and the view's own commands (Wrap, Crop, zoom and fit, turns,
// scrolling, the status bar switch, the background colour). It owns where the view
// stands and the objects it draws with; the rest it works on is lent by its owner.
#include <windows.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "app/app_info.h"
#include "config/settings.h"
#include "exhibit/exhibit_list.h"
#include "view/animation_playback.h"
#include "view/clipboard.h"
#include "view/collage.h"
#include "view/pixel_canvas.h"
#include "view/prepared_picture.h"
#include "view/show_state.h"
#include "view/transitions.h"
#include "view/view_effects.h"
#include "view/view_rule.h"
#include "view/view_state.h"
#include "view/view_texts.h"
#include "window/status_bar.h"
#include "window/tray_icon.h"
#include "window/window_place.h"

// The zoom and fit commands.
enum class ZoomAction { kFit, kZoomIn, kZoomOut, kActualSize, kZoomLock };

// What only the view's owner can do.
class PictureViewHost {
 public:
  // The view is laid out anew for the mode, the window and the picture.
  virtual void refreshView() = 0;
  // The picture on screen is prepared again for the view as it is now.
  virtual void prepareShownAgain() = 0;
  virtual void restartClock() = 0;
  // Part 5 of the status bar: what the slideshow clock showed last.
  virtual vistelo::ShortText clockText() const = 0;
  // Whether Shift, Ctrl or Alt is held for the command running now.
  virtual bool modifierHeld(int virtualKey) const = 0;

 protected:
  ~PictureViewHost() = default;
};

// The parts the view works on, lent for its whole life.
struct PictureViewParts {
  HWND mainWindow;
  vistelo::Settings& settings;
  const vistelo::Exhibit& exhibit;
  std::unique_ptr<PreparedPicture>& onScreen;
  std::uint32_t& shownGeneration;  // changes whenever the pixels on screen do
  StatusBar& status;
  WindowPlace& place;
  ViewEffects& effects;
  Collage& collage;
  AnimationPlayback& animation;
  TrayIcon& trayIcon;
  const std::vector<int>& enabledTransitions;
  NestedLoops& loops;
};

// The parts are its own members, by the names the owner has for them.
class PictureView : private PictureViewParts {
 public:
  PictureView(const PictureViewParts& parts, PictureViewHost& host);
  ~PictureView();
  PictureView(const PictureView&) = delete;
  PictureView& operator=(const PictureView&) = delete;

  // Painting (view/painting.cpp).
  void paint();
  BOOL eraseBackground(HDC dc);
  HBRUSH dialogBrush();
  void onSize(int width, int height);
  void drawScreenName(HDC target);
  vistelo::ViewTextFacts viewTextFacts() const;
  void updateCaption();
  void updateStatus();
  void createStatusBar();
  CollageParts collageParts();
  // The window has taken another DPI: the status bar and the file name's font follow.
  void fitToDpi();
  vistelo::TransitionLatencies transitionLatencies() const;

  // Fitting the window around the picture (view/view_geometry.cpp).
  void wrapWindow();
  void showEmptyView();
  // The size the view draws the picture on screen at, within the prepared-size limits.
  vistelo::Size32 shownPictureSize() const;
  bool pictureOverflowsView() const;
  // How the worker prepares a picture for this view.
  vistelo::PrepareRule prepareRule(bool forShownPicture) const;
  vistelo::ViewRule viewRule(bool forShownPicture) const;
  // Frames are played only where a single picture is on view.
  bool playsAnimation() const;

  // The view's commands (view/view_commands.cpp, view/scroll_view.cpp).
  void toggleWrap();
  void toggleCrop();
  void setPictureRegion();
  void zoomCommand(ZoomAction action, std::int32_t fitMode, bool alt);
  void turnPicture(int degrees);  // 90 or 270 clockwise; 0 flips horizontally
  void toggleStatusBar();
  void chooseBackgroundColour();
  // Copy Image and Copy View: the picture, or the part of it the view shows.
  void copyImage() const;
  void copyView() const;
  // The arrow keys: the view moves over a picture larger than it.
  void scrollBy(int dx, int dy);
  void scrollTo(std::int32_t x, std::int32_t y, bool userAction);

  // Lets go of the drawing objects (at teardown, while the window still exists).
  void releaseDrawingObjects();

  ViewState state;
  HBRUSH backgroundBrush = nullptr;
  PixelCanvas viewCanvas;  // the composed view: background and picture at its place
  HFONT screenNameFont = nullptr;
  HDC spareDC = nullptr;  // a memory context the prepared pictures are copied through

 private:
  vistelo::Rect32 wrapArea() const;
  ClipboardCopyParts clipboardCopyParts() const;
  // The picture on screen is not the one the last plain paint showed.
  bool showsNewPicture() const;
  // A transition chosen from the enabled ones; -1 when none is to run.
  int chosenTransition() const;

  PictureViewHost& host_;
};
