/*
 * Plain arithmetic for scrolling with no window calls; WheelNotches is the only part with state,
 * the piece of a notch left over between calls to add.
 */
#include "view/scrolling.h"

#include <algorithm>

#include "window/dpi_scale.h"

namespace vistelo {
namespace {

constexpr std::int32_t kWheelNotch = 120;

}  // namespace

// The checks run in order, so Shift wins over Control and Alt: Shift with Control gives the scaled
// 200.
std::int32_t scrollStep(bool shift, bool control, bool alt, std::uint32_t dpi) {
  if (shift) return scaleToDpi(200, dpi);
  if (control) return scaleToDpi(500, dpi);
  if (alt) return 1;
  return scaleToDpi(100, dpi);
}

std::int32_t dragWheelPixels(std::int32_t delta, std::uint32_t dpi) {
  // The product is taken in 64 bits so a large delta times the DPI cannot overflow; if usableDpi
  // gives 96 and kDefaultDpi is 96, a delta of 120 gives 11520 / 960 = 12, and -119 gives -11.
  const std::int64_t tenths = std::int64_t{delta} * usableDpi(dpi);
  return static_cast<std::int32_t>(tenths / (std::int64_t{kDefaultDpi} * 10));
}

Size32 overflowOf(Size32 drawn, Size32 view) {
  return {std::max(0, drawn.width - view.width), std::max(0, drawn.height - view.height)};
}

Point32 clampScroll(Point32 wanted, Size32 overflow) {
  return {std::min(std::max(0, wanted.x), std::max(0, overflow.width)),
          std::min(std::max(0, wanted.y), std::max(0, overflow.height))};
}

std::vector<Point32> autoscrollFrames(Point32 target, Size32 overflow, std::int32_t minimumStep) {
  std::vector<Point32> frames;
  const Point32 end = clampScroll(target, overflow);
  if (end.x == 0 && end.y == 0) return frames;
  const std::int32_t least = std::max(1, minimumStep);
  // For an overflow of 1500 x 250 the steps are 16 and 3, before minimumStep raises them.
  const std::int32_t stepX = std::max(least, overflow.width / 100 + 1);
  const std::int32_t stepY = std::max(least, overflow.height / 100 + 1);
  Point32 at{0, 0};
  // Each axis moves by its own step and stops at its target; the loop ends when both have.
  while (!(at == end)) {
    at.x = std::min(end.x, at.x + stepX);
    at.y = std::min(end.y, at.y + stepY);
    frames.push_back(at);
  }
  return frames;
}

std::int32_t WheelNotches::add(std::int32_t delta) {
  // A change of direction drops what was gathered the other way.
  if ((delta > 0 && pending_ < 0) || (delta < 0 && pending_ > 0)) pending_ = 0;
  pending_ += delta;
  // Division truncates toward zero, so the remainder keeps its sign: 250 gives 2 notches and
  // leaves 10, -250 gives -2 and leaves -10.
  const std::int32_t notches = pending_ / kWheelNotch;
  pending_ -= notches * kWheelNotch;
  return notches;
}

}  // namespace vistelo
