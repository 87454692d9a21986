#include "view/picture.h"

#include <gtest/gtest.h>

#include "config/file_io_win.h"
#include "temp_folder.h"
#include "test_pictures.h"

namespace {

using vistelo::Bytes;

class PictureTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(startImaging(token_)); }
  static void TearDownTestSuite() { stopImaging(token_); }

  static Bytes bmp(int width, int height) { return test_pictures::bmp(width, height); }
  static void put32(Bytes& b, std::uint32_t v) { test_pictures::put32(b, v); }
  static Bytes emf(const Bytes& records, std::uint32_t count, std::uint32_t handles = 1) {
    return test_pictures::emf(records, count, handles);
  }

  // Draws the picture at 20x20 into a white 32-bit bitmap; returns the pixel at (x, y).
  static std::uint32_t drawnPixel(const Picture& picture, int x, int y) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = 20;
    info.bmiHeader.biHeight = -20;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(dc, bitmap);
    PatBlt(dc, 0, 0, 20, 20, WHITENESS);
    picture.drawScaled(dc, 20, 20);
    GdiFlush();
    const std::uint32_t pixel = static_cast<const std::uint32_t*>(bits)[y * 20 + x] & 0xFFFFFF;
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return pixel;
  }

  std::wstring write(const wchar_t* name, const Bytes& bytes) {
    const std::wstring path = folder_.file(name);
    EXPECT_TRUE(writeFileSafely(path, bytes));
    return path;
  }

  TempFolder folder_;
  static inline ULONG_PTR token_ = 0;
};

TEST_F(PictureTest, LoadsMeasuresAndTurns) {
  Picture picture;
  ASSERT_TRUE(picture.loadFromFile(write(L"a.bmp", bmp(4, 2)).c_str()));
  EXPECT_EQ(picture.width(), 4);
  EXPECT_EQ(picture.height(), 2);
  EXPECT_EQ(picture.bitsPerPixel(), 24);
  EXPECT_EQ(picture.orientation, 1);
  picture.rotateFlip(1);  // a quarter turn
  EXPECT_EQ(picture.width(), 2);
  EXPECT_EQ(picture.height(), 4);
  picture.release();
  EXPECT_FALSE(picture.hasImage());
  EXPECT_EQ(picture.width(), 0);
}

TEST_F(PictureTest, BadFilesLeaveThePictureEmpty) {
  Bytes truncated = bmp(64, 64);
  truncated.resize(60);
  Bytes headerOnly = bmp(8, 8);
  headerOnly.resize(54);
  const Bytes garbage(300, 0x5A);
  // Headers that promise far more pixels than the file holds or memory allows.
  auto withSize = [](Bytes b, std::uint32_t width, std::uint32_t height) {
    for (int i = 0; i < 4; ++i) {
      b[18 + i] = static_cast<std::uint8_t>(width >> (8 * i));
      b[22 + i] = static_cast<std::uint8_t>(height >> (8 * i));
    }
    return b;
  };
  const Bytes huge = withSize(bmp(8, 8), 40000, 40000);
  const Bytes hugeTopDown = withSize(bmp(8, 8), 30000, static_cast<std::uint32_t>(-30000));
  const Bytes noWidth = withSize(bmp(8, 8), 0, 8);
  const struct {
    const wchar_t* name;
    Bytes bytes;
  } cases[] = {{L"zero.jpg", {}}, {L"garbage.jpg", garbage}, {L"header only.bmp", headerOnly},
               {L"truncated.bmp", truncated},
               {L"huge.bmp", huge}, {L"huge top-down.bmp", hugeTopDown}, {L"no width.bmp", noWidth}};
  for (const auto& c : cases) {
    Picture picture;
    ASSERT_TRUE(picture.loadFromFile(write(L"good.bmp", bmp(2, 2)).c_str()));
    EXPECT_FALSE(picture.loadFromFile(write(c.name, c.bytes).c_str())) << c.name;
    EXPECT_FALSE(picture.hasImage()) << c.name;
  }
  Picture picture;
  EXPECT_FALSE(picture.loadFromFile(folder_.file(L"missing.png").c_str()));
}

TEST_F(PictureTest, MetafilesAreWalkedBeforeTheyAreDecoded) {
  // An ordinary record whose size field says 0: the imaging library recursed on it until
  // the stack ran out, when painting.
  Bytes sizeZero;
  for (const std::uint32_t v : {0x46u, 0u, 0u, 0u, 0u, 0u, 0u, 0u}) put32(sizeZero, v);
  Bytes noHandleSlot = emf({}, 0);
  noHandleSlot[56] = 0;
  // A placeable WMF whose only record has size 0, with no end record.
  Bytes wmf{0xD7, 0xCD, 0xC6, 0x9A};
  wmf.resize(22, 0);
  const Bytes rest{1, 0, 9, 0, 0, 3, 13, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 1, 1, 0};
  wmf.insert(wmf.end(), rest.begin(), rest.end());
  // The black stock brush selected, then a rectangle over the whole frame.
  Bytes black;
  for (const std::uint32_t v : {37u, 12u, 0x80000004u, 43u, 24u, 0u, 0u, 10u, 10u}) put32(black, v);
  // Records the imaging library plays as they say, overrunning its handle table or the
  // record while painting: a brush created in a slot far beyond the table's one slot,
  // then selected; a polyline of 0x40000000 points, which are 8 bytes each.
  Bytes farBrush;
  for (const std::uint32_t v : {39u, 24u, 0x100000u, 0u, 0u, 0u, 37u, 12u, 0x100000u, 43u, 24u, 0u, 0u, 10u, 10u})
    put32(farBrush, v);
  Bytes hugePolyline;
  for (const std::uint32_t v : {4u, 44u, 0u, 0u, 9u, 9u, 0x40000000u, 0u, 0u, 9u, 9u}) put32(hugePolyline, v);
  // A red solid brush created in slot 1 of two and selected, a rectangle over the whole
  // frame, and a short polyline along its top.
  Bytes red;
  for (const std::uint32_t v : {39u, 24u, 1u, 0u, 0x0000FFu, 0u, 37u, 12u, 1u, 43u, 24u, 0u, 0u, 10u, 10u, 4u, 44u, 0u,
                                0u, 9u, 0u, 2u, 0u, 0u, 9u, 0u})
    put32(red, v);
  const struct {
    const wchar_t* name;
    Bytes bytes;
    bool loads;
    std::uint32_t pixel;  // at the middle
  } cases[] = {
      {L"size 0.emf", emf(sizeZero, 1), false, 0xFFFFFF},
      {L"size 0.jpg", emf(sizeZero, 1), false, 0xFFFFFF},  // the library goes by content, not by name
      {L"no handle slot.emf", noHandleSlot, false, 0xFFFFFF},
      {L"bad.wmf", wmf, false, 0xFFFFFF},
      {L"far brush.emf", emf(farBrush, 3), false, 0xFFFFFF},
      {L"huge polyline.emf", emf(hugePolyline, 1), false, 0xFFFFFF},
      {L"sound.emf", emf({}, 0), true, 0xFFFFFF},
      {L"black.jpg", emf(black, 2), true, 0},
      {L"red.emf", emf(red, 4, 2), true, 0xFF0000},
  };
  for (const auto& c : cases) {
    Picture picture;
    EXPECT_EQ(picture.loadFromFile(write(c.name, c.bytes).c_str()), c.loads) << c.name;
    EXPECT_EQ(picture.hasImage(), c.loads) << c.name;
    EXPECT_EQ(drawnPixel(picture, 10, 10), c.pixel) << c.name;
  }
  Picture picture;
  ASSERT_TRUE(picture.loadFromFile(folder_.file(L"black.jpg").c_str()));
  EXPECT_EQ(picture.width(), 10);
  EXPECT_EQ(picture.height(), 10);
}

TEST_F(PictureTest, SavesJpegAtTheRequestedSizeReplacingTheOldFile) {
  Picture picture;
  ASSERT_TRUE(picture.loadFromFile(write(L"a.bmp", bmp(40, 30)).c_str()));
  const std::wstring out = write(L"out.jpg", Bytes(10, 1));
  EXPECT_EQ(picture.saveScaled(out.c_str(), 1, 20, 15), 0);
  Picture saved;
  ASSERT_TRUE(saved.loadFromFile(out.c_str()));
  EXPECT_EQ(saved.width(), 20);
  EXPECT_EQ(saved.height(), 15);
  EXPECT_EQ(folder_.names(), (std::set<std::wstring>{L"a.bmp", L"out.jpg"}));  // no temporary file left
}

TEST_F(PictureTest, FailedSaveReportsFailureAndWritesNothing) {
  Picture empty;
  EXPECT_NE(empty.saveScaled(folder_.file(L"x.jpg").c_str(), 1, 10, 10), 0);
  Picture picture;
  ASSERT_TRUE(picture.loadFromFile(write(L"a.bmp", bmp(4, 4)).c_str()));
  EXPECT_NE(picture.saveScaled(folder_.file(L"no such folder\\x.bmp").c_str(), 0, 4, 4), 0);
  EXPECT_NE(picture.saveScaled(folder_.file(L"x.bmp").c_str(), 0, 0, 4), 0);
  EXPECT_EQ(GetFileAttributesW(folder_.file(L"x.bmp").c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(PictureTest, OrientationComesFromTheFilesExifBlock) {
  Picture picture;
  ASSERT_TRUE(picture.loadFromFile(write(L"a.bmp", bmp(6, 4)).c_str()));
  const std::wstring plain = folder_.file(L"plain.jpg");
  ASSERT_EQ(picture.saveScaled(plain.c_str(), 1, 6, 4), 0);
  Bytes jpeg;
  ASSERT_TRUE(readWholeFile(plain, jpeg, 1 << 20));
  // APP1 "Exif", little-endian TIFF header, one IFD0 entry: orientation (0x0112) = 6.
  const Bytes app1 = {0xFF, 0xE1, 0x00, 0x22, 'E', 'x', 'i', 'f', 0, 0, 'I', 'I', 0x2A, 0, 8, 0, 0, 0,
                      1, 0, 0x12, 0x01, 3, 0, 1, 0, 0, 0, 6, 0, 0, 0, 0, 0, 0, 0};
  jpeg.insert(jpeg.begin() + 2, app1.begin(), app1.end());
  Picture turned;
  ASSERT_TRUE(turned.loadFromFile(write(L"six.jpg", jpeg).c_str()));
  EXPECT_EQ(turned.orientation, 6);
}

}  // namespace
