/*
 * Checks the reading and expansion of pasted packed DIBs: a bitmap info header, optional masks, a
 * colour table and the pixel rows. packedDib writes such bytes for each format from a picture made
 * by colours. readPackedDib must parse them into a PastedDib. The rows are then copied to the
 * front of a 32-bit pixel buffer, and expandPastedRows must turn them in place into the top-down
 * opaque picture, with kept giving the colour each format can hold. The other tests spoil one
 * header field or cut the bytes short and expect refusal, or check that the stop callback ends
 * expansion.
 */
#include "view/pasted_dib.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace vistelo {
namespace {

// Writes v as four little-endian bytes, the byte order of the DIB header fields.
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
// Writes the low 16 bits of v low byte first; used for the planes and bit count fields.
void put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

// The colours of a small picture, top row first, as 0xRRGGBB; each differs from its
// neighbours so that a row or a pixel in the wrong place shows.
std::vector<std::uint32_t> colours(std::int32_t width, std::int32_t height) {
  std::vector<std::uint32_t> c;
  // Each channel is masked with 0xF8, so its low three bits are zero. For example, x=1, y=0 gives
  // red 50&0xF8=48, green 16 and blue 32.
  for (std::int32_t y = 0; y < height; ++y)
    for (std::int32_t x = 0; x < width; ++x)
      c.push_back(static_cast<std::uint32_t>((x * 40 + 10) & 0xF8) << 16 | static_cast<std::uint32_t>((y * 56 + 20) & 0xF8) << 8 |
                  static_cast<std::uint32_t>((x * 24 + y * 32 + 8) & 0xF8));
  return c;
}

// The pixel layouts packedDib can write. The two Fields ones use compression 3 with explicit
// masks, and the Palette ones index a colour table.
enum class Format { kBgrx32, kBgr24, kRgb555, kRgb565Fields, kRgbx32Fields, kPalette8, kPalette4, kPalette1 };

// One picture to write and read: its format, its size, whether its rows are stored top-down, and
// its header length, which is 40 unless set.
struct DibCase {
  const char* name;
  Format format;
  std::int32_t width;
  std::int32_t height;
  bool topDown = false;
  std::uint32_t headerSize = 40;
};

// Writes the packed DIB of `pixels` (top row first). Palette formats index a table of
// the distinct colours; the 1-bit one uses two.
std::vector<std::uint8_t> packedDib(const DibCase& c, const std::vector<std::uint32_t>& pixels,
                                    std::vector<std::uint32_t>& table) {
  int bits = 32;
  std::uint32_t compression = 0;
  std::vector<std::uint32_t> masks;
  switch (c.format) {
    case Format::kBgrx32: bits = 32; break;
    case Format::kBgr24: bits = 24; break;
    case Format::kRgb555: bits = 16; break;
    // Compression 3 means the following masks place each channel; these are the usual 565
    // positions of red, green and blue.
    case Format::kRgb565Fields: bits = 16, compression = 3, masks = {0xF800, 0x07E0, 0x001F}; break;
    // Red sits in the low byte and blue in the third, the reverse of the plain 32-bit order, so a
    // reader that ignored the masks would swap them.
    case Format::kRgbx32Fields: bits = 32, compression = 3, masks = {0x000000FF, 0x0000FF00, 0x00FF0000}; break;
    case Format::kPalette8: bits = 8; break;
    case Format::kPalette4: bits = 4; break;
    case Format::kPalette1: bits = 1; break;
  }
  table.clear();
  // Only palette formats fill the table, in first-seen order; for the others it stays empty and
  // colours used is zero.
  if (bits <= 8)
    for (std::uint32_t p : pixels)
      if (std::find(table.begin(), table.end(), p) == table.end()) table.push_back(p);
  std::vector<std::uint8_t> out;
  put32(out, c.headerSize);
  put32(out, static_cast<std::uint32_t>(c.width));
  // A negative height marks top-down rows, as the DIB format defines.
  put32(out, static_cast<std::uint32_t>(c.topDown ? -c.height : c.height));
  put16(out, 1);
  put16(out, static_cast<std::uint32_t>(bits));
  put32(out, compression);
  for (int i = 0; i < 3; ++i) put32(out, 0);  // image size, resolution
  put32(out, bits <= 8 ? static_cast<std::uint32_t>(table.size()) : 0);
  // For 108- and 124-byte headers, the following loop puts the three masks in the first 12 extra
  // bytes and zeros the rest.
  put32(out, 0);
  // The later headers hold the masks (and more) after the first 40 bytes.
  for (std::uint32_t i = 40; i < c.headerSize; i += 4) put32(out, i - 40 < 12 && !masks.empty() ? masks[(i - 40) / 4] : 0);
  // A plain 40-byte header with compression 3 has its three masks right after it instead.
  if (c.headerSize == 40) for (std::uint32_t m : masks) put32(out, m);
  // Each entry goes out as blue, green, red, zero.
  for (std::uint32_t t : table) put32(out, t);
  // Rows are padded to a multiple of four bytes. For example, 5 pixels at 24 bits need 15 bytes,
  // and (5*24+31)/32*4 = 16.
  const std::size_t stride = (static_cast<std::size_t>(c.width) * bits + 31) / 32 * 4;
  for (std::int32_t r = 0; r < c.height; ++r) {
    // Bottom-up storage writes the last picture row first.
    const std::int32_t y = c.topDown ? r : c.height - 1 - r;
    // A zeroed row lets the sub-byte formats OR their indices in and keeps the padding zero.
    std::vector<std::uint8_t> row(stride, 0);
    for (std::int32_t x = 0; x < c.width; ++x) {
      const std::uint32_t p = pixels[static_cast<std::size_t>(y) * c.width + x];
      const std::uint32_t r8 = p >> 16 & 0xFF, g8 = p >> 8 & 0xFF, b8 = p & 0xFF;
      // The pixel's table position; for formats without a table it is 0 and unused.
      const std::uint32_t index = static_cast<std::uint32_t>(std::find(table.begin(), table.end(), p) - table.begin());
      auto set = [&row](std::size_t at, std::uint32_t v) { row[at] = static_cast<std::uint8_t>(v & 0xFF); };
      const std::size_t i = static_cast<std::size_t>(x);
      switch (c.format) {
        // The fourth byte is a nonzero filler, so the expected 0xFF alpha shows that the reader
        // ignores it.
        case Format::kBgrx32: set(4 * i, b8), set(4 * i + 1, g8), set(4 * i + 2, r8), set(4 * i + 3, 0x5A); break;
        case Format::kBgr24: set(3 * i, b8), set(3 * i + 1, g8), set(3 * i + 2, r8); break;
        case Format::kRgb555: {
          // Red goes in bits 10 to 14, green in 5 to 9 and blue in 0 to 4, written low byte first.
          const std::uint32_t v = (r8 >> 3) << 10 | (g8 >> 3) << 5 | b8 >> 3;
          set(2 * i, v), set(2 * i + 1, v >> 8);
          break;
        }
        case Format::kRgb565Fields: {
          const std::uint32_t v = (r8 >> 3) << 11 | (g8 >> 2) << 5 | b8 >> 3;
          set(2 * i, v), set(2 * i + 1, v >> 8);
          break;
        }
        case Format::kRgbx32Fields: set(4 * i, r8), set(4 * i + 1, g8), set(4 * i + 2, b8); break;
        case Format::kPalette8: set(i, index); break;
        // The first pixel of each pair takes the high nibble.
        case Format::kPalette4: set(i / 2, row[i / 2] | (i % 2 ? index : index << 4)); break;
        // The leftmost pixel takes the most significant bit; a width of 19 fills two bytes and
        // three bits of a third.
        case Format::kPalette1: set(i / 8, row[i / 8] | index << (7 - i % 8)); break;
      }
    }
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}

// What the format keeps of a colour: 5 bits of each channel, 6 of green in 565.
std::uint32_t kept(Format f, std::uint32_t p) {
  // Scales a bits-wide value back to 0..255. For example, green 16 in 565 keeps 16>>2=4, which
  // gives 4*255/63=16.
  auto widen = [](std::uint32_t v, int bits) { return (v >> (8 - bits)) * 255 / ((1u << bits) - 1); };
  const std::uint32_t r = p >> 16 & 0xFF, g = p >> 8 & 0xFF, b = p & 0xFF;
  if (f == Format::kRgb555) return widen(r, 5) << 16 | widen(g, 5) << 8 | widen(b, 5);
  if (f == Format::kRgb565Fields) return widen(r, 5) << 16 | widen(g, 6) << 8 | widen(b, 5);
  // The 24- and 32-bit formats and palette entries keep each colour exactly.
  return p;
}

class PastedDibTest : public ::testing::TestWithParam<DibCase> {};

// The window copies the rows as they are to the start of the picture's pixels; turned
// there in place, they are the picture top-down and opaque.
TEST_P(PastedDibTest, RowsTurnIntoTheOpaquePictureInPlace) {
  const DibCase& c = GetParam();
  std::vector<std::uint32_t> picture = colours(c.width, c.height);
  if (c.format == Format::kPalette1)
    for (std::uint32_t& p : picture) p = (p & 1) != 0 ? 0xFFFFFF : 0x102030;
  std::vector<std::uint32_t> table;
  const std::vector<std::uint8_t> bytes = packedDib(c, picture, table);
  PastedDib dib;
  ASSERT_TRUE(readPackedDib(bytes.data(), bytes.size(), dib));
  EXPECT_EQ(dib.size, (Size32{c.width, c.height}));
  EXPECT_EQ(dib.bottomUp, !c.topDown);
  // A marker fill makes any pixel that expansion leaves unset show in the comparison.
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(c.width) * c.height, 0xDEADBEEFu);
  ASSERT_LE(dib.rowBytes(), pixels.size() * 4);
  // The rows must end exactly at the end of the bytes, so pixelOffset has skipped the header, any
  // masks and the table, and rowBytes counts every padded row.
  ASSERT_EQ(dib.pixelOffset + dib.rowBytes(), bytes.size());
  std::memcpy(pixels.data(), bytes.data() + dib.pixelOffset, dib.rowBytes());
  // A null callback never asks the expansion to stop.
  ASSERT_TRUE(expandPastedRows(dib, pixels.data(), nullptr));
  for (std::size_t i = 0; i < pixels.size(); ++i)
    ASSERT_EQ(pixels[i], 0xFF000000u | kept(c.format, picture[i])) << "pixel " << i % c.width << "," << i / c.width;
}

// The cases cover row padding, top-down storage, masks in a 40- and a 124-byte header, a 108-byte
// header, an odd 4-bit width, a 1-bit row spanning three bytes, and single rows and columns. Each
// case's name becomes its test name.
INSTANTIATE_TEST_SUITE_P(
    Formats, PastedDibTest,
    ::testing::Values(DibCase{"bgrx32", Format::kBgrx32, 7, 5}, DibCase{"bgrx32_top_down", Format::kBgrx32, 7, 5, true},
                      DibCase{"bgr24_padded_rows", Format::kBgr24, 5, 4}, DibCase{"bgr24_one_pixel", Format::kBgr24, 1, 1},
                      DibCase{"bgr24_top_down", Format::kBgr24, 6, 3, true},
                      DibCase{"rgb555", Format::kRgb555, 3, 4}, DibCase{"rgb565_masks", Format::kRgb565Fields, 5, 2},
                      DibCase{"swapped_32_bit_masks", Format::kRgbx32Fields, 4, 3},
                      DibCase{"masks_in_a_v5_header", Format::kRgb565Fields, 5, 3, false, 124},
                      DibCase{"v4_header", Format::kBgr24, 3, 3, false, 108},
                      DibCase{"palette8", Format::kPalette8, 6, 5}, DibCase{"palette4_odd_width", Format::kPalette4, 3, 3},
                      DibCase{"palette1_across_bytes", Format::kPalette1, 19, 3},
                      DibCase{"palette1_one_column", Format::kPalette1, 1, 6},
                      DibCase{"one_column", Format::kBgrx32, 1, 9}, DibCase{"one_row", Format::kBgr24, 9, 1}),
    [](const ::testing::TestParamInfo<DibCase>& p) { return std::string(p.param.name); });

struct BadCase {
  const char* name;
  std::size_t offset;   // where the header is spoilt
  std::uint32_t value;  // with this 32-bit value (16 bits for the bit count)
  // When set, only two bytes are overwritten, for the bit count.
  bool sixteenBits;
};

class BadDibTest : public ::testing::TestWithParam<BadCase> {};

// What cannot be pasted is refused, never read past its end.
TEST_P(BadDibTest, IsRefused) {
  const BadCase& c = GetParam();
  std::vector<std::uint32_t> table;
  // The base picture has 16 distinct colours: 40 header bytes, a 64-byte table and four 4-byte
  // rows, 120 bytes in all.
  const DibCase good{"", Format::kPalette8, 4, 4};
  std::vector<std::uint8_t> bytes = packedDib(good, colours(4, 4), table);
  // Overwrites the chosen field little-endian.
  for (int i = 0; i < (c.sixteenBits ? 2 : 4); ++i) bytes[c.offset + i] = static_cast<std::uint8_t>(c.value >> (8 * i));
  PastedDib dib;
  EXPECT_FALSE(readPackedDib(bytes.data(), bytes.size(), dib));
}

// Offsets 0, 4, 8, 14, 16 and 32 hold the header size, width, height, bit count, compression and
// colours used. Against the 120-byte base, a 124-byte header, 200 table entries and 5 rows each
// need more bytes than there are.
INSTANTIATE_TEST_SUITE_P(
    Headers, BadDibTest,
    ::testing::Values(BadCase{"core_header", 0, 12, false}, BadCase{"unknown_header", 0, 64, false},
                      BadCase{"header_longer_than_all", 0, 124, false},
                      BadCase{"no_width", 4, 0, false}, BadCase{"negative_width", 4, 0xFFFFFFFFu, false},
                      BadCase{"no_height", 8, 0, false}, BadCase{"most_negative_height", 8, 0x80000000u, false},
                      BadCase{"two_bits", 14, 2, true}, BadCase{"run_length", 16, 1, false},
                      BadCase{"embedded_jpeg", 16, 4, false}, BadCase{"masks_on_a_palette", 16, 3, false},
                      BadCase{"more_colours_than_the_depth", 32, 257, false},
                      BadCase{"table_past_the_end", 32, 200, false},
                      BadCase{"rows_past_the_end", 8, 5, false},
                      BadCase{"huge_width", 4, 0x7FFFFFFFu, false}, BadCase{"huge_height", 8, 0x7FFFFFFFu, false}),
    [](const ::testing::TestParamInfo<BadCase>& p) { return std::string(p.param.name); });

TEST(PastedDibTest, TooShortForAHeader) {
  // 39 bytes, one short of the 40-byte header its first byte claims.
  const std::uint8_t bytes[39] = {40};
  PastedDib dib;
  EXPECT_FALSE(readPackedDib(bytes, sizeof bytes, dib));
  // A null pointer with zero length is refused too.
  EXPECT_FALSE(readPackedDib(nullptr, 0, dib));
}

TEST(PastedDibTest, MasksThatFollowThePlainHeaderMustBeThere) {
  std::vector<std::uint32_t> table;
  // With a 40-byte header, the three masks take bytes 40 to 51.
  std::vector<std::uint8_t> bytes = packedDib({"", Format::kRgb565Fields, 2, 2}, colours(2, 2), table);
  bytes.resize(52);  // the header and the masks, but not one row
  PastedDib dib;
  EXPECT_FALSE(readPackedDib(bytes.data(), bytes.size(), dib));
  // 45 bytes cut the masks partway.
  bytes.resize(45);
  EXPECT_FALSE(readPackedDib(bytes.data(), bytes.size(), dib));
}

// A paste that is given up stops between rows.
TEST(PastedDibTest, StopsWhenAsked) {
  std::vector<std::uint32_t> table;
  // 200 rows leave room for the callback to be asked more than twice.
  const DibCase c{"", Format::kBgr24, 8, 200};
  const std::vector<std::uint8_t> bytes = packedDib(c, colours(8, 200), table);
  PastedDib dib;
  ASSERT_TRUE(readPackedDib(bytes.data(), bytes.size(), dib));
  std::vector<std::uint32_t> pixels(8 * 200);
  std::memcpy(pixels.data(), bytes.data() + dib.pixelOffset, dib.rowBytes());
  int asked = 0;
  // The callback answers true on its second call; expansion then returns false and does not ask
  // again.
  EXPECT_FALSE(expandPastedRows(dib, pixels.data(), [&asked] { return ++asked == 2; }));
  EXPECT_EQ(asked, 2);
}

}  // namespace
}  // namespace vistelo
