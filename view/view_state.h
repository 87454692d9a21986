#pragma once
// Where the view stands on the picture on screen: its zoom and the user's turns, the
// scroll position over a picture larger than the view, and what the last paint laid out
// (so that a repaint of the same view only copies it).
#include <cstdint>
#include <string>

#include "view/orientation.h"
#include "view/view_geometry_core.h"

// What the view bitmap holds.
struct ComposedView {
  std::uint32_t pictureGeneration = 0;
  std::uint32_t viewVersion = 0;
  int width = 0;
  int height = 0;
  int zoomPercent = 0;
  int layout = 0;
  int background = 0;
  int scrollX = 0;
  int scrollY = 0;
  std::uint32_t animationFrame = 0;
  bool valid = false;
  bool operator==(const ComposedView& o) const {
    return valid && o.valid && pictureGeneration == o.pictureGeneration && viewVersion == o.viewVersion &&
           width == o.width && height == o.height && zoomPercent == o.zoomPercent && layout == o.layout &&
           background == o.background && scrollX == o.scrollX && scrollY == o.scrollY &&
           animationFrame == o.animationFrame;
  }
};

// An index no entry of the list has: nothing shown yet.
constexpr std::uint32_t kNoEntryShown = 99999;
// The pasted picture's index: no entry of the list, so the view changes picture.
constexpr std::uint32_t kPastedEntry = 99998;

struct ViewState {
  int zoomPercent = 0;
  int appliedRotation = 0;
  bool manualZoom = false;
  vistelo::RotateFlip userTurn = vistelo::RotateFlip::RotateNoneFlipNone;  // the user's turns of it
  int scrollX = 0;
  int scrollY = 0;
  int overflowX = 0;
  int overflowY = 0;
  int scrollBase = 100;
  bool scrollEstablished = false;
  // The entry whose picture the last plain paint showed, and the one on screen now: a
  // transition runs when they differ.
  std::uint32_t lastShownIndex = kNoEntryShown;
  std::wstring lastShownPath;
  std::uint32_t onScreenIndex = kNoEntryShown;
  vistelo::DrawRect shownPlace;   // where the last paint put the picture, and at what size
  ComposedView composed;
  std::uint32_t viewVersion = 0;  // counts the refreshes: each one lays the view out anew

  // A new picture starts its own view: unscrolled, unturned by the user, at the zoom lock.
  void startPicture(int zoomLock, int lockRotation, std::uint32_t entryIndex) {
    scrollX = scrollY = 0;
    scrollEstablished = false;
    manualZoom = false;
    zoomPercent = zoomLock;
    userTurn = vistelo::RotateFlip::RotateNoneFlipNone;
    appliedRotation = lockRotation;
    onScreenIndex = entryIndex;
  }
};
