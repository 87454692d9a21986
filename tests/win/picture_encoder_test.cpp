// Pixels encoded as the bytes of a JPEG or BMP file (Save As, the wallpaper): the size
// asked for, the picture's colour, and no bytes for what cannot be encoded.
#include "view/picture_encoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "config/file_io_win.h"
#include "temp_folder.h"
#include "view/imaging_library.h"
#include "view/picture_preparation.h"

namespace {

using vistelo::Bytes;

class PictureEncoderTest : public ::testing::Test {
 protected:
  // Starts the imaging library once for the whole suite; the token it fills in is kept in token_
  // and handed back to stopImaging when the suite ends.
  static void SetUpTestSuite() { ASSERT_TRUE(startImaging(token_)); }
  static void TearDownTestSuite() { stopImaging(token_); }
  static inline ULONG_PTR token_ = 0;
};

TEST_F(PictureEncoderTest, WritesAFileOfTheSizeAndColourGiven) {
  const struct {
    const wchar_t* mimeType;
    const wchar_t* name;
    Bytes start;
  } cases[] = {{L"image/jpeg", L"out.jpg", {0xFF, 0xD8, 0xFF}}, {L"image/bmp", L"out.bmp", {'B', 'M'}}};
  // The picture is 40x30 pixels, all set to 0xFF2080C0: the alpha byte is FF, so every pixel is
  // opaque, and the colour is 0x2080C0.
  const std::vector<std::uint32_t> pixels(40 * 30, 0xFF2080C0);
  TempFolder folder;
  for (const auto& c : cases) {
    Bytes bytes;
    ASSERT_TRUE(encodePixels(pixels.data(), 40, 30, c.mimeType, bytes)) << c.name;
    ASSERT_GE(bytes.size(), c.start.size());
    EXPECT_TRUE(std::equal(c.start.begin(), c.start.end(), bytes.begin())) << c.name;
    const std::wstring path = folder.file(c.name);
    ASSERT_TRUE(writeFileSafely(path, bytes));
    vistelo::PrepareJob job;
    job.id = 1;
    job.path = path;
    job.forShow = true;
    // The written file is read back through preparePicture with a 1000x1000 view, which is far
    // larger than the 40x30 picture.
    job.rule.view.client = {1000, 1000};
    job.rule.view.modes = {true, true, false};
    std::unique_ptr<PreparedPicture> written = preparePicture(job, [] { return false; });
    ASSERT_NE(written, nullptr) << c.name;
    EXPECT_EQ(written->facts.decoded, (vistelo::Size32{40, 30})) << c.name;
    // Index 15 * 40 + 20 = 620 is row 15, column 20 of the 40-pixel-wide rows, the middle of the
    // picture.
    const std::uint32_t middle = written->pixels()[15 * 40 + 20];
    // Checks blue, green and red one byte at a time, allowing a difference of 4 because JPEG is
    // lossy; at shift 8, for example, the green byte must be within 4 of 0x80.
    for (int shift = 0; shift < 24; shift += 8)
      EXPECT_NEAR(static_cast<int>((middle >> shift) & 0xFF), static_cast<int>((0x2080C0u >> shift) & 0xFF), 4)
          << c.name;
  }
}

TEST_F(PictureEncoderTest, NothingToEncodeOrNoEncoderGivesNoBytes) {
  const std::vector<std::uint32_t> pixels(16, 0xFF000000);
  const struct {
    const char* name;
    const std::uint32_t* pixels;
    int width;
    int height;
    const wchar_t* mimeType;
  } cases[] = {
      {"no pixels", nullptr, 4, 4, L"image/jpeg"},
      {"no width", pixels.data(), 0, 4, L"image/jpeg"},
      {"no height", pixels.data(), 4, 0, L"image/bmp"},
      {"no such encoder", pixels.data(), 4, 4, L"image/x-none"},
  };
  for (const auto& c : cases) {
    Bytes bytes;
    EXPECT_FALSE(encodePixels(c.pixels, c.width, c.height, c.mimeType, bytes)) << c.name;
  }
}

}  // namespace
