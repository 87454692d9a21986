#pragma once
// Making a decoded picture smaller for the screen, and turning it, on plain pixel
// memory: the worker that prepares pictures does this away from the window.
//
// Every result is 32-bit BGRA with premultiplied alpha, rows top-down, which is what
// the screen's bitmaps take and what alpha blending over the background needs.
// Reductions average the source pixels each target pixel covers (weighted by how much
// of each it covers), which keeps fine detail from turning into noise.

#include <cstddef>
#include <cstdint>

#include "view/orientation.h"

namespace vistelo {

enum class PixelLayout : std::int32_t {
  kBgr24 = 0,            // 3 bytes a pixel, opaque
  kBgrx32 = 1,           // 4 bytes, the fourth unused: opaque
  kBgra32 = 2,           // 4 bytes, straight alpha
  kBgra32Premultiplied = 3,
};

struct PixelSource {
  const std::uint8_t* rows = nullptr;  // the first row
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::ptrdiff_t stride = 0;  // bytes from one row to the next; negative for bottom-up rows
  PixelLayout layout = PixelLayout::kBgr24;
};

struct PixelTarget {
  std::uint32_t* rows = nullptr;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::ptrdiff_t stride = 0;  // in pixels
};

// Fills `target` with `source` reduced to the target's size by area averaging. Both
// target sides must be at least 1 and at most the source's. Returns whether any pixel
// of the result is not fully opaque. False (and nothing written) for sizes out of range.
bool reducePixels(const PixelSource& source, const PixelTarget& target, bool& translucent);

// The same pixels converted to premultiplied BGRA at the same size.
bool copyPixels(const PixelSource& source, const PixelTarget& target, bool& translucent);

// `turned` receives `source` (width x height, premultiplied BGRA) turned by `operation`:
// its sides are exchanged for the quarter turns. `turned` must not overlap `source`.
void turnPixels(const std::uint32_t* source, std::int32_t width, std::int32_t height, RotateFlip operation,
                std::uint32_t* turned);

}  // namespace vistelo
