/*
 * Turns a list of pauses into running start times, and finds where an animation stands by a binary
 * search over them.
 */
#include "view/effect_timeline.h"

#include <algorithm>

namespace vistelo {

EffectTimeline::EffectTimeline(const std::vector<std::uint32_t>& pauses) {
  starts_.reserve(pauses.size());
  for (std::uint32_t pause : pauses) {
    // Each step starts where the pauses before it end: pauses 40 and 60 give starts 0 and 40,
    // length 100.
    starts_.push_back(length_);
    length_ += pause;
  }
}

EffectPosition EffectTimeline::positionAt(std::uint64_t elapsed) const {
  EffectPosition at;
  // Steps whose pauses before them add up to no more than `elapsed`.
  at.stepsDue = static_cast<std::size_t>(std::upper_bound(starts_.begin(), starts_.end(), elapsed) - starts_.begin());
  at.ended = elapsed >= length_;
  if (at.ended) return at;
  // With starts 0 and 40 at 50 ms, both steps are due and the wait runs to the end: 100 - 50 = 50.
  const std::uint64_t next = at.stepsDue < starts_.size() ? starts_[at.stepsDue] : length_;
  at.wait = next - elapsed;
  return at;
}

EffectTimeline timelineOf(const TransitionPlan& plan) {
  std::vector<std::uint32_t> pauses;
  pauses.reserve(plan.steps.size());
  for (const TransitionStep& step : plan.steps) pauses.push_back(step.sleepMilliseconds);
  return EffectTimeline(pauses);
}

}  // namespace vistelo
