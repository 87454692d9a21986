#pragma once
// Looking at a picture larger than the view through a movable viewport: the steps of the
// arrow keys, the clamps that keep the viewport on the picture, the frames of the
// autoscroll that brings the centre into view, and the wheel's notches.

#include <cstdint>
#include <vector>

#include "view/view_geometry_core.h"

namespace vistelo {

// Pixels per arrow key: 200 with Shift, else 500 with Control, else 1 with Alt, else 100,
// at 96 DPI; at another DPI the steps scale with it, except Alt's single pixel.
std::int32_t scrollStep(bool shift, bool control, bool alt, std::uint32_t dpi = 96);

// How far a wheel `delta` moves the view during a scrolling drag: a tenth of it at 96
// DPI (12 pixels a notch), scaled with the DPI, truncated toward zero.
std::int32_t dragWheelPixels(std::int32_t delta, std::uint32_t dpi = 96);

// How far the picture's drawn size exceeds the view: 0 where it does not.
Size32 overflowOf(Size32 drawn, Size32 view);

// Where the view's corner lies in the picture: inside [0, overflow] on each axis.
Point32 clampScroll(Point32 wanted, Size32 overflow);

// The corner positions of the autoscroll from the top-left corner to `target`: each step
// about a hundredth of the overflow, never past the target on either axis, and the last
// frame is the target itself. Empty when there is nothing to scroll. A step is never
// below `minimumStep` pixels (at least 1): a small overflow takes as long to cross on a
// high-DPI screen as at 96 DPI.
std::vector<Point32> autoscrollFrames(Point32 target, Size32 overflow, std::int32_t minimumStep = 1);

// Wheel deltas come in notches of 120 from an ordinary wheel and in smaller pieces from
// fine ones: the pieces are added up and a whole notch gives a step.
class WheelNotches {
 public:
  // The whole notches the delta completes: positive forward, negative back.
  std::int32_t add(std::int32_t delta);
  void reset() { pending_ = 0; }

 private:
  std::int32_t pending_ = 0;
};

}  // namespace vistelo
