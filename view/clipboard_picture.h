#pragma once
// What the clipboard commands decide without the clipboard.

#include <cstdint>

#include "view/view_geometry_core.h"

namespace vistelo {

// A pasted bitmap becomes a picture only when a 32-bit process can hold it drawn: both
// sides at least 1, neither above kMaxDrawnSide, at most kMaxDrawnPixels pixels.
bool pastedSizeAllowed(Size32 bitmap);

// Copy View: the part of the picture on screen the view shows, as a rectangle of the
// picture (x, y its scroll position): the view's size, cut to the picture's.
struct ViewPart {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
};
ViewPart visiblePart(Size32 picture, Size32 view, Point32 scroll);

}  // namespace vistelo
