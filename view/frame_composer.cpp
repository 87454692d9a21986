/*
 * Composes animation frames on a canvas of the logical screen. Each add first carries out the
 * previous frame's disposal on that frame's clipped rectangle, then clips the new one, saves what
 * it covers when it asks to be restored, and blends it over the canvas. The last rectangle, its
 * disposal and the saved pixels pass from call to call, so frames must come in order.
 */
#include "view/frame_composer.h"

#include <algorithm>

namespace vistelo {

Disposal disposalOfGifMethod(std::uint32_t method) {
  if (method == 2) return Disposal::kBackground;
  if (method == 3) return Disposal::kPrevious;
  return Disposal::kKeep;
}

bool FrameComposer::start(Size32 screen) {
  canvas_.reset();
  saved_.reset();
  screen_ = {};
  if (screen.width <= 0 || screen.height <= 0) return false;
  // The product is taken in 64 bits, since 65535 by 65535 would overflow 32.
  const std::uint64_t pixels = static_cast<std::uint64_t>(screen.width) * static_cast<std::uint64_t>(screen.height);
  if (pixels > kMostComposedPixels || !canvas_.allocate(static_cast<std::size_t>(pixels))) return false;
  screen_ = screen;
  last_ = {};
  lastDisposal_ = Disposal::kKeep;
  return true;
}

void FrameComposer::restart() {
  // The canvas keeps its size; with no canvas the fill covers nothing.
  std::fill(canvas_.data(), canvas_.data() + canvas_.size(), 0u);
  saved_.reset();
  last_ = {};
  lastDisposal_ = Disposal::kKeep;
}

FrameRect FrameComposer::clipped(const FrameRect& r) const {
  // Bounds are worked in 64 bits so x + width cannot overflow: x = -10, width 30 on a 100-wide
  // screen clips to x 0, width 20.
  const std::int64_t left = std::max<std::int64_t>(r.x, 0);
  const std::int64_t top = std::max<std::int64_t>(r.y, 0);
  const std::int64_t right = std::min<std::int64_t>(static_cast<std::int64_t>(r.x) + r.width, screen_.width);
  const std::int64_t bottom = std::min<std::int64_t>(static_cast<std::int64_t>(r.y) + r.height, screen_.height);
  if (right <= left || bottom <= top) return {};
  return {static_cast<std::int32_t>(left), static_cast<std::int32_t>(top), static_cast<std::int32_t>(right - left),
          static_cast<std::int32_t>(bottom - top)};
}

void FrameComposer::fill(const FrameRect& r, std::uint32_t value) {
  for (std::int32_t y = 0; y < r.height; ++y) {
    std::uint32_t* row = canvas_.data() + static_cast<std::size_t>(r.y + y) * screen_.width + r.x;
    std::fill(row, row + r.width, value);
  }
}

bool FrameComposer::add(const FrameRect& at, const std::uint32_t* pixels, std::ptrdiff_t stride, Disposal disposal) {
  if (canvas_.empty()) return false;
  // What the frame before asked for its rectangle.
  if (lastDisposal_ == Disposal::kBackground) {
    fill(last_, 0u);
  } else if (lastDisposal_ == Disposal::kPrevious && !saved_.empty()) {
    for (std::int32_t y = 0; y < last_.height; ++y) {
      const std::uint32_t* from = saved_.data() + static_cast<std::size_t>(y) * last_.width;
      std::copy(from, from + last_.width, canvas_.data() + static_cast<std::size_t>(last_.y + y) * screen_.width + last_.x);
    }
  }
  // The saved pixels served only the frame before, so they go before this frame saves its own.
  saved_.reset();
  const FrameRect r = clipped(at);
  last_ = r;
  lastDisposal_ = disposal;
  // A frame wholly off screen, or without pixels, still leaves its disposal for the next frame.
  if (r.width == 0 || pixels == nullptr) return true;
  if (disposal == Disposal::kPrevious) {
    if (!saved_.allocate(static_cast<std::size_t>(r.width) * static_cast<std::size_t>(r.height))) {
      // With no copy the rectangle cannot be put back, so it counts as kept.
      lastDisposal_ = Disposal::kKeep;
      return false;
    }
    for (std::int32_t y = 0; y < r.height; ++y) {
      const std::uint32_t* from = canvas_.data() + static_cast<std::size_t>(r.y + y) * screen_.width + r.x;
      std::copy(from, from + r.width, saved_.data() + static_cast<std::size_t>(y) * r.width);
    }
  }
  // The frame's own pixel that lands on the rectangle's first one.
  const std::int32_t skipX = r.x - at.x;
  const std::int32_t skipY = r.y - at.y;
  for (std::int32_t y = 0; y < r.height; ++y) {
    const std::uint32_t* in = pixels + (skipY + y) * stride + skipX;
    std::uint32_t* out = canvas_.data() + static_cast<std::size_t>(r.y + y) * screen_.width + r.x;
    for (std::int32_t x = 0; x < r.width; ++x) {
      const std::uint32_t s = in[x];
      const std::uint32_t alpha = s >> 24;
      // Opaque pixels replace the canvas; a pixel that is all zero leaves it as it is.
      if (alpha == 255) {
        out[x] = s;
      } else if (alpha != 0 || (s & 0xFFFFFF) != 0) {
        // Premultiplied "over": the source, plus what is there times what it lets through.
        const std::uint32_t d = out[x];
        const std::uint32_t keep = 255 - alpha;
        std::uint32_t result = 0;
        for (int shift = 0; shift < 32; shift += 8) {
          // Adding 128 and then t >> 8 divides by 255 with rounding: d = 200, keep = 128 gives t =
          // 25728 and (25728 + 100) >> 8 = 100.
          const std::uint32_t t = ((d >> shift) & 0xFF) * keep + 128;
          const std::uint32_t channel = ((s >> shift) & 0xFF) + ((t + (t >> 8)) >> 8);
          // The sum is capped at 255, so a source channel above its alpha cannot carry into the
          // next channel.
          result |= std::min<std::uint32_t>(channel, 255) << shift;
        }
        out[x] = result;
      }
    }
  }
  return true;
}

}  // namespace vistelo
