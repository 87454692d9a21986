#pragma once
// How big the view draws a picture, as one rule the window and the worker that prepares
// pictures share: a picture prepared by the rule in force is exactly what the paint lays
// out, so showing it needs no scaling on the window's thread.

#include <cstdint>

#include "config/settings.h"
#include "view/orientation.h"
#include "view/view_geometry_core.h"

namespace vistelo {

struct ViewRule {
  // With Wrap the window takes the picture's size: fitted into `wrapArea` (the work
  // area less the frame, caption and status bar) and, when `clampToArea`, cut to it.
  bool wrap = false;
  Rect32 wrapArea;
  bool clampToArea = true;
  // Without Wrap the picture is laid out in the client area (less the status bar).
  Size32 client;
  std::int32_t zoom = 0;  // 0: fitted by `modes`
  FitModes modes;

  bool operator==(const ViewRule& o) const;
  bool operator!=(const ViewRule& o) const { return !(*this == o); }
};

// The client size the view has for a picture of `image` pixels (already turned).
Size32 viewClientSize(Size32 image, const ViewRule& rule);

// The size the paint draws that picture at, and the zoom it comes to.
DrawnSize viewDrawnSize(Size32 image, const ViewRule& rule);

// Everything a prepared picture depends on besides its file: the view rule, how the
// picture is turned and the scaling quality asked for.
struct PrepareRule {
  ViewRule view;
  OrientationSettings turning;
  PixelSize aspectArea;                                   // the area the rotation lock compares shapes with
  RotateFlip userTurn = RotateFlip::RotateNoneFlipNone;   // the turns the user gave the picture shown
  std::int32_t interpolation = 0;                         // 0 default, 2 high, 7 best
  bool animate = true;                                    // a picture that moves gets its frames

  bool operator==(const PrepareRule& o) const;
  bool operator!=(const PrepareRule& o) const { return !(*this == o); }
};

// How a decoded picture becomes the prepared one: the turns, the size drawn before the
// turn, and whether the program's own reduction makes it.
struct PreparePlan {
  RotateFlip turn = RotateFlip::RotateNoneFlipNone;  // EXIF, rotation lock and the user's, combined
  std::int32_t lockRotation = 0;                     // degrees the rotation lock turned it
  Size32 turned;                                     // the decoded size after the turn
  DrawnSize drawn;                                   // the size on screen, after the turn
  // The size to scale the decoded picture to: the size on screen before the turn, within
  // the prepared-size limits, at least 1 x 1 (a view with no room still gets its
  // picture). A picture enlarged beyond the limits is made at its own size (within them),
  // and the view draws it scaled up.
  Size32 beforeTurn;
  // The default quality making a picture smaller (or keeping its size) is the program's
  // own area averaging; enlargements and the chosen qualities are the library's.
  bool ownReduction = false;
};

PreparePlan planPreparation(Size32 decoded, std::int32_t exifOrientation, const PrepareRule& rule);

// Whether the program's own reduction makes a picture of `size` from one of `decoded`:
// at the default quality, when it is not an enlargement.
bool ownReduction(std::int32_t interpolation, Size32 size, Size32 decoded);

// A prepared picture is never larger than Zoom In goes: no side above kMaxDrawnSide and
// at most kMaxDrawnPixels. A larger size (a zoom lock over a large picture) becomes the
// largest of the same shape within both; the view still draws it at the zoom asked for.
// A blank size becomes 1 x 1.
Size32 cappedPreparedSize(Size32 size);

// About half the pixels of `size`, same shape, at least 1 x 1: the next size to try when
// a bitmap of `size` cannot be made. 1 x 1 stays 1 x 1.
Size32 smallerPreparedSize(Size32 size);

}  // namespace vistelo
