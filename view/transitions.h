#pragma once
// The fifteen effects that bring a new view on screen, as plans: each effect is a list
// of steps, a step being some copies of parts of the new view (or one blend of all of
// it) followed by a pause. Plans are made and carried out on plain pixel frames here;
// the window shows each frame when its time has come (see effect_timeline.h).

#include <cstdint>
#include <vector>

#include "view/pixel_scaler.h"
#include "view/view_geometry_core.h"

namespace vistelo {

enum TransitionEffect : std::int32_t {
  kShuttersRight = 0,
  kShuttersLeft = 1,
  kShuttersDown = 2,
  kShuttersUp = 3,
  kWipeRightLeft = 4,
  kWipeLeftRight = 5,
  kWipeDownUp = 6,
  kWipeUpDown = 7,
  kHorizontalSlide = 8,
  kVerticalSlide = 9,
  kQuadrantSlide = 10,
  kQuadrantWipe = 11,
  kQuadrantPeel = 12,
  kDissolve = 13,
  kCrossfade = 14,
};

// Milliseconds, as read from the settings (already clamped there).
struct TransitionLatencies {
  std::int32_t shutter = 500;
  std::int32_t wipe = 2;
  std::int32_t slide = 5;
  std::int32_t quadrantSlide = 10;
  std::int32_t quadrantWipe = 12;
  std::int32_t dissolve = 2;
  std::int32_t crossfade = 30;
};

// A part of the new view copied to the same-sized area on screen; both places lie
// inside the area and the size is never empty.
struct AreaCopy {
  std::int32_t sourceX = 0;
  std::int32_t sourceY = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t x = 0;
  std::int32_t y = 0;
};

struct TransitionStep {
  std::vector<AreaCopy> copies;
  // 1 to 255: the whole new view is blended over the frame with this opacity.
  std::int32_t blendAlpha = 0;
  std::uint32_t sleepMilliseconds = 0;
};

struct TransitionPlan {
  std::vector<TransitionStep> steps;
  // The whole new view is copied at the end; effects that cover every pixel on their
  // own have none.
  bool finalCopy = true;

  std::uint64_t sleepTotal() const;
};

// The longest an effect may pause in all: however slow the latencies are set, a new
// picture is fully on screen (and the slideshow counts on) within this.
constexpr std::uint32_t kMostTransitionMilliseconds = 4000;

// The plan of `effect` over an area of `area` pixels, drawing its random choices from
// `random` in a fixed order. An effect number outside 0 to 14, an empty area, or an area
// too small for the effect's pattern gives the final copy alone. Pauses are shortened
// in proportion when they would come to more than kMostTransitionMilliseconds.
TransitionPlan planTransition(std::int32_t effect, Size32 area, const TransitionLatencies& latencies,
                              RandomSource random);

// Carries out a step's copies or blend from `source` onto `frame`, both the area's size.
// Returns the bounds of what changed (empty when nothing did).
Rect32 applyTransitionStep(const TransitionStep& step, const PixelTarget& source, const PixelTarget& frame);

}  // namespace vistelo
