/*
 * Checks a packed DIB's header and records its layout in PastedDib, then turns the rows in place
 * into opaque, top-down 32-bit pixels. readPackedDib checks the header size, depth and
 * compression. It sets the masks or reads the palette, and requires that the rows lie inside
 * `length`. expandPastedRows picks a per-depth reader for expandRows, which writes each pixel from
 * the end backwards, and then swaps rows for a bottom-up bitmap. Both return false on input they
 * refuse, and expandPastedRows also returns false when `stop` says so.
 */
#include "view/pasted_dib.h"

#include <algorithm>
#include <cstring>

namespace vistelo {
namespace {

constexpr std::uint32_t kRgb = 0;        // BI_RGB
constexpr std::uint32_t kBitFields = 3;  // BI_BITFIELDS
// The alpha byte, forced to full on every pixel written.
constexpr std::uint32_t kOpaque = 0xFF000000u;

// Little-endian: the bytes 01 02 03 04 give 0x04030201.
std::uint32_t read32(const std::uint8_t* at) {
  return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
         static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}
std::uint32_t read16(const std::uint8_t* at) {
  return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8;
}

// The info header and its longer versions; the 12-byte core header is refused.
bool knownHeaderSize(std::uint32_t size) {
  return size == 40 || size == 52 || size == 56 || size == 108 || size == 124;
}

// One colour channel of a masked pixel, widened or narrowed to 8 bits.
class Channel {
 public:
  // The shift is the position of the mask's lowest set bit, and the bit count is the run of ones
  // from there. For 0x03E0 that gives shift 5 and 5 bits. A zero mask keeps 0 bits, so the channel
  // reads as 0.
  explicit Channel(std::uint32_t mask) : mask_(mask) {
    if (mask == 0) return;
    while (((mask >> shift_) & 1u) == 0) ++shift_;
    while (shift_ + bits_ < 32 && ((mask >> (shift_ + bits_)) & 1u) != 0) ++bits_;
  }
  std::uint32_t of(std::uint32_t pixel) const {
    if (bits_ == 0) return 0;
    const std::uint32_t value = (pixel & mask_) >> shift_;
    // Wider channels keep their top 8 bits. Narrower ones are scaled so their largest value
    // becomes 255: a 5-bit 31 gives 255, and 16 gives 16*255/31 = 131.
    if (bits_ >= 8) return (value >> (bits_ - 8)) & 0xFFu;
    return value * 255u / ((1u << bits_) - 1u);
  }

 private:
  std::uint32_t mask_;
  std::uint32_t shift_ = 0;
  std::uint32_t bits_ = 0;
};

struct Masks {
  Channel red, green, blue;
  std::uint32_t of(std::uint32_t pixel) const {
    return kOpaque | red.of(pixel) << 16 | green.of(pixel) << 8 | blue.of(pixel);
  }
};

// Rows are done from the last to the first and each row from its end: a pixel's four
// bytes never lie before its own bytes in the DIB's rows, so nothing is overwritten
// before it has been read.
template <typename Read>
bool expandRows(const PastedDib& dib, std::uint32_t* pixels, const std::function<bool()>& stop, Read read) {
  const std::int32_t width = dib.size.width;
  const std::uint8_t* base = reinterpret_cast<const std::uint8_t*>(pixels);
  for (std::int32_t row = dib.size.height - 1; row >= 0; --row) {
    if ((row & 63) == 0 && stop && stop()) return false;
    const std::uint8_t* in = base + static_cast<std::size_t>(row) * dib.stride;
    std::uint32_t* out = pixels + static_cast<std::size_t>(row) * static_cast<std::size_t>(width);
    for (std::int32_t x = width - 1; x >= 0; --x) {
      // The value is read before the store because at 32 bits a pixel's input and output are the
      // same four bytes.
      const std::uint32_t value = read(in, x);
      out[x] = value;
    }
  }
  return true;
}

// An index past the table, possible when colorsUsed is smaller than the depth allows, gives opaque
// black.
std::uint32_t fromPalette(const std::vector<std::uint32_t>& palette, std::uint32_t index) {
  return index < palette.size() ? palette[index] : kOpaque;
}

}  // namespace

bool readPackedDib(const std::uint8_t* bytes, std::size_t length, PastedDib& dib) {
  // 40 bytes is the smallest header accepted, so the fixed fields read below are always inside
  // `bytes`.
  if (bytes == nullptr || length < 40) return false;
  const std::uint32_t headerSize = read32(bytes);
  if (!knownHeaderSize(headerSize) || headerSize > length) return false;
  const std::int32_t width = static_cast<std::int32_t>(read32(bytes + 4));
  const std::int32_t height = static_cast<std::int32_t>(read32(bytes + 8));
  const std::uint32_t bitCount = read16(bytes + 14);
  const std::uint32_t compression = read32(bytes + 16);
  const std::uint32_t colorsUsed = read32(bytes + 32);
  // A negative height means top-down rows. INT32_MIN is refused because its row count, 2^31, would
  // not fit the int32 size.
  if (width <= 0 || height == 0 || height == INT32_MIN) return false;
  if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 && bitCount != 32) {
    return false;
  }
  const bool masked = bitCount == 16 || bitCount == 32;
  // Masks are accepted only for 16 and 32 bits.
  if (compression != kRgb && !(compression == kBitFields && masked)) return false;

  std::uint64_t offset = headerSize;
  // Starts from a fresh PastedDib, so the masks stay zero and the palette empty where a depth sets
  // none.
  dib = PastedDib();
  if (compression == kBitFields) {
    // The masks are in the later headers, and follow the plain one.
    const std::uint8_t* masks = bytes + 40;
    // With the 40-byte header the three masks follow it as 12 more bytes, which must fit and which
    // move the table and rows along.
    if (headerSize == 40) {
      if (length < offset + 12) return false;
      masks = bytes + offset;
      offset += 12;
    }
    dib.redMask = read32(masks);
    dib.greenMask = read32(masks + 4);
    dib.blueMask = read32(masks + 8);
  } else if (bitCount == 16) {
    // Without masks, 16 bits means 5 bits each for red, green and blue.
    dib.redMask = 0x7C00u, dib.greenMask = 0x03E0u, dib.blueMask = 0x001Fu;
  } else if (bitCount == 32) {
    dib.redMask = 0x00FF0000u, dib.greenMask = 0x0000FF00u, dib.blueMask = 0x000000FFu;
  }
  // Up to 8 bits a pixel the colour table follows; above, a table of colours used may
  // follow, which is passed over.
  std::uint64_t entries = colorsUsed;
  // A zero count means a full table: 4 bits gives 16 entries, or 64 bytes. A larger count is
  // refused.
  if (bitCount <= 8) {
    const std::uint64_t most = 1ull << bitCount;
    if (entries == 0) entries = most;
    if (entries > most) return false;
  }
  // Any table, even one that is only passed over, must lie inside `length` before the rows.
  if (entries > length / 4 || offset + entries * 4 > length) return false;
  if (bitCount <= 8) {
    dib.palette.reserve(static_cast<std::size_t>(entries));
    // The entries' fourth byte is overwritten with full alpha.
    for (std::uint64_t i = 0; i < entries; ++i) dib.palette.push_back(read32(bytes + offset + i * 4) | kOpaque);
  }
  offset += entries * 4;

  const std::uint64_t rows = height < 0 ? -static_cast<std::int64_t>(height) : height;
  // Rows are padded to 4 bytes: width 3 at 24 bits is 72 bits, giving (72+31)/32 = 3 words, or 12
  // bytes.
  const std::uint64_t stride = (static_cast<std::uint64_t>(width) * bitCount + 31) / 32 * 4;
  // The first two tests bound stride and rows so that stride * rows cannot overflow before it is
  // compared. Stride is never 0, since width and bitCount are both at least 1.
  if (stride > length || rows > length / stride || offset + stride * rows > length) return false;
  dib.size = {width, static_cast<std::int32_t>(rows)};
  dib.bottomUp = height > 0;
  dib.bitCount = static_cast<std::int32_t>(bitCount);
  dib.stride = static_cast<std::size_t>(stride);
  dib.pixelOffset = static_cast<std::size_t>(offset);
  return true;
}

bool expandPastedRows(const PastedDib& dib, std::uint32_t* pixels, const std::function<bool()>& stop) {
  if (pixels == nullptr || dib.size.width <= 0 || dib.size.height <= 0) return false;
  const Masks masks{Channel(dib.redMask), Channel(dib.greenMask), Channel(dib.blueMask)};
  // The usual 32-bit layout takes the fast path, copying each pixel and setting its alpha.
  const bool plain32 = dib.redMask == 0x00FF0000u && dib.greenMask == 0x0000FF00u && dib.blueMask == 0x000000FFu;
  const std::vector<std::uint32_t>& palette = dib.palette;
  bool done = false;
  switch (dib.bitCount) {
    case 32:
      done = plain32 ? expandRows(dib, pixels, stop,
                                  [](const std::uint8_t* in, std::int32_t x) { return read32(in + 4 * x) | kOpaque; })
                     : expandRows(dib, pixels, stop, [&masks](const std::uint8_t* in, std::int32_t x) {
                         return masks.of(read32(in + 4 * x));
                       });
      break;
    case 24:
      done = expandRows(dib, pixels, stop, [](const std::uint8_t* in, std::int32_t x) {
        const std::uint8_t* p = in + 3 * x;
        // The three bytes are stored blue, green, red.
        return kOpaque | static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[1]) << 8 | p[0];
      });
      break;
    case 16:
      done = expandRows(dib, pixels, stop,
                        [&masks](const std::uint8_t* in, std::int32_t x) { return masks.of(read16(in + 2 * x)); });
      break;
    case 8:
      done = expandRows(dib, pixels, stop,
                        [&palette](const std::uint8_t* in, std::int32_t x) { return fromPalette(palette, in[x]); });
      break;
    case 4:
      done = expandRows(dib, pixels, stop, [&palette](const std::uint8_t* in, std::int32_t x) {
        const std::uint8_t both = in[x / 2];
        // The high nibble holds the left pixel: x = 3 reads the low nibble of byte 1.
        return fromPalette(palette, (x & 1) != 0 ? both & 0x0Fu : both >> 4);
      });
      break;
    case 1:
      done = expandRows(dib, pixels, stop, [&palette](const std::uint8_t* in, std::int32_t x) {
        // The most significant bit holds the leftmost pixel: x = 10 reads bit 5 of byte 1.
        return fromPalette(palette, (in[x / 8] >> (7 - x % 8)) & 1u);
      });
      break;
    default:
      return false;
  }
  if (!done) return false;
  // Rows were written in memory order, so a bottom-up bitmap swaps them end for end. With height 5
  // the pairs (0,4) and (1,3) swap and row 2 stays. `stop` is again asked every 64 swaps.
  if (dib.bottomUp) {
    const std::size_t width = static_cast<std::size_t>(dib.size.width);
    for (std::int32_t top = 0, bottom = dib.size.height - 1; top < bottom; ++top, --bottom) {
      if ((top & 63) == 0 && stop && stop()) return false;
      std::swap_ranges(pixels + static_cast<std::size_t>(top) * width, pixels + static_cast<std::size_t>(top + 1) * width,
                       pixels + static_cast<std::size_t>(bottom) * width);
    }
  }
  return true;
}

}  // namespace vistelo
