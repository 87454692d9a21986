#pragma once
// Where an animation stands at a moment. An effect is a list of steps, each drawn and
// then held for its pause; the window's clock ticks when it can, and at each tick the
// window draws every step due by then. So the effect keeps the pace its pauses give
// however often (or late) the clock ticks, and the window's thread is free between.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "view/transitions.h"

namespace vistelo {

struct EffectPosition {
  std::size_t stepsDue = 0;  // steps 0 .. stepsDue - 1 are due (drawn, or to be drawn now)
  bool ended = false;        // every pause has passed: the last frame, the plain view, is due
  std::uint64_t wait = 0;    // milliseconds until the next step or the end; 0 once ended
};

class EffectTimeline {
 public:
  EffectTimeline() = default;
  // Step i is due when the pauses of the steps before it have passed (the first at
  // once); the effect ends when every pause has.
  explicit EffectTimeline(const std::vector<std::uint32_t>& pauses);

  // Where the effect stands `elapsed` milliseconds after it began.
  EffectPosition positionAt(std::uint64_t elapsed) const;
  std::uint64_t length() const { return length_; }
  std::size_t stepCount() const { return starts_.size(); }

 private:
  std::vector<std::uint64_t> starts_;  // when each step is due, in order
  std::uint64_t length_ = 0;
};

// A transition's steps and their pauses.
EffectTimeline timelineOf(const TransitionPlan& plan);

// The pause after each frame of the autoscroll that brings a large picture's centre
// into view: about a hundred frames (see autoscrollFrames), one a millisecond.
constexpr std::uint32_t kAutoscrollFramePause = 1;

}  // namespace vistelo
