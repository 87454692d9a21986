#include "view/clipboard_picture.h"

#include <algorithm>

namespace vistelo {

bool pastedSizeAllowed(Size32 bitmap) {
  if (bitmap.width <= 0 || bitmap.height <= 0) return false;
  if (bitmap.width > kMaxDrawnSide || bitmap.height > kMaxDrawnSide) return false;
  return static_cast<std::int64_t>(bitmap.width) * bitmap.height <= kMaxDrawnPixels;
}

ViewPart visiblePart(Size32 picture, Size32 view, Point32 scroll) {
  ViewPart part;
  if (picture.width <= 0 || picture.height <= 0 || view.width <= 0 || view.height <= 0) return part;
  // Along a side where the picture is smaller than the view, all of it shows.
  part.width = std::min(view.width, picture.width);
  part.height = std::min(view.height, picture.height);
  part.x = std::clamp(scroll.x, 0, picture.width - part.width);
  part.y = std::clamp(scroll.y, 0, picture.height - part.height);
  return part;
}

}  // namespace vistelo
