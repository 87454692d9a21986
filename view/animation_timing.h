#pragma once
// When each frame of a picture that moves is on screen: the delays as files store them,
// how often the animation plays, and a clock that can be stopped and started again.
// Positions are computed from the time since playing began, so a late tick never makes
// the frames that follow late too.

#include <cstdint>
#include <vector>

namespace vistelo {

// A frame's delay in milliseconds from the hundredths of a second a GIF stores. 0 and 1
// (files that mean "as fast as possible") play as 10, as browsers play them.
std::uint32_t frameDelayMilliseconds(std::uint32_t hundredths);

// How many times an animation plays, 0 for ever, from the loop count its file records:
// a file without one plays once, a count of 0 loops for ever, n repeats n times after
// the first play.
std::uint32_t playsOf(bool hasLoopCount, std::uint32_t loopCount);

struct FramePosition {
  std::uint32_t frame = 0;
  bool ended = false;             // the last play is over: the last frame stays
  std::uint64_t nextChange = 0;   // when the next frame is due, in milliseconds from the start
};

class AnimationTimeline {
 public:
  AnimationTimeline() = default;
  // Delays in milliseconds, one a frame; a delay of 0 is taken as 1. `plays` 0: for ever.
  AnimationTimeline(const std::vector<std::uint32_t>& delays, std::uint32_t plays);

  // The frame due `elapsed` milliseconds after playing began.
  FramePosition at(std::uint64_t elapsed) const;
  std::uint32_t frameCount() const { return static_cast<std::uint32_t>(delays_.size()); }
  std::uint32_t delayOf(std::uint32_t frame) const { return delays_[frame]; }
  // When the frame comes within one play, in milliseconds.
  std::uint64_t startOf(std::uint32_t frame) const { return starts_[frame]; }
  std::uint64_t playLength() const { return length_; }
  std::uint32_t plays() const { return plays_; }

 private:
  std::vector<std::uint32_t> delays_;
  std::vector<std::uint64_t> starts_;
  std::uint64_t length_ = 0;
  std::uint32_t plays_ = 1;
};

// Playing time over a timeline: started, stopped on the frame shown and started again
// from that frame. Times are the caller's clock in milliseconds.
class AnimationClock {
 public:
  void start(std::uint64_t now);
  // Stops on the frame due now; false when it was not running.
  bool stop(std::uint64_t now, const AnimationTimeline& timeline);
  // Goes on from the frame it stopped on, that frame's full delay first.
  void resume(std::uint64_t now, const AnimationTimeline& timeline);
  bool running() const { return running_; }
  FramePosition position(std::uint64_t now, const AnimationTimeline& timeline) const;
  // The playing time now, in milliseconds (what the timeline counts).
  std::uint64_t elapsed(std::uint64_t now) const;

 private:
  bool running_ = false;
  std::uint64_t offset_ = 0;     // playing time when last started or stopped
  std::uint64_t startedAt_ = 0;  // the caller's time it was last started
};

}  // namespace vistelo
