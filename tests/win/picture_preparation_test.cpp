#include "view/picture_preparation.h"

#include <gtest/gtest.h>

#include <vector>

#include "config/file_io_win.h"
#include "temp_folder.h"
#include "test_pictures.h"
#include "tests/core/jpeg_encoder.h"
#include "view/picture.h"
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
