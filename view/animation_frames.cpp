/*
 * Keeps an animation's frames in memory against a byte budget shared by every picture. keepNext
 * reserves a frame's bytes before allocating it, and gives them back if allocation fails. dropLast
 * returns the newest frame's bytes, and the destructor releases whatever reserved_ still holds, so
 * the budget's count tracks the frames alive.
 */
#include "view/animation_frames.h"

namespace vistelo {

bool FrameBudget::reserve(std::uint64_t bytes) {
  std::uint64_t used = used_.load();
  do {
    // The test uses limit minus bytes so that used plus bytes cannot overflow; a failed exchange
    // reloads used and the test runs again.
    if (bytes > limit_ || used > limit_ - bytes) return false;
  } while (!used_.compare_exchange_weak(used, used + bytes));
  return true;
}

void FrameBudget::release(std::uint64_t bytes) { used_.fetch_sub(bytes); }

FrameBudget& frameBudget() {
  static FrameBudget budget(kFrameBudgetBytes);
  return budget;
}

AnimationFrames::AnimationFrames(AnimationTimeline timeline, Size32 size, FrameBudget& budget)
    : timeline_(std::move(timeline)), size_(size), budget_(budget) {}

AnimationFrames::~AnimationFrames() { budget_.release(reserved_); }

std::uint32_t* AnimationFrames::keepNext() {
  if (kept_.size() >= frameCount() || size_.width <= 0 || size_.height <= 0) return nullptr;
  // Four bytes per BGRA pixel: a 100 by 50 frame reserves 20,000 bytes.
  const std::uint64_t bytes = static_cast<std::uint64_t>(framePixels()) * 4;
  if (!budget_.reserve(bytes)) return nullptr;
  PixelBuffer frame;
  if (!frame.allocate(framePixels())) {
    budget_.release(bytes);
    return nullptr;
  }
  reserved_ += bytes;
  kept_.push_back(std::move(frame));
  translucent_.push_back(0);
  return kept_.back().data();
}

void AnimationFrames::dropLast() {
  if (kept_.empty()) return;
  kept_.pop_back();
  translucent_.pop_back();
  const std::uint64_t bytes = static_cast<std::uint64_t>(framePixels()) * 4;
  budget_.release(bytes);
  reserved_ -= bytes;
}

void AnimationFrames::setTranslucent(std::uint32_t index, bool translucent) {
  if (index < translucent_.size()) translucent_[index] = translucent ? 1 : 0;
}

}  // namespace vistelo
