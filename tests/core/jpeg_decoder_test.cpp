/*
 * Tests the JPEG decoder's choice of scale, its conversion of every encoder colour space and
 * coding mode to BGRA, scaled decoding, and its handling of damaged or hostile files. Files come
 * from the jpeg_encoder helper. decoded() runs decodeJpeg with a needed size and a stop callback,
 * and pixels are checked at quadrant centres with a per-channel tolerance. The bad-input tests
 * locate markers in a sound file and overwrite header fields, truncate the file, or flip bytes.
 * Each such file must end in an ordinary outcome, never kNoMemory or kStopped.
 */
#include "view/jpeg_decoder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "jpeg_encoder.h"
#include "view/view_rule.h"

namespace vistelo {
namespace {

using jpeg_encoder::Bytes;

// A stop callback that never asks the decode to end.
const std::function<bool()> kNeverStop = [] { return false; };

// --- the scale --------------------------------------------------------------------------

struct ScaleCase {
  Size32 full;
  Size32 needed;
  // The expected scale as a numerator over eight, from 1 to 8.
  std::int32_t eighths;
};

class JpegScaleTest : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(JpegScaleTest, SmallestScaleThatCoversTheNeededSize) {
  const ScaleCase& c = GetParam();
  EXPECT_EQ(jpegScaleFor(c.full, c.needed), c.eighths);
  const Size32 scaled = jpegScaledSize(c.full, c.eighths);
  // At 8 the coverage check is skipped, because an enlarged need cannot be met by the whole
  // picture.
  if (c.eighths < 8) {
    EXPECT_GE(scaled.width, c.needed.width);
    EXPECT_GE(scaled.height, c.needed.height);
  }
}

// For the first row, 2/8 of 4000 x 3000 is 1000 x 750, too small for 1440 x 1080, while 3/8 gives
// 1500 x 1125, which covers it.
INSTANTIATE_TEST_SUITE_P(
    Table, JpegScaleTest,
    ::testing::Values(ScaleCase{{4000, 3000}, {1440, 1080}, 3},   // 1500 x 1125
                      ScaleCase{{4000, 3000}, {1000, 750}, 2},    // exactly a quarter
                      ScaleCase{{4000, 3000}, {1001, 750}, 3},    // one pixel more
                      ScaleCase{{4000, 3000}, {500, 375}, 1},     // exactly an eighth
                      ScaleCase{{4000, 3000}, {2000, 1500}, 4},
                      ScaleCase{{4000, 3000}, {3999, 1}, 8},      // only the whole picture is wide enough
                      ScaleCase{{4000, 3000}, {4000, 3000}, 8},   // 100 %
                      ScaleCase{{4000, 3000}, {8000, 6000}, 8},   // enlarged: never more than whole
                      ScaleCase{{4000, 3000}, {0, 0}, 1},         // nothing needed
                      ScaleCase{{4001, 3001}, {501, 376}, 1},     // the library rounds up
                      ScaleCase{{7, 5}, {1, 1}, 1},               // a tiny picture still gives a pixel
                      ScaleCase{{6000, 4000}, {1920, 1080}, 3},   // 2250 x 1500
                      ScaleCase{{6000, 4000}, {1000, 1000}, 2}),  // the shorter side decides
    [](const ::testing::TestParamInfo<ScaleCase>& p) { return std::to_string(p.index); });

// Each side is rounded up: 4001/8 = 500.125 becomes 501 and 3001/8 = 375.125 becomes 376; a 1 x 1
// picture stays 1 x 1.
TEST(JpegScaleTest, RoundsUpAsTheLibraryDoes) {
  EXPECT_EQ(jpegScaledSize({4001, 3001}, 1), (Size32{501, 376}));
  EXPECT_EQ(jpegScaledSize({1, 1}, 1), (Size32{1, 1}));
  EXPECT_EQ(jpegScaledSize({65500, 65500}, 8), (Size32{65500, 65500}));
}

TEST(JpegScaleTest, ATurnedPictureIsMeasuredOnItsOwnSides) {
  // A 4000 x 3000 file with EXIF orientation 6 stands 3000 x 4000 on screen; in a
  // 1080-high view it is 810 x 1080, which is 1080 x 810 of the file's own pixels.
  PrepareRule rule;
  rule.view.client = {1920, 1080};
  rule.view.modes = {true, false, false};
  // Orientation 6 is passed so that planPreparation reports the size in the file's own
  // orientation.
  const PreparePlan plan = planPreparation({4000, 3000}, 6, rule);
  EXPECT_EQ(plan.beforeTurn, (Size32{1080, 810}));
  EXPECT_EQ(jpegScaleFor({4000, 3000}, plan.beforeTurn), 3);
  // Not turned, the same file fills 1440 x 1080 and needs 3/8 too, but a 1920 x 1440
  // view needs half.
  rule.view.client = {1920, 1440};
  // Unturned, 3/8 gives only 1500 wide, short of 1920, so 4/8 (2000 x 1500) is chosen. Turned, the
  // need on the file's sides stays within 1500 x 1125.
  EXPECT_EQ(jpegScaleFor({4000, 3000}, planPreparation({4000, 3000}, 1, rule).beforeTurn), 4);
  EXPECT_EQ(jpegScaleFor({4000, 3000}, planPreparation({4000, 3000}, 6, rule).beforeTurn), 3);
}

// --- pixels -----------------------------------------------------------------------------

std::uint32_t bgra(std::uint32_t r, std::uint32_t g, std::uint32_t b) { return b | (g << 8) | (r << 16) | 0xFF000000u; }

::testing::AssertionResult near(std::uint32_t got, std::uint32_t want, int tolerance) {
  // All four bytes are compared, alpha included, so an alpha that is not opaque also fails.
  for (int shift = 0; shift < 32; shift += 8) {
    const int a = static_cast<int>((got >> shift) & 0xFF);
    const int b = static_cast<int>((want >> shift) & 0xFF);
    // The first byte outside the tolerance ends the check, with both packed values printed in hex.
    if (std::abs(a - b) > tolerance) {
      char text[64];
      std::snprintf(text, sizeof text, "got 0x%08X, want 0x%08X", static_cast<unsigned>(got),
                    static_cast<unsigned>(want));
      return ::testing::AssertionFailure() << text;
    }
  }
  return ::testing::AssertionSuccess();
}

struct Decoded {
  JpegOutcome outcome = JpegOutcome::kRefused;
  JpegHeader header;
  JpegPixels pixels;
  // Row-major with a stride of exactly the width.
  std::uint32_t at(std::int32_t x, std::int32_t y) const {
    return pixels.pixels[static_cast<std::size_t>(y) * pixels.size.width + x];
  }
};

// By default the full size is asked for both sides, so the decode is at 8/8 unless the picture
// exceeds that.
Decoded decoded(const Bytes& file, Size32 needed = {kJpegMostSide, kJpegMostSide}, const std::function<bool()>& stop = kNeverStop) {
  Decoded d;
  d.outcome = decodeJpeg(file.data(), file.size(), needed, stop, d.pixels, d.header);
  return d;
}

// Red, green, blue and white; the fourth byte is read only by four-channel pictures.
constexpr std::uint8_t kRgbQuadrants[4][4] = {{255, 0, 0, 0}, {0, 255, 0, 0}, {0, 0, 255, 0}, {255, 255, 255, 0}};
// The same colours packed as BGRA with opaque alpha, in the order top left, top right, bottom
// left, bottom right.
const std::uint32_t kQuadrantPixels[4] = {bgra(255, 0, 0), bgra(0, 255, 0), bgra(0, 0, 255), bgra(255, 255, 255)};

// The centre of each quadrant of a decoded picture.
void expectQuadrants(const Decoded& d, const std::uint32_t (&want)[4], int tolerance) {
  // ASSERT_EQ returns only from this helper, so the calling test still runs its other checks.
  ASSERT_EQ(d.outcome, JpegOutcome::kDecoded);
  const std::int32_t w = d.pixels.size.width;
  const std::int32_t h = d.pixels.size.height;
  // The quarter points sit in the middle of each quadrant, away from the edges where subsampled
  // chroma blurs the colours.
  EXPECT_TRUE(near(d.at(w / 4, h / 4), want[0], tolerance)) << "top left";
  EXPECT_TRUE(near(d.at(3 * w / 4, h / 4), want[1], tolerance)) << "top right";
  EXPECT_TRUE(near(d.at(w / 4, 3 * h / 4), want[2], tolerance)) << "bottom left";
  EXPECT_TRUE(near(d.at(3 * w / 4, 3 * h / 4), want[3], tolerance)) << "bottom right";
}

struct ColourCase {
  const char* name;
  jpeg_encoder::Options options;
  int tolerance;
};

class JpegColourTest : public ::testing::TestWithParam<ColourCase> {};

TEST_P(JpegColourTest, QuadrantsKeepTheirColours) {
  const ColourCase& c = GetParam();
  // A 64 x 48 picture, decoded at full size.
  const Bytes file = jpeg_encoder::encode(jpeg_encoder::quadrants(64, 48, 3, kRgbQuadrants), 64, 48, c.options);
  const Decoded d = decoded(file);
  EXPECT_EQ(d.pixels.size, (Size32{64, 48}));
  EXPECT_EQ(d.header.components, 3);
  EXPECT_EQ(d.header.progressive, c.options.progressive);
  EXPECT_EQ(d.header.arithmetic, c.options.arithmetic);
  expectQuadrants(d, kQuadrantPixels, c.tolerance);
}

jpeg_encoder::Options colourOptions(int h, int v, bool progressive, bool arithmetic, int restartRows,
                                    jpeg_encoder::Stored stored = jpeg_encoder::Stored::kYcc) {
  jpeg_encoder::Options o;
  o.stored = stored;
  o.lumaH = h;
  o.lumaV = v;
  o.progressive = progressive;
  o.arithmetic = arithmetic;
  o.restartRows = restartRows;
  return o;
}

// Tolerance 3 where chroma is kept at full resolution (4:4:4 and RGB); 6 where it is subsampled.
INSTANTIATE_TEST_SUITE_P(
    Kinds, JpegColourTest,
    ::testing::Values(ColourCase{"ycc420", colourOptions(2, 2, false, false, 0), 6},
                      ColourCase{"ycc444", colourOptions(1, 1, false, false, 0), 3},
                      ColourCase{"ycc422", colourOptions(2, 1, false, false, 0), 6},
                      ColourCase{"rgb", colourOptions(1, 1, false, false, 0, jpeg_encoder::Stored::kRgb), 3},
                      ColourCase{"progressive", colourOptions(2, 2, true, false, 0), 6},
                      ColourCase{"arithmetic", colourOptions(2, 2, false, true, 0), 6},
                      ColourCase{"progressiveArithmetic", colourOptions(2, 2, true, true, 0), 6},
                      ColourCase{"restartMarkers", colourOptions(2, 2, false, false, 1), 6}),
    [](const ::testing::TestParamInfo<ColourCase>& p) { return std::string(p.param.name); });

TEST(JpegDecoderTest, GreyComesOutAsGreyBgra) {
  // For one channel only the first byte of each row is used.
  const std::uint8_t levels[4][4] = {{0x40}, {0xC0}, {0x00}, {0xFF}};
  jpeg_encoder::Options o;
  o.input = jpeg_encoder::Samples::kGrey;
  o.stored = jpeg_encoder::Stored::kGrey;
  o.lumaH = o.lumaV = 1;
  const Decoded d = decoded(jpeg_encoder::encode(jpeg_encoder::quadrants(32, 32, 1, levels), 32, 32, o));
  EXPECT_EQ(d.header.components, 1);
  const std::uint32_t want[4] = {bgra(0x40, 0x40, 0x40), bgra(0xC0, 0xC0, 0xC0), bgra(0, 0, 0), bgra(255, 255, 255)};
  expectQuadrants(d, want, 2);
}

// Inks of cyan, magenta, yellow and black, each alone.
constexpr std::uint8_t kInks[4][4] = {{255, 0, 0, 0}, {0, 255, 0, 0}, {0, 0, 255, 0}, {0, 0, 0, 255}};
// The colours these inks should give: cyan as 0,255,255, magenta as 255,0,255, yellow as 255,255,0
// and black as 0,0,0.
const std::uint32_t kInkPixels[4] = {bgra(0, 255, 255), bgra(255, 0, 255), bgra(255, 255, 0), bgra(0, 0, 0)};

std::vector<std::uint8_t> inverted(std::vector<std::uint8_t> samples) {
  for (std::uint8_t& s : samples) s = static_cast<std::uint8_t>(255 - s);
  return samples;
}

struct CmykCase {
  const char* name;
  jpeg_encoder::Stored stored;
  bool adobe;  // Adobe's marker, and its inverted inks
};

class JpegCmykTest : public ::testing::TestWithParam<CmykCase> {};

TEST_P(JpegCmykTest, InksBecomeTheirColours) {
  const CmykCase& c = GetParam();
  jpeg_encoder::Options o;
  o.input = jpeg_encoder::Samples::kCmyk;
  o.stored = c.stored;
  o.lumaH = o.lumaV = 1;
  o.adobeMarker = c.adobe;
  std::vector<std::uint8_t> samples = jpeg_encoder::quadrants(32, 32, 4, kInks);
  // Inverted before encoding, so a decoder that reads Adobe CMYK as inverted recovers kInks.
  if (c.adobe) samples = inverted(samples);
  const Decoded d = decoded(jpeg_encoder::encode(samples, 32, 32, o));
  EXPECT_EQ(d.header.components, 4);
  expectQuadrants(d, kInkPixels, 4);
}

INSTANTIATE_TEST_SUITE_P(Kinds, JpegCmykTest,
                         ::testing::Values(CmykCase{"adobeCmyk", jpeg_encoder::Stored::kCmyk, true},
                                           CmykCase{"adobeYcck", jpeg_encoder::Stored::kYcck, true},
                                           CmykCase{"plainCmyk", jpeg_encoder::Stored::kCmyk, false}),
                         [](const ::testing::TestParamInfo<CmykCase>& p) { return std::string(p.param.name); });

// For a 256 x 128 file: a need of 33 wide is missed by 1/8 (32), so 2/8 gives 64 x 32. A need of
// 100 wide is missed by 3/8 (96), so 4/8 gives 128 x 64. A need of 0 x 0 gives the smallest scale,
// and 1000 x 1000 is capped at the whole picture.
TEST(JpegDecoderTest, DecodesAtTheScaleTheViewNeeds) {
  const Bytes file =
      jpeg_encoder::encode(jpeg_encoder::quadrants(256, 128, 3, kRgbQuadrants), 256, 128, jpeg_encoder::Options());
  struct {
    Size32 needed;
    Size32 decoded;
  } cases[] = {{{32, 16}, {32, 16}}, {{33, 16}, {64, 32}}, {{100, 10}, {128, 64}}, {{0, 0}, {32, 16}},
               {{256, 128}, {256, 128}}, {{1000, 1000}, {256, 128}}};
  for (const auto& c : cases) {
    const Decoded d = decoded(file, c.needed);
    EXPECT_EQ(d.pixels.size, c.decoded) << c.needed.width << " x " << c.needed.height;
    expectQuadrants(d, kQuadrantPixels, 8);
  }
}

TEST(JpegDecoderTest, OnlyTheFullScaleKeepsOnePixelLines) {
  // Alternate black and white columns: at full size they stay; a reduced decode
  // averages them to grey.
  std::vector<std::uint8_t> stripes(64 * 64);
  // Because the width of 64 is even, an odd index is always an odd column, so whole columns
  // alternate.
  for (std::size_t i = 0; i < stripes.size(); ++i) stripes[i] = (i % 2) ? 255 : 0;
  jpeg_encoder::Options o;
  o.input = jpeg_encoder::Samples::kGrey;
  o.stored = jpeg_encoder::Stored::kGrey;
  o.lumaH = o.lumaV = 1;
  const Bytes file = jpeg_encoder::encode(stripes, 64, 64, o);
  const Decoded whole = decoded(file, {64, 64});
  ASSERT_EQ(whole.outcome, JpegOutcome::kDecoded);
  // Column 20 is black and column 21 white.
  EXPECT_TRUE(near(whole.at(20, 20), bgra(0, 0, 0), 24));
  EXPECT_TRUE(near(whole.at(21, 20), bgra(255, 255, 255), 24));
  // Asking for 32 x 32 chooses 4/8, where each output pixel covers a black and a white column.
  const Decoded half = decoded(file, {32, 32});
  ASSERT_EQ(half.pixels.size, (Size32{32, 32}));
  EXPECT_TRUE(near(half.at(10, 10), bgra(128, 128, 128), 24));
}

// --- bad input --------------------------------------------------------------------------

Bytes soundFile(bool progressive = false) {
  // Quality 90 instead of the default 100 gives a smaller file for the byte-by-byte loops below.
  jpeg_encoder::Options o;
  o.progressive = progressive;
  o.quality = 90;
  return jpeg_encoder::encode(jpeg_encoder::quadrants(48, 32, 3, kRgbQuadrants), 48, 32, o);
}

// The offset of the first marker `marker` (FF xx) at or after `from`; the size when none.
std::size_t findMarker(const Bytes& file, std::uint8_t marker, std::size_t from = 2) {
  // The search starts past SOI by default and stops one byte before the end, so a lone trailing FF
  // is never taken for a marker.
  for (std::size_t i = from; i + 1 < file.size(); ++i)
    if (file[i] == 0xFF && file[i + 1] == marker) return i;
  return file.size();
}

void setBigEndian16(Bytes& file, std::size_t at, std::uint16_t value) {
  file[at] = static_cast<std::uint8_t>(value >> 8);
  file[at + 1] = static_cast<std::uint8_t>(value);
}

// The frame header's fields: precision at +4, height at +5, width at +7.
std::size_t frameOf(const Bytes& file) { return findMarker(file, 0xC0); }

// Any outcome but running out of memory or being stopped counts as ordinary; nothing here stops
// the decode.
bool acceptable(JpegOutcome outcome) { return outcome != JpegOutcome::kNoMemory && outcome != JpegOutcome::kStopped; }

TEST(JpegBadInputTest, NothingOfAJpegIsRefused) {
  // Empty input, a lone FF, bare SOI, SOI followed by EOI, and a PNG signature.
  const Bytes cases[] = {{}, {0xFF}, {0xFF, 0xD8}, {0xFF, 0xD8, 0xFF, 0xD9}, {0x89, 'P', 'N', 'G', 13, 10, 26, 10, 0, 0}};
  for (const Bytes& file : cases) {
    Decoded d = decoded(file);
    EXPECT_EQ(d.outcome, JpegOutcome::kRefused) << file.size() << " bytes";
    // A refused decode leaves no pixel buffer behind.
    EXPECT_EQ(d.pixels.pixels, nullptr);
  }
}

TEST(JpegBadInputTest, TruncatedAtEverySegmentBoundaryNeverFailsBadly) {
  for (bool progressive : {false, true}) {
    const Bytes file = soundFile(progressive);
    const std::size_t scan = findMarker(file, 0xDA);
    for (std::size_t cut = 2; cut < file.size(); ++cut) {
      // Cuts are tried only where a marker begins, 20 bytes into the scan, and just before EOI.
      if (file[cut] != 0xFF && cut != scan + 20 && cut != file.size() - 2) continue;
      const Bytes part(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(cut));
      JpegDecoder decoder;
      const JpegOutcome header = decoder.readHeader(part.data(), part.size());
      // A cut at or before the SOS marker leaves no scan header.
      if (cut <= scan) {
        // The scan's header is not there: no picture.
        EXPECT_EQ(header, JpegOutcome::kRefused) << "cut at " << cut;
        continue;
      }
      const Decoded d = decoded(part);
      // Into the data: what arrived is shown, the rest grey, and the library warned.
      EXPECT_TRUE(d.outcome == JpegOutcome::kDecoded || d.outcome == JpegOutcome::kRefused) << "cut at " << cut;
      if (d.outcome == JpegOutcome::kDecoded) {
        EXPECT_EQ(d.pixels.size, (Size32{48, 32}));
      }
    }
  }
}

TEST(JpegBadInputTest, ACutInTheScanStillShowsWhatArrived) {
  const Bytes file = soundFile();
  const Bytes part(file.begin(), file.end() - 40);
  JpegDecoder decoder;
  // Header, scale, buffer, then decode: each step uses what the previous one produced.
  ASSERT_EQ(decoder.readHeader(part.data(), part.size()), JpegOutcome::kDecoded);
  JpegPixels pixels;
  // A need of 0 x 0 gives the smallest scale, so the buffer is 6 x 4 for this 48 x 32 file.
  ASSERT_TRUE(allocateJpegPixels(decoder.chooseScale({0, 0}), pixels));
  EXPECT_EQ(decoder.decode(pixels.target(), kNeverStop), JpegOutcome::kDecoded);
  EXPECT_TRUE(decoder.warned());
  // The first pixel lies in the top-left quadrant, which is red.
  EXPECT_TRUE(near(pixels.pixels[0], kQuadrantPixels[0], 8));
}

TEST(JpegBadInputTest, CorruptHuffmanTableIsRefused) {
  Bytes file = soundFile();
  const std::size_t table = findMarker(file, 0xC4);
  ASSERT_LT(table, file.size());
  // The sixteen code counts after the class byte: 255 codes of every length is no code.
  for (std::size_t i = 0; i < 16; ++i) file[table + 5 + i] = 0xFF;
  EXPECT_EQ(decoded(file).outcome, JpegOutcome::kRefused);
}

struct HeaderCase {
  const char* name;
  std::size_t offset;  // into the frame header
  std::uint16_t value;
  JpegOutcome outcome;
};

class JpegHeaderTest : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(JpegHeaderTest, BadFrameHeaderIsAnOrdinaryResult) {
  const HeaderCase& c = GetParam();
  Bytes file = soundFile();
  const std::size_t frame = frameOf(file);
  // Precision is a single byte; height and width are 16-bit fields.
  if (c.offset == 4) {
    file[frame + 4] = static_cast<std::uint8_t>(c.value);
  } else {
    setBigEndian16(file, frame + c.offset, c.value);
  }
  // A 1440 x 1080 need makes the decoder plan a scaled output from the damaged dimensions.
  EXPECT_EQ(decoded(file, {1440, 1080}).outcome, c.outcome);
}

INSTANTIATE_TEST_SUITE_P(
    Table, JpegHeaderTest,
    ::testing::Values(HeaderCase{"width65535", 7, 65535, JpegOutcome::kTooLarge},
                      HeaderCase{"height65535", 5, 65535, JpegOutcome::kTooLarge},
                      // Within the library's limit, but a file of a few hundred bytes cannot hold it.
                      HeaderCase{"width65500", 7, 65500, JpegOutcome::kTooLarge},
                      HeaderCase{"zeroWidth", 7, 0, JpegOutcome::kRefused},
                      HeaderCase{"zeroHeight", 5, 0, JpegOutcome::kRefused},
                      HeaderCase{"twelveBit", 4, 12, JpegOutcome::kRefused},
                      HeaderCase{"sixteenBit", 4, 16, JpegOutcome::kRefused}),
    [](const ::testing::TestParamInfo<HeaderCase>& p) { return std::string(p.param.name); });

// The marker byte after FF is replaced by SOF3 (lossless), SOF5 and SOF7 (differential) or SOF11
// (arithmetic lossless).
TEST(JpegBadInputTest, LosslessAndHierarchicalFramesAreRefused) {
  for (std::uint8_t marker : {std::uint8_t{0xC3}, std::uint8_t{0xC5}, std::uint8_t{0xC7}, std::uint8_t{0xCB}}) {
    Bytes file = soundFile();
    file[frameOf(file) + 1] = marker;
    EXPECT_EQ(decoded(file).outcome, JpegOutcome::kRefused) << std::hex << int{marker};
  }
}

// A progressive file whose last scan is repeated `copies` times.
Bytes manyScans(int copies) {
  const Bytes file = soundFile(true);
  std::size_t last = 0;
  // Walks every SOS marker and keeps the offset of the last one.
  for (std::size_t at = findMarker(file, 0xDA); at < file.size(); at = findMarker(file, 0xDA, at + 2)) last = at;
  const std::size_t end = file.size() - 2;  // before EOI
  Bytes out(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(end));
  // Each copy runs from the last SOS up to, but not including, EOI; EOI is written once at the
  // end.
  for (int i = 0; i < copies; ++i) out.insert(out.end(), file.begin() + static_cast<std::ptrdiff_t>(last), file.begin() + static_cast<std::ptrdiff_t>(end));
  out.push_back(0xFF);
  out.push_back(0xD9);
  return out;
}

TEST(JpegBadInputTest, ThousandsOfScansAreRefused) {
  // Twenty extra scans still decode; five thousand exceed the decoder's limit on scans.
  EXPECT_EQ(decoded(manyScans(20)).outcome, JpegOutcome::kDecoded);
  EXPECT_EQ(decoded(manyScans(5000)).outcome, JpegOutcome::kTooLarge);
}

TEST(JpegBadInputTest, ADecodeStopsWhenAsked) {
  // Asked between the scans of a progressive file, and between rows.
  for (const Bytes& file : {manyScans(500), soundFile(false)}) {
    int asked = 0;
    // The callback asks to stop on its fourth call. Stopping must also release the pixels.
    const Decoded d = decoded(file, {0, 0}, [&asked] { return ++asked > 3; });
    EXPECT_EQ(d.outcome, JpegOutcome::kStopped);
    EXPECT_EQ(d.pixels.pixels, nullptr);
  }
}

TEST(JpegBadInputTest, WorkingMemoryIsCappedBeforeItIsAllocated) {
  // A progressive picture keeps all its coefficients: 30000 x 30000 at 4:4:4 would be
  // over 5 GB. The file is padded so that its size does not give it away.
  jpeg_encoder::Options o;
  o.progressive = true;
  o.lumaH = o.lumaV = 1;
  Bytes file = jpeg_encoder::encode(jpeg_encoder::quadrants(16, 16, 3, kRgbQuadrants), 16, 16, o);
  const std::size_t frame = findMarker(file, 0xC2);
  // In the SOF2 header, +5 is the height and +7 the width.
  setBigEndian16(file, frame + 5, 30000);
  setBigEndian16(file, frame + 7, 30000);
  Bytes padding;
  for (int i = 0; i < 8; ++i) {
    // Each block is a COM marker with length FF F0 (65520), which counts its own two bytes plus
    // 0xFFEE (65518) zero bytes. Eight blocks add about 512 KiB right after SOI.
    padding.insert(padding.end(), {0xFF, 0xFE, 0xFF, 0xF0});
    padding.resize(padding.size() + 0xFFEE, 0);
  }
  file.insert(file.begin() + 2, padding.begin(), padding.end());
  const Decoded d = decoded(file, {1440, 1080});
  EXPECT_EQ(d.outcome, JpegOutcome::kTooLarge);
}

TEST(JpegBadInputTest, EverySingleByteCorruptionIsAnOrdinaryResult) {
  // Each byte of a small sound file replaced in turn by a few values: the decode ends
  // decoded (perhaps with warnings) or refused, and its pixels are the picture's size.
  for (bool progressive : {false, true}) {
    const Bytes file = soundFile(progressive);
    int decodedCount = 0;
    for (std::size_t at = 0; at < file.size(); ++at) {
      // Flipping bit 4 gives a third value close to the original byte; values equal to the
      // original are skipped.
      const std::uint8_t flipped = static_cast<std::uint8_t>(file[at] ^ 0x10);
      for (std::uint8_t value : {std::uint8_t{0x00}, std::uint8_t{0xFF}, flipped}) {
        if (value == file[at]) continue;
        Bytes bad = file;
        bad[at] = value;
        // A need of 24 x 16 chooses half scale for this 48 x 32 file.
        const Decoded d = decoded(bad, {24, 16});
        ASSERT_TRUE(acceptable(d.outcome)) << "byte " << at << " = " << int{value};
        if (d.outcome != JpegOutcome::kDecoded) continue;
        ++decodedCount;
        ASSERT_LE(d.pixels.size.width, kJpegMostSide);
        ASSERT_GT(d.pixels.size.width, 0);
      }
    }
    // At least one corrupted file still decodes, so the size checks are actually reached.
    EXPECT_GT(decodedCount, 0);
  }
}

}  // namespace
}  // namespace vistelo
