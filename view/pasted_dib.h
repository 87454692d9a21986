#pragma once
// A bitmap pasted from the clipboard as a packed DIB (the CF_DIB format: a header, the
// colour masks or table, then the rows). The window copies the rows as they are into
// the picture's own pixel memory, which has room for 32 bits a pixel, and a worker
// turns them there into the picture's opaque top-down BGRA: no second copy of the
// whole bitmap is ever made.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "view/view_geometry_core.h"

namespace vistelo {

struct PastedDib {
  Size32 size;               // both sides positive
  bool bottomUp = true;      // the first row in memory is the picture's last
  std::int32_t bitCount = 0;  // 1, 4, 8, 16, 24 or 32
  // Where red, green and blue lie in a 16- or 32-bit pixel.
  std::uint32_t redMask = 0;
  std::uint32_t greenMask = 0;
  std::uint32_t blueMask = 0;
  std::size_t stride = 0;        // bytes from one row to the next
  std::size_t pixelOffset = 0;   // from the start of the packed DIB to its first row
  std::vector<std::uint32_t> palette;  // opaque BGRA, for up to 8 bits a pixel

  std::size_t rowBytes() const { return stride * static_cast<std::size_t>(size.height); }
};

// Reads the header of a packed DIB of `length` bytes: the info header (40 bytes, or the
// 108 and 124 of the later versions), with uncompressed rows (BI_RGB) or colour masks
// (BI_BITFIELDS), and all its rows inside `length`. False for anything else: a
// compressed or embedded picture, a core header, sizes that do not add up.
bool readPackedDib(const std::uint8_t* bytes, std::size_t length, PastedDib& dib);

// `pixels` has room for width x height 32-bit pixels and starts with the DIB's rows as
// they were (dib.rowBytes() bytes). Turns them in place into opaque BGRA rows, top-down.
// `stop` is asked between rows; false when it said to stop (the pixels are then
// half done).
bool expandPastedRows(const PastedDib& dib, std::uint32_t* pixels, const std::function<bool()>& stop);

}  // namespace vistelo
