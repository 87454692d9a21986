/*
 * Turns the frame delays and loop count that animation files store into a timeline, and keeps a
 * playing clock over it. The timeline adds up the delays into each frame's start within one play,
 * and at() maps any elapsed time to the frame due then and when the next change falls. The clock
 * sums running time and, when stopped, rounds back to the start of the frame on screen.
 */
#include "view/animation_timing.h"

#include <algorithm>

namespace vistelo {

std::uint32_t frameDelayMilliseconds(std::uint32_t hundredths) {
  // Here 0 gives 100 ms and 5 gives 50 ms.
  const std::uint32_t played = hundredths <= 1 ? 10 : hundredths;
  return played * 10;
}

std::uint32_t playsOf(bool hasLoopCount, std::uint32_t loopCount) {
  if (!hasLoopCount) return 1;
  if (loopCount == 0) return 0;
  // A recorded count of 3 gives 4 plays.
  return loopCount + 1;
}

AnimationTimeline::AnimationTimeline(const std::vector<std::uint32_t>& delays, std::uint32_t plays)
    : delays_(delays), plays_(plays) {
  starts_.reserve(delays_.size());
  for (std::uint32_t& delay : delays_) {
    // Each delay is at least 1, so length_ is positive whenever there are frames, and at() never
    // divides by zero. Delays {100, 0, 50} give starts {0, 100, 101} and a length of 151.
    delay = std::max<std::uint32_t>(delay, 1);
    starts_.push_back(length_);
    length_ += delay;
  }
}

FramePosition AnimationTimeline::at(std::uint64_t elapsed) const {
  FramePosition position;
  if (delays_.empty()) {
    position.ended = true;
    return position;
  }
  const std::uint64_t play = elapsed / length_;
  if (plays_ != 0 && play >= plays_) {
    position.frame = frameCount() - 1;
    position.ended = true;
    return position;
  }
  const std::uint64_t within = elapsed % length_;
  // The last start at or before `within`.
  const auto next = std::upper_bound(starts_.begin(), starts_.end(), within);
  // starts_[0] is 0, so upper_bound never returns begin and the index is never negative. With
  // within at 98, the first start above it is 100, so this is frame 0.
  position.frame = static_cast<std::uint32_t>(next - starts_.begin() - 1);
  // Elapsed 400 over a length of 151 is play 2 with within 98, so the next change is 302 + 100 =
  // 402. After the last frame it is the start of the next play.
  position.nextChange = play * length_ + (next == starts_.end() ? length_ : *next);
  return position;
}

void AnimationClock::start(std::uint64_t now) {
  running_ = true;
  offset_ = 0;
  startedAt_ = now;
}

std::uint64_t AnimationClock::elapsed(std::uint64_t now) const {
  if (!running_) return offset_;
  // A now earlier than startedAt_ counts as no time passed, so the subtraction cannot wrap.
  return offset_ + (now >= startedAt_ ? now - startedAt_ : 0);
}

bool AnimationClock::stop(std::uint64_t now, const AnimationTimeline& timeline) {
  if (!running_) return false;
  const std::uint64_t played = elapsed(now);
  const FramePosition shown = timeline.at(played);
  running_ = false;
  // Kept as the start of the frame on screen, so that going on shows it its full time.
  offset_ = shown.ended || timeline.frameCount() == 0
                ? played
                : played / timeline.playLength() * timeline.playLength() + timeline.startOf(shown.frame);
  return true;
}

void AnimationClock::resume(std::uint64_t now, const AnimationTimeline& timeline) {
  if (running_) return;
  // An animation that had played to its end plays again from the start.
  if (timeline.at(offset_).ended) offset_ = 0;
  running_ = true;
  startedAt_ = now;
}

FramePosition AnimationClock::position(std::uint64_t now, const AnimationTimeline& timeline) const {
  return timeline.at(elapsed(now));
}

}  // namespace vistelo
