#include "view/picture_preparation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "config/file_io_win.h"
#include "temp_folder.h"
#include "test_pictures.h"
#include "tests/core/jpeg_encoder.h"
#include "view/imaging_library.h"
#include "view/picture_worker.h"

namespace {

using vistelo::Bytes;

using test_pictures::bmp;

vistelo::PrepareJob jobFor(const std::wstring& path, std::int32_t interpolation = 0) {
  vistelo::PrepareJob job;
  job.id = 1;
  job.path = path;
  job.forShow = true;
  job.rule.view.client = {100, 100};
  job.rule.view.modes = {true, true, false};
  job.rule.aspectArea = {1024, 768};
  job.rule.interpolation = interpolation;
  return job;
}

const std::function<bool()> kNeverStop = [] { return false; };

std::uint32_t rgbAt(const PreparedPicture& picture, int x, int y) {
  return picture.pixels()[static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width()) + x] & 0xFFFFFF;
}

class PreparationTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(startImaging(token_)); }
  static void TearDownTestSuite() { stopImaging(token_); }
  static ULONG_PTR token_;
};

ULONG_PTR PreparationTest::token_ = 0;

TEST_F(PreparationTest, FitsTheViewAndKeepsTheColourAtEveryQuality) {
  TempFolder folder;
  const std::wstring path = folder.file(L"wide.bmp");
  ASSERT_TRUE(writeFileSafely(path, bmp(400, 200, 0x2080C0)));
  for (std::int32_t quality : {0, 2, 7}) {
    std::unique_ptr<PreparedPicture> picture = preparePicture(jobFor(path, quality), kNeverStop);
    ASSERT_NE(picture, nullptr) << quality;
    EXPECT_EQ(picture->width(), 100);
    EXPECT_EQ(picture->height(), 50);
    EXPECT_EQ(picture->facts.decoded, (vistelo::Size32{400, 200}));
    EXPECT_EQ(picture->facts.bitsPerPixel, 24);
    EXPECT_FALSE(picture->facts.translucent) << quality;
    EXPECT_EQ(rgbAt(*picture, 50, 25), 0x2080C0u) << quality;
    EXPECT_EQ(picture->pixels()[0] >> 24, 255u);
  }
}

TEST_F(PreparationTest, APreparedPictureHoldsNothingOfItsFile) {
  // Moving, renaming and recycling the file shown must work while its picture is up.
  TempFolder folder;
  const std::wstring path = folder.file(L"shown.bmp");
  ASSERT_TRUE(writeFileSafely(path, bmp(64, 48, 0xFF0000)));
  std::unique_ptr<PreparedPicture> picture = preparePicture(jobFor(path), kNeverStop);
  ASSERT_NE(picture, nullptr);
  const std::wstring renamed = folder.file(L"renamed.bmp");
  EXPECT_TRUE(MoveFileW(path.c_str(), renamed.c_str()));
  EXPECT_TRUE(DeleteFileW(renamed.c_str()));
  EXPECT_EQ(rgbAt(*picture, 10, 10), 0xFF0000u);
}

TEST_F(PreparationTest, AReplacedFileHasANewStampAndShowsItsNewContent) {
  TempFolder folder;
  const std::wstring path = folder.file(L"changing.bmp");
  ASSERT_TRUE(writeFileSafely(path, bmp(64, 48, 0xFF0000)));
  std::unique_ptr<PreparedPicture> before = preparePicture(jobFor(path), kNeverStop);
  ASSERT_NE(before, nullptr);
  ASSERT_TRUE(writeFileSafely(path, bmp(66, 48, 0x0000FF)));
  FileStamp now;
  ASSERT_TRUE(stampOf(path, now));
  EXPECT_FALSE(now == before->facts.stamp);
  std::unique_ptr<PreparedPicture> after = preparePicture(jobFor(path), kNeverStop);
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(rgbAt(*after, 10, 10), 0x0000FFu);
  EXPECT_TRUE(after->facts.stamp == now);
}

TEST_F(PreparationTest, WhatDoesNotLoadGivesNoPicture) {
  TempFolder folder;
  const std::wstring empty = folder.file(L"empty.jpg");
  const std::wstring garbage = folder.file(L"garbage.png");
  const std::wstring metafile = folder.file(L"record of size 0.jpg");  // checked by content
  ASSERT_TRUE(writeFileSafely(empty, {}));
  ASSERT_TRUE(writeFileSafely(garbage, Bytes(300, 0x5A)));
  ASSERT_TRUE(writeFileSafely(metafile, test_pictures::emfWithRecordOfSize0()));
  // Starts as a JPEG: refused by libjpeg-turbo, then by the imaging library.
  const std::wstring brokenJpeg = folder.file(L"broken.jpg");
  Bytes broken{0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x11};
  broken.resize(400, 0x77);
  ASSERT_TRUE(writeFileSafely(brokenJpeg, broken));
  for (const std::wstring& path : {empty, garbage, metafile, brokenJpeg, folder.file(L"missing.bmp")})
    EXPECT_EQ(preparePicture(jobFor(path), kNeverStop), nullptr);
  // A job asked to stop gives up.
  const std::wstring good = folder.file(L"good.bmp");
  ASSERT_TRUE(writeFileSafely(good, bmp(8, 8, 0x00FF00)));
  EXPECT_EQ(preparePicture(jobFor(good), [] { return true; }), nullptr);
}

TEST_F(PreparationTest, BrokenBitmapsGiveNoPicture) {
  TempFolder folder;
  Bytes truncated = bmp(64, 64);
  truncated.resize(60);
  Bytes headerOnly = bmp(8, 8);
  headerOnly.resize(54);
  // Headers that promise far more pixels than the file holds or memory allows.
  auto withSize = [](Bytes b, std::uint32_t width, std::uint32_t height) {
    for (int i = 0; i < 4; ++i) {
      b[18 + i] = static_cast<std::uint8_t>(width >> (8 * i));
      b[22 + i] = static_cast<std::uint8_t>(height >> (8 * i));
    }
    return b;
  };
  const struct {
    const wchar_t* name;
    Bytes bytes;
  } cases[] = {{L"header only.bmp", headerOnly},
               {L"truncated.bmp", truncated},
               {L"huge.bmp", withSize(bmp(8, 8), 40000, 40000)},
               {L"huge top-down.bmp", withSize(bmp(8, 8), 30000, static_cast<std::uint32_t>(-30000))},
               {L"no width.bmp", withSize(bmp(8, 8), 0, 8)}};
  for (const auto& c : cases) {
    const std::wstring path = folder.file(c.name);
    ASSERT_TRUE(writeFileSafely(path, c.bytes));
    EXPECT_EQ(preparePicture(jobFor(path), kNeverStop), nullptr) << c.name;
  }
}

// The prepared pixels (premultiplied) over white.
std::uint32_t overWhite(std::uint32_t pixel) {
  const std::uint32_t clear = 255 - (pixel >> 24);
  std::uint32_t rgb = 0;
  for (int shift = 0; shift < 24; shift += 8)
    rgb |= std::min<std::uint32_t>(((pixel >> shift) & 0xFF) + clear, 255) << shift;
  return rgb;
}

TEST_F(PreparationTest, MetafilesAreWalkedBeforeTheyAreDecoded) {
  using test_pictures::put32;
  // An ordinary record whose size field says 0: the imaging library recursed on it until
  // the stack ran out, when painting.
  Bytes sizeZero;
  for (const std::uint32_t v : {0x46u, 0u, 0u, 0u, 0u, 0u, 0u, 0u}) put32(sizeZero, v);
  Bytes noHandleSlot = test_pictures::emf({}, 0);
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
    std::uint32_t pixel;  // at the middle, over white
  } cases[] = {
      {L"size 0.emf", test_pictures::emf(sizeZero, 1), false, 0},
      {L"size 0.jpg", test_pictures::emf(sizeZero, 1), false, 0},  // the library goes by content, not by name
      {L"no handle slot.emf", noHandleSlot, false, 0},
      {L"bad.wmf", wmf, false, 0},
      {L"far brush.emf", test_pictures::emf(farBrush, 3), false, 0},
      {L"huge polyline.emf", test_pictures::emf(hugePolyline, 1), false, 0},
      {L"sound.emf", test_pictures::emf({}, 0), true, 0xFFFFFF},
      {L"black.jpg", test_pictures::emf(black, 2), true, 0},
      {L"red.emf", test_pictures::emf(red, 4, 2), true, 0xFF0000},
  };
  TempFolder folder;
  for (const auto& c : cases) {
    const std::wstring path = folder.file(c.name);
    ASSERT_TRUE(writeFileSafely(path, c.bytes));
    std::unique_ptr<PreparedPicture> picture = preparePicture(jobFor(path), kNeverStop);
    ASSERT_EQ(picture != nullptr, c.loads) << c.name;
    if (picture == nullptr) continue;
    EXPECT_EQ(picture->facts.decoded, (vistelo::Size32{10, 10})) << c.name;
    EXPECT_EQ(overWhite(picture->pixels()[5 * picture->width() + 5]), c.pixel) << c.name;
  }
}

TEST_F(PreparationTest, TheUsersQuarterTurnStandsThePictureUp) {
  TempFolder folder;
  const std::wstring path = folder.file(L"turned.bmp");
  ASSERT_TRUE(writeFileSafely(path, bmp(400, 200, 0x123456)));
  vistelo::PrepareJob job = jobFor(path);
  job.rule.userTurn = vistelo::RotateFlip::Rotate90FlipNone;
  std::unique_ptr<PreparedPicture> picture = preparePicture(job, kNeverStop);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->facts.turned, (vistelo::Size32{200, 400}));
  EXPECT_EQ(picture->width(), 50);
  EXPECT_EQ(picture->height(), 100);
}

TEST_F(PreparationTest, TheWorkerHandsResultsBackAndDropsCancelledJobs) {
  TempFolder folder;
  const std::wstring path = folder.file(L"worker.bmp");
  ASSERT_TRUE(writeFileSafely(path, bmp(32, 32, 0x808080)));
  HWND window = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  {
    PictureWorker worker(window);
    vistelo::PrepareJob wanted = jobFor(path);
    wanted.id = 7;
    vistelo::PrepareJob dropped = jobFor(folder.file(L"missing.bmp"));
    dropped.id = 8;
    dropped.forShow = false;
    worker.cancel({8});
    worker.submit(dropped);
    worker.submit(wanted);
    MSG message;
    PreparedResult result;
    bool got = false;
    for (int i = 0; i < 200 && !got; ++i) {
      if (PeekMessageW(&message, window, WM_PICTURE_READY, WM_PICTURE_READY, PM_REMOVE)) got = worker.takeResult(result);
      if (!got) Sleep(10);
    }
    ASSERT_TRUE(got);
    EXPECT_EQ(result.job, 7u);
    ASSERT_NE(result.picture, nullptr);
    Sleep(50);
    EXPECT_FALSE(worker.takeResult(result));  // nothing came of the cancelled job
    EXPECT_TRUE(worker.stop(2000));
  }
  DestroyWindow(window);
}

// A picture prepared ahead and then awaited does not wait behind another prepared ahead:
// the worker prepares one ahead at a time, and the awaited one is moved to the front.
TEST_F(PreparationTest, AnAwaitedJobPreparedAheadGoesBeforeTheOneAheadOfIt) {
  TempFolder folder;
  const std::wstring large = folder.file(L"large.bmp");
  const std::wstring small = folder.file(L"small.bmp");
  ASSERT_TRUE(writeFileSafely(large, bmp(5000, 4000, 0x406080)));
  ASSERT_TRUE(writeFileSafely(small, bmp(16, 16, 0x804020)));
  HWND window = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  {
    PictureWorker worker(window);
    vistelo::PrepareJob ahead = jobFor(large);
    ahead.id = 21;
    ahead.forShow = false;
    vistelo::PrepareJob stepped = jobFor(small);
    stepped.id = 22;
    stepped.forShow = false;
    worker.submit(ahead);
    worker.submit(stepped);
    Sleep(20);  // the large one is under way
    worker.promote(22);
    std::vector<std::uint32_t> order;
    MSG message;
    PreparedResult result;
    for (int i = 0; i < 1000 && order.size() < 2; ++i) {
      PeekMessageW(&message, window, WM_PICTURE_READY, WM_PICTURE_READY, PM_REMOVE);
      while (worker.takeResult(result)) order.push_back(result.job);
      if (order.size() < 2) Sleep(10);
    }
    EXPECT_EQ(order, (std::vector<std::uint32_t>{22, 21}));
    EXPECT_TRUE(worker.stop(5000));
  }
  DestroyWindow(window);
}

// An APP1 Exif segment whose IFD0 holds the orientation, put in after SOI.
Bytes withOrientation(const Bytes& jpeg, std::uint8_t orientation) {
  const Bytes exif = {0xFF, 0xE1, 0x00, 0x22, 'E', 'x', 'i', 'f', 0, 0, 'I', 'I', 0x2A, 0, 8, 0, 0, 0, 1, 0,
                      0x12, 0x01, 3, 0, 1, 0, 0, 0, orientation, 0, 0, 0, 0, 0, 0, 0};
  Bytes out = jpeg;
  out.insert(out.begin() + 2, exif.begin(), exif.end());
  return out;
}

TEST_F(PreparationTest, ATwelveMegapixelJpegStandsUprightInItsColours) {
  // Upright: red, green / blue, yellow. Stored a quarter turn to the left with EXIF
  // orientation 6, as a camera held upright writes it: green, yellow / red, blue.
  const std::uint8_t stored[4][4] = {{0, 255, 0, 0}, {255, 255, 0, 0}, {255, 0, 0, 0}, {0, 0, 255, 0}};
  jpeg_encoder::Options options;
  options.quality = 75;
  TempFolder folder;
  const std::wstring path = folder.file(L"camera.jpg");
  ASSERT_TRUE(writeFileSafely(
      path, withOrientation(jpeg_encoder::encode(jpeg_encoder::quadrants(3000, 4000, 3, stored), 3000, 4000, options), 6)));
  vistelo::PrepareJob job = jobFor(path);
  job.rule.view.client = {400, 400};
  std::unique_ptr<PreparedPicture> picture = preparePicture(job, kNeverStop);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->facts.decoded, (vistelo::Size32{3000, 4000}));
  EXPECT_EQ(picture->facts.turned, (vistelo::Size32{4000, 3000}));
  EXPECT_EQ(picture->facts.orientation, 6);
  EXPECT_EQ(picture->facts.bitsPerPixel, 24);
  ASSERT_EQ(picture->width(), 400);
  ASSERT_EQ(picture->height(), 300);
  const std::uint32_t upright[4] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00};
  const int at[4][2] = {{100, 75}, {300, 75}, {100, 225}, {300, 225}};
  for (int q = 0; q < 4; ++q) {
    const std::uint32_t got = rgbAt(*picture, at[q][0], at[q][1]);
    for (int shift = 0; shift < 24; shift += 8)
      EXPECT_NEAR(static_cast<int>((got >> shift) & 0xFF), static_cast<int>((upright[q] >> shift) & 0xFF), 12)
          << "quadrant " << q;
  }
}

TEST_F(PreparationTest, AJpegAt100PercentKeepsItsOnePixelDetail) {
  // One-pixel columns, black and white: whole at 100 %, grey when the view halves it.
  std::vector<std::uint8_t> stripes(256 * 64);
  for (std::size_t i = 0; i < stripes.size(); ++i) stripes[i] = i % 2 ? 255 : 0;
  jpeg_encoder::Options options;
  options.input = jpeg_encoder::Samples::kGrey;
  options.stored = jpeg_encoder::Stored::kGrey;
  options.lumaH = options.lumaV = 1;
  TempFolder folder;
  const std::wstring path = folder.file(L"stripes.jpg");
  ASSERT_TRUE(writeFileSafely(path, jpeg_encoder::encode(stripes, 256, 64, options)));
  vistelo::PrepareJob job = jobFor(path);
  job.rule.view.client = {1000, 1000};
  job.rule.view.zoom = 100;
  std::unique_ptr<PreparedPicture> whole = preparePicture(job, kNeverStop);
  ASSERT_NE(whole, nullptr);
  ASSERT_EQ(whole->width(), 256);
  EXPECT_LT(rgbAt(*whole, 100, 30) & 0xFF, 40u);
  EXPECT_GT(rgbAt(*whole, 101, 30) & 0xFF, 215u);
  job.rule.view.zoom = 50;
  std::unique_ptr<PreparedPicture> half = preparePicture(job, kNeverStop);
  ASSERT_NE(half, nullptr);
  ASSERT_EQ(half->width(), 128);
  EXPECT_NEAR(static_cast<int>(rgbAt(*half, 50, 15) & 0xFF), 128, 30);
}

}  // namespace
