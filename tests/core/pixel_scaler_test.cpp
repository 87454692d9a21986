/*
 * Tests reducePixels, copyPixels and turnPixels against hand-worked numbers and simple reference
 * models. A small Image holds premultiplied BGRA words and hands out a PixelSource over its own
 * memory. The reduced helper runs reducePixels into a buffer prefilled with a marker value and
 * reports whether the result came out translucent. Reductions are checked at many factors with one
 * colour, against a brute-force area average, with straight alpha, with every input layout and
 * with negative strides for bottom-up rows. Turns are checked against a model that does quarter
 * turns first and a mirror after.
 */
#include "view/pixel_scaler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace vistelo {
namespace {

// Blue goes in the low byte and alpha in the high byte, so bgra(1, 2, 3) is 0xFF030201; alpha
// defaults to opaque.
std::uint32_t bgra(std::uint32_t b, std::uint32_t g, std::uint32_t r, std::uint32_t a = 255) {
  return b | (g << 8) | (r << 16) | (a << 24);
}

// which is 0 for blue, 1 for green, 2 for red and 3 for alpha, matching the packing of bgra.
std::uint32_t channel(std::uint32_t pixel, int which) { return (pixel >> (8 * which)) & 0xFF; }

// A premultiplied BGRA picture as the scaler's source.
struct Image {
  std::int32_t width;
  std::int32_t height;
  std::vector<std::uint32_t> pixels;

  Image(std::int32_t w, std::int32_t h, std::uint32_t fill = 0) : width(w), height(h), pixels(w * h, fill) {}
  // Rows lie one after another, width pixels apart, top row first.
  std::uint32_t& at(std::int32_t x, std::int32_t y) { return pixels[static_cast<std::size_t>(y * width + x)]; }
  // Each pixel is one 32-bit word, so a row is 4 * width bytes; the layout says the colours are
  // already premultiplied.
  PixelSource source() const {
    return {reinterpret_cast<const std::uint8_t*>(pixels.data()), width, height, 4 * width,
            PixelLayout::kBgra32Premultiplied};
  }
};

// The marker fill shows any target pixel the scaler failed to write, and the target stride equals
// its width. A refusal is recorded as a test failure, but the buffer is still returned.
std::vector<std::uint32_t> reduced(const PixelSource& source, std::int32_t width, std::int32_t height,
                                   bool* translucent = nullptr) {
  std::vector<std::uint32_t> out(static_cast<std::size_t>(width * height), 0xDEADBEEF);
  bool seeThrough = false;
  EXPECT_TRUE(reducePixels(source, {out.data(), width, height, width}, seeThrough));
  if (translucent != nullptr) *translucent = seeThrough;
  return out;
}

struct UniformCase {
  std::int32_t sourceWidth, sourceHeight, width, height;
};

class UniformReductionTest : public ::testing::TestWithParam<UniformCase> {};

// translucent starts true so that the check below sees the scaler clear it for an opaque picture.
TEST_P(UniformReductionTest, OneColourStaysExactlyThatColour) {
  // Whatever the factor, the weights of a target pixel add up to one whole pixel.
  const UniformCase& c = GetParam();
  Image image(c.sourceWidth, c.sourceHeight, bgra(12, 200, 255));
  bool translucent = true;
  for (std::uint32_t p : reduced(image.source(), c.width, c.height, &translucent)) ASSERT_EQ(p, bgra(12, 200, 255));
  EXPECT_FALSE(translucent);
}

// The factors run from none (3 x 3 to 3 x 3) and barely any (101 to 100) to 20000 source pixels in
// one target pixel, in either direction.
INSTANTIATE_TEST_SUITE_P(Factors, UniformReductionTest,
                         ::testing::Values(UniformCase{7, 5, 3, 2}, UniformCase{1000, 1, 1, 1},
                                           UniformCase{4000, 3, 1920, 2}, UniformCase{3, 3, 3, 3},
                                           UniformCase{20000, 2, 1, 1}, UniformCase{1, 9999, 1, 7},
                                           UniformCase{101, 103, 100, 1}));

TEST(ReducePixelsTest, AveragesWhatEachTargetPixelCovers) {
  // Three pixels into two: each target pixel covers one and a half source pixels.
  Image image(3, 1);
  image.at(0, 0) = bgra(0, 0, 0);
  image.at(1, 0) = bgra(90, 90, 90);
  image.at(2, 0) = bgra(180, 180, 180);
  const std::vector<std::uint32_t> out = reduced(image.source(), 2, 1);
  EXPECT_EQ(out[0], bgra(30, 30, 30));    // (0 + 90 / 2) / 1.5
  EXPECT_EQ(out[1], bgra(150, 150, 150));  // (90 / 2 + 180) / 1.5
}

// Builds the exact answer by weighting every source pixel with the area it shares with each target
// pixel.
TEST(ReducePixelsTest, MatchesTheExactAreaAverageWithinOneStep) {
  // A fixed seed keeps the picture, and so any failure, the same on every run.
  std::mt19937 random(42);
  Image image(37, 23);
  for (std::uint32_t& p : image.pixels) p = bgra(random() % 256, random() % 256, random() % 256);
  const std::int32_t width = 15;
  const std::int32_t height = 9;
  const std::vector<std::uint32_t> out = reduced(image.source(), width, height);
  // 37 / 15 is about 2.47 source pixels per target pixel across, and 23 / 9 about 2.56 down.
  const double sx = 37.0 / width;
  const double sy = 23.0 / height;
  for (std::int32_t y = 0; y < height; ++y) {
    for (std::int32_t x = 0; x < width; ++x) {
      for (int c = 0; c < 3; ++c) {
        double sum = 0;
        for (std::int32_t v = 0; v < 23; ++v) {
          // The overlap of source row [v, v + 1) with the target row [y * sy, (y + 1) * sy), or
          // zero when they miss; for y = 0 and v = 2 it is 2.56 - 2 = 0.56.
          const double cover_y = std::max(0.0, std::min(v + 1.0, (y + 1) * sy) - std::max<double>(v, y * sy));
          for (std::int32_t u = 0; u < 37; ++u) {
            const double cover_x = std::max(0.0, std::min(u + 1.0, (x + 1) * sx) - std::max<double>(u, x * sx));
            sum += cover_x * cover_y * channel(image.at(u, v), c);
          }
        }
        // The weights of one target pixel add up to sx * sy, so dividing by it gives the mean; one
        // step of slack leaves room for rounding.
        const double exact = sum / (sx * sy);
        ASSERT_LE(std::fabs(exact - channel(out[static_cast<std::size_t>(y * width + x)], c)), 1.0)
            << x << "," << y << " channel " << c;
      }
    }
  }
}

TEST(ReducePixelsTest, StraightAlphaIsPremultipliedBeforeAveraging) {
  // A transparent red pixel beside an opaque white one gives no red fringe.
  std::vector<std::uint8_t> row = {0, 0, 255, 0, 255, 255, 255, 255};  // B G R A, B G R A
  // Two 4-byte pixels make an 8-byte row; kBgra32 is straight, not premultiplied, alpha.
  const PixelSource source{row.data(), 2, 1, 8, PixelLayout::kBgra32};
  bool translucent = false;
  const std::vector<std::uint32_t> out = reduced(source, 1, 1, &translucent);
  // Premultiplied, the red pixel with alpha 0 becomes all zero and white stays 255, so each
  // channel, alpha included, averages 127.5 and comes out as 128.
  EXPECT_EQ(out[0], bgra(128, 128, 128, 128));
  EXPECT_TRUE(translucent);
}

TEST(ReducePixelsTest, ReadsEveryLayoutAndBottomUpRows) {
  // 2 x 2 pictures of the same colours in each layout; rows padded to 8 bytes for 24 bit.
  const std::uint32_t top = bgra(10, 20, 30);
  const std::uint32_t bottom = bgra(50, 60, 70);
  struct LayoutCase {
    PixelLayout layout;
    std::vector<std::uint8_t> bytes;
    std::ptrdiff_t stride;
  };
  // In the kBgrx32 case the fourth bytes vary yet the expected pixels are opaque, so that byte
  // must be ignored.
  const LayoutCase cases[] = {
      {PixelLayout::kBgr24, {10, 20, 30, 10, 20, 30, 0, 0, 50, 60, 70, 50, 60, 70, 0, 0}, 8},
      {PixelLayout::kBgrx32, {10, 20, 30, 0, 10, 20, 30, 9, 50, 60, 70, 1, 50, 60, 70, 0}, 8},
      {PixelLayout::kBgra32, {10, 20, 30, 255, 10, 20, 30, 255, 50, 60, 70, 255, 50, 60, 70, 255}, 8},
  };
  for (const LayoutCase& c : cases) {
    const PixelSource down{c.bytes.data(), 2, 2, c.stride, c.layout};
    std::vector<std::uint32_t> out(4);
    bool translucent = true;
    // copyPixels only copies at the same size; the target is 2 x 2 with a stride of 2 pixels.
    ASSERT_TRUE(copyPixels(down, {out.data(), 2, 2, 2}, translucent));
    EXPECT_EQ(out, (std::vector<std::uint32_t>{top, top, bottom, bottom}));
    EXPECT_FALSE(translucent);
    // The same memory read as bottom-up rows: the last row in memory is the top one.
    const PixelSource up{c.bytes.data() + c.stride, 2, 2, -c.stride, c.layout};
    // Each row holds two equal pixels, so halving the width keeps the colours and shows the row
    // order.
    EXPECT_EQ(reduced(up, 1, 2), (std::vector<std::uint32_t>{bottom, top}));
  }
}

// A refused call must leave every target pixel alone, which the loop at the end checks.
TEST(ReducePixelsTest, RefusesSizesOutOfRange) {
  Image image(4, 4, bgra(1, 2, 3));
  std::vector<std::uint32_t> out(25, 7);
  bool translucent = false;
  EXPECT_FALSE(reducePixels(image.source(), {out.data(), 5, 4, 5}, translucent));  // an enlargement
  EXPECT_FALSE(reducePixels(image.source(), {out.data(), 0, 4, 4}, translucent));
  EXPECT_FALSE(reducePixels(image.source(), {out.data(), 2, 2, 1}, translucent));  // stride under width
  // A 4 x 4 source and a 2 x 2 target.
  EXPECT_FALSE(copyPixels(image.source(), {out.data(), 2, 2, 2}, translucent));    // not the same size
  for (std::uint32_t p : out) EXPECT_EQ(p, 7u);
}

// The turn as two plain steps: a clockwise quarter turn `quarters` times, then a mirror.
Image turnedModel(const Image& image, RotateFlip operation) {
  Image current = image;
  // The low two bits of the operation give the number of quarter turns, and the bit of value 4
  // adds the mirror.
  for (int q = 0; q < (static_cast<int>(operation) & 3); ++q) {
    Image next(current.height, current.width);
    for (std::int32_t y = 0; y < current.height; ++y)
      for (std::int32_t x = 0; x < current.width; ++x) next.at(current.height - 1 - y, x) = current.at(x, y);
    current = next;
  }
  if (static_cast<int>(operation) & 4) {
    Image next(current.width, current.height);
    for (std::int32_t y = 0; y < current.height; ++y)
      for (std::int32_t x = 0; x < current.width; ++x) next.at(current.width - 1 - x, y) = current.at(x, y);
    current = next;
  }
  return current;
}

TEST(TurnPixelsTest, EveryOperationMatchesTurnThenMirror) {
  Image image(3, 2);
  // Six distinct values, so any misplaced pixel changes the comparison.
  for (std::uint32_t i = 0; i < 6; ++i) image.pixels[i] = i + 1;
  // Covers all eight operations, 0 to 7.
  for (int op = 0; op < 8; ++op) {
    const auto operation = static_cast<RotateFlip>(op);
    const Image expected = turnedModel(image, operation);
    std::vector<std::uint32_t> turned(6);
    turnPixels(image.pixels.data(), 3, 2, operation, turned.data());
    EXPECT_EQ(turned, expected.pixels) << "operation " << op;
  }
  // A clockwise quarter turn puts the bottom-left pixel at the top left.
  std::vector<std::uint32_t> quarter(6);
  turnPixels(image.pixels.data(), 3, 2, RotateFlip::Rotate90FlipNone, quarter.data());
  // The 2 x 3 result reads 4 1 / 5 2 / 6 3: the old left column, bottom first, becomes the top
  // row.
  EXPECT_EQ(quarter, (std::vector<std::uint32_t>{4, 1, 5, 2, 6, 3}));
}

}  // namespace
}  // namespace vistelo
