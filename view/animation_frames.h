#pragma once
// The frames of a picture that moves, made ready for the view: each at the size the
// view draws the picture, turned like it, in premultiplied BGRA. As many as the frame
// budget allows are kept from the first on; the others are made again while they play,
// from the file's bytes, which are kept for that.

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "view/animation_timing.h"
#include "view/orientation.h"
#include "view/pixel_buffer.h"
#include "view/view_geometry_core.h"

namespace vistelo {

// What the frames of every picture that moves may take together: about 256 MiB.
constexpr std::uint64_t kFrameBudgetBytes = 256ull * 1024 * 1024;

// An account of bytes that may be taken up to a limit, from any thread.
class FrameBudget {
 public:
  explicit FrameBudget(std::uint64_t limit) : limit_(limit) {}
  // Takes `bytes` when they fit under the limit; false (nothing taken) otherwise.
  bool reserve(std::uint64_t bytes);
  void release(std::uint64_t bytes);
  std::uint64_t used() const { return used_.load(); }

 private:
  const std::uint64_t limit_;
  std::atomic<std::uint64_t> used_{0};
};

// The program's one account for the frames it keeps.
FrameBudget& frameBudget();

// How the frames that are not kept are made again: the file's bytes and how the kept
// ones were made from them.
struct AnimationSource {
  std::shared_ptr<const std::vector<std::uint8_t>> bytes;
  Size32 beforeTurn;  // the size frames are made at before the turn
  RotateFlip turn = RotateFlip::RotateNoneFlipNone;
  std::int32_t interpolation = 0;
};

class AnimationFrames {
 public:
  // Frames of `size` (as shown) taken from `budget`, which must outlive them.
  AnimationFrames(AnimationTimeline timeline, Size32 size, FrameBudget& budget = frameBudget());
  ~AnimationFrames();
  AnimationFrames(const AnimationFrames&) = delete;
  AnimationFrames& operator=(const AnimationFrames&) = delete;

  // Room for the next frame when the budget allows it and there is memory; null
  // otherwise (that frame and those after it are then made as they play).
  std::uint32_t* keepNext();
  // Gives back the newest frame kept (it could not be made).
  void dropLast();
  // Whether kept frame `index` lets the background through somewhere: only such a frame
  // is drawn blended over it.
  void setTranslucent(std::uint32_t index, bool translucent);
  bool translucent(std::uint32_t index) const { return index < translucent_.size() && translucent_[index] != 0; }

  const AnimationTimeline& timeline() const { return timeline_; }
  std::uint32_t frameCount() const { return timeline_.frameCount(); }
  Size32 size() const { return size_; }
  std::uint32_t keptCount() const { return static_cast<std::uint32_t>(kept_.size()); }
  bool allKept() const { return keptCount() == frameCount(); }
  // Frame `index` < keptCount().
  const std::uint32_t* kept(std::uint32_t index) const { return kept_[index].data(); }
  std::size_t framePixels() const { return static_cast<std::size_t>(size_.width) * static_cast<std::size_t>(size_.height); }

  // Set when some frames are not kept.
  std::shared_ptr<const AnimationSource> source;

 private:
  AnimationTimeline timeline_;
  Size32 size_;
  FrameBudget& budget_;
  std::vector<PixelBuffer> kept_;
  std::vector<std::uint8_t> translucent_;
  std::uint64_t reserved_ = 0;
};

}  // namespace vistelo
