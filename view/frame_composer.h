#pragma once
// The frames of a picture that moves, made whole: an animated GIF stores each frame as a
// rectangle drawn over what the frames before it left, and says what becomes of the
// rectangle before the next one is drawn (kept, cleared, or put back as it was). The
// composer keeps the whole picture (its logical screen) in premultiplied BGRA.

#include <cstddef>
#include <cstdint>
#include "view/pixel_buffer.h"
#include "view/view_geometry_core.h"

namespace vistelo {

// What happens to a frame's rectangle once the frame has been shown.
enum class Disposal : std::uint8_t {
  kKeep,        // left as drawn (GIF methods 0 and 1, and unknown ones)
  kBackground,  // cleared to transparent, as browsers do (GIF method 2)
  kPrevious,    // put back as it was before the frame (GIF method 3)
};

Disposal disposalOfGifMethod(std::uint32_t method);

struct FrameRect {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
};

// The largest logical screen composed: 16 megapixels, 64 MiB. A picture that moves on a
// larger one is shown still.
constexpr std::uint64_t kMostComposedPixels = 16ull * 1024 * 1024;

class FrameComposer {
 public:
  // A transparent canvas of `screen`; false (and no canvas) when a side is not positive,
  // it is larger than kMostComposedPixels, or there is no memory for it.
  bool start(Size32 screen);
  // The previous frame's disposal is carried out, then `pixels` (the frame's rectangle,
  // premultiplied BGRA, `stride` pixels from row to row) are drawn over the canvas at
  // `at`: each pixel over what is there, as alpha says. The part outside the canvas is
  // left out. `disposal` is what becomes of this frame's rectangle before the next.
  // False when there is no memory to keep what the frame covers (kPrevious).
  bool add(const FrameRect& at, const std::uint32_t* pixels, std::ptrdiff_t stride, Disposal disposal);
  // Back to the transparent canvas, as before the first frame.
  void restart();

  const std::uint32_t* canvas() const { return canvas_.data(); }
  Size32 screen() const { return screen_; }
  bool started() const { return !canvas_.empty(); }

 private:
  FrameRect clipped(const FrameRect& r) const;
  void fill(const FrameRect& r, std::uint32_t value);

  Size32 screen_;
  PixelBuffer canvas_;
  PixelBuffer saved_;  // what the last frame covered, for kPrevious
  FrameRect last_;                    // the last frame's rectangle, clipped
  Disposal lastDisposal_ = Disposal::kKeep;
};

}  // namespace vistelo
