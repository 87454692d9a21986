/*
 * Checks makeThumbnail and ThumbnailWorker on pictures written into a TempFolder. It covers
 * fitting into a square cell with aspect and colour kept, EXIF orientation on JPEGs, inputs that
 * must give no pixels, shortcuts shown as their target, the stop callback, the file's access time,
 * and cancellation by job id. requestFor gives each request id 1, a 100-pixel cell and a white
 * background, and tests change id and item where they need several. The suite fixture starts the
 * imaging library once before all tests and stops it after the last.
 */
#include "catalog/thumbnail_maker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "catalog/thumbnail_worker.h"
#include "config/file_io_win.h"
#include "exhibit/shell_link.h"
#include "temp_folder.h"
#include "test_pictures.h"
#include "tests/core/jpeg_encoder.h"
#include "view/imaging_library.h"
#include "view/picture_encoder.h"

namespace {

using test_pictures::bmp;
using vistelo::Bytes;

// Passed as the stop callback where a test wants the thumbnail made to the end.
const std::function<bool()> kNeverStop = [] { return false; };

ThumbnailRequest requestFor(const std::wstring& path, std::uint32_t cell = 100) {
  ThumbnailRequest request;
  request.id = 1;
  request.key.path = path;
  request.key.cell = cell;
  request.background = 0xFFFFFF;
  return request;
}

std::wstring writeFile(const TempFolder& folder, const wchar_t* name, const Bytes& bytes) {
  const std::wstring path = folder.file(name);
  EXPECT_TRUE(writeFileSafely(path, bytes));
  return path;
}

// The pixels hold only the fit's area, row after row, so a row is fit.width long, not the cell's
// side.
std::uint32_t pixelAt(const vistelo::Thumbnail& thumbnail, std::uint32_t x, std::uint32_t y) {
  return thumbnail.pixels[static_cast<std::size_t>(y) * thumbnail.fit.width + x];
}

class ThumbnailMakerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(startImaging(token_)); }
  static void TearDownTestSuite() { stopImaging(token_); }
  static ULONG_PTR token_;
};

ULONG_PTR ThumbnailMakerTest::token_ = 0;

TEST_F(ThumbnailMakerTest, FitsTheCellAndKeepsTheColour) {
  TempFolder folder;
  struct Case {
    const wchar_t* name;
    int width;
    int height;
    vistelo::ThumbFit fit;
  };
  // Worked numbers for the 100 cell: 400 by 200 scales to 100 by 50, placed 25 down; 100 by 300
  // gives 33 by 100 at (100 - 33) / 2 = 33 across; 10 by 6 is not enlarged and sits at 45, 47.
  const Case cases[] = {
      {L"wide.bmp", 400, 200, {0, 25, 100, 50}},
      {L"tall.bmp", 100, 300, {33, 0, 33, 100}},
      {L"small.bmp", 10, 6, {45, 47, 10, 6}},
      // A sliver is still drawn one pixel thick.
      {L"sliver.bmp", 1000, 1, {0, 50, 100, 1}},
  };
  for (const Case& c : cases) {
    const std::wstring path = folder.file(c.name);
    ASSERT_TRUE(writeFileSafely(path, bmp(c.width, c.height, 0x2080C0)));
    const vistelo::Thumbnail thumbnail = makeThumbnail(requestFor(path), kNeverStop);
    ASSERT_TRUE(thumbnail.loaded());
    EXPECT_EQ(thumbnail.fit, c.fit);
    ASSERT_EQ(thumbnail.pixels.size(), static_cast<std::size_t>(c.fit.width) * c.fit.height);
    EXPECT_EQ(pixelAt(thumbnail, c.fit.width / 2, c.fit.height / 2), 0x2080C0u);
  }
}

TEST_F(ThumbnailMakerTest, AJpegWithoutExifThumbnailIsDecodedNearTheCellsSize) {
  // Left half red, right half blue; the second file is stored turned for orientation 6.
  const std::uint8_t halves[4][4] = {{255, 0, 0, 0}, {0, 0, 255, 0}, {255, 0, 0, 0}, {0, 0, 255, 0}};
  jpeg_encoder::Options options;
  options.quality = 90;
  // A 1600 by 800 JPEG of two halves, which gives the same 100 by 50 fit as the wide bitmap above.
  const Bytes jpeg = jpeg_encoder::encode(jpeg_encoder::quadrants(1600, 800, 3, halves), 1600, 800, options);
  Bytes turned = jpeg;
  const Bytes exif = {0xFF, 0xE1, 0x00, 0x22, 'E', 'x', 'i', 'f', 0, 0, 'I', 'I', 0x2A, 0, 8, 0, 0, 0, 1, 0,
                      0x12, 0x01, 3, 0, 1, 0, 0, 0, 6, 0, 0, 0, 0, 0, 0, 0};
  // The block goes in after the two-byte start marker, so it is the first segment a reader meets.
  turned.insert(turned.begin() + 2, exif.begin(), exif.end());
  TempFolder folder;
  const std::wstring plain = folder.file(L"plain.jpg");
  const std::wstring upright = folder.file(L"upright.jpg");
  ASSERT_TRUE(writeFileSafely(plain, jpeg));
  ASSERT_TRUE(writeFileSafely(upright, turned));

  const vistelo::Thumbnail wide = makeThumbnail(requestFor(plain), kNeverStop);
  ASSERT_TRUE(wide.loaded());
  EXPECT_EQ(wide.fit, (vistelo::ThumbFit{0, 25, 100, 50}));
  // JPEG is lossy: each of the three colour bytes may differ by up to 12 from the colour drawn.
  const auto similar = [](std::uint32_t got, std::uint32_t want) {
    for (int shift = 0; shift < 24; shift += 8)
      if (std::abs(static_cast<int>((got >> shift) & 0xFF) - static_cast<int>((want >> shift) & 0xFF)) > 12) return false;
    return true;
  };
  // Column 20 lies in the left half of the 100-wide fit and column 80 in the right, both on the
  // middle row.
  EXPECT_TRUE(similar(pixelAt(wide, 20, 25), 0xFF0000));
  EXPECT_TRUE(similar(pixelAt(wide, 80, 25), 0x0000FF));

  // Turned a quarter right: red on top, blue below.
  const vistelo::Thumbnail tall = makeThumbnail(requestFor(upright), kNeverStop);
  ASSERT_TRUE(tall.loaded());
  // Turned, the picture counts as 800 by 1600, so the fit is 50 wide and 100 high, placed 25
  // across.
  EXPECT_EQ(tall.fit, (vistelo::ThumbFit{25, 0, 50, 100}));
  EXPECT_TRUE(similar(pixelAt(tall, 25, 20), 0xFF0000));
  EXPECT_TRUE(similar(pixelAt(tall, 25, 80), 0x0000FF));
}

TEST_F(ThumbnailMakerTest, WhatDoesNotLoadGivesNoPixels) {
  TempFolder folder;
  Bytes huge = bmp(2, 2);
  // Width and height 50,000 each, with two pixels of data.
  huge[18] = huge[22] = 0x50;
  huge[19] = huge[23] = 0xC3;
  const Bytes garbage(300, 0x5A);
  struct Case {
    const wchar_t* name;
    Bytes bytes;
  };
  // Each case has its own reason to fail: too large, not a picture, empty, a shortcut that is no
  // shortcut, and a valid bitmap whose name has no extension; none of them may load.
  const Case cases[] = {
      {L"huge.bmp", huge}, {L"garbage.jpg", garbage}, {L"empty.png", Bytes()}, {L"broken.lnk", garbage},
      {L"nodot", bmp(4, 4)},
  };
  for (const Case& c : cases) {
    const std::wstring path = folder.file(c.name);
    ASSERT_TRUE(writeFileSafely(path, c.bytes));
    EXPECT_FALSE(makeThumbnail(requestFor(path), kNeverStop).loaded()) << c.name;
  }
  // A file never written, and a cell of 0, fail as well.
  EXPECT_FALSE(makeThumbnail(requestFor(folder.file(L"missing.bmp")), kNeverStop).loaded());
  EXPECT_FALSE(makeThumbnail(requestFor(folder.file(L"wide.bmp"), 0), kNeverStop).loaded());
}

TEST_F(ThumbnailMakerTest, AShortcutShowsItsTargetAndAStopGivesNothing) {
  TempFolder folder;
  const std::wstring target = folder.file(L"target.bmp");
  ASSERT_TRUE(writeFileSafely(target, bmp(50, 50, 0xE01010)));
  const std::wstring shortcut = folder.file(L"link.lnk");
  {
    // The link object exists only in this block, so the shortcut is written and the object
    // destroyed before the thumbnail reads it.
    ShellLink link;
    ASSERT_TRUE(SUCCEEDED(link.open()));
    ASSERT_TRUE(link.createAt(target.c_str(), shortcut.c_str()));
  }
  const vistelo::Thumbnail thumbnail = makeThumbnail(requestFor(shortcut), kNeverStop);
  ASSERT_TRUE(thumbnail.loaded());
  EXPECT_EQ(pixelAt(thumbnail, 25, 25), 0xE01010u);
  // A stop callback that answers true at once leaves even a good picture unloaded.
  EXPECT_FALSE(makeThumbnail(requestFor(target), [] { return true; }).loaded());
}

TEST_F(ThumbnailMakerTest, ReadingForAThumbnailLeavesTheAccessTime) {
  TempFolder folder;
  const std::wstring path = folder.file(L"old.bmp");
  ASSERT_TRUE(writeFileSafely(path, bmp(20, 20)));
  const FILETIME old = {0x12345600, 0x01C00000};  // in 1998
  // Opened with only the right to write attributes, enough for SetFileTime to set the last access
  // time alone, the other two times being passed as null.
  HANDLE file = CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  ASSERT_TRUE(SetFileTime(file, nullptr, &old, nullptr));
  CloseHandle(file);
  ASSERT_TRUE(makeThumbnail(requestFor(path), kNeverStop).loaded());
  WIN32_FILE_ATTRIBUTE_DATA data = {};
  ASSERT_TRUE(GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data));
  EXPECT_EQ(data.ftLastAccessTime.dwHighDateTime, old.dwHighDateTime);
  // FILETIME counts 100-nanosecond units; dividing the low part by 10,000,000 compares the two in
  // steps of one second, so a finer rounding by the file system does not count.
  EXPECT_EQ(data.ftLastAccessTime.dwLowDateTime / 10000000, old.dwLowDateTime / 10000000);
}

TEST_F(ThumbnailMakerTest, TheWorkerHandsBackWhatIsNotCalledOff) {
  TempFolder folder;
  ThumbnailWorker worker;
  std::vector<std::uint32_t> wanted;
  for (std::uint32_t id = 1; id <= 6; ++id) {
    const std::wstring path = folder.file((L"p" + std::to_wstring(id) + L".bmp").c_str());
    ASSERT_TRUE(writeFileSafely(path, bmp(64, 48, 0x102030 * id)));
    ThumbnailRequest request = requestFor(path);
    request.id = id;
    request.item = id - 1;
    worker.submit(request);
    if (id % 2 == 1) wanted.push_back(id);
  }
  worker.cancel({2, 4, 6});
  std::vector<std::uint32_t> got;
  for (DWORD began = GetTickCount(); got.size() < wanted.size() && GetTickCount() - began < 20000;) {
    ThumbnailResult result;
    if (!worker.takeResult(result)) {
      Sleep(10);
      continue;
    }
    EXPECT_TRUE(result.thumbnail.loaded());
    EXPECT_EQ(result.item, result.id - 1);
    got.push_back(result.id);
  }
  // After the wanted results, a pause and a final drain let any called-off result that still
  // arrived show up and fail the comparison.
  Sleep(200);
  ThumbnailResult late;
  while (worker.takeResult(late)) got.push_back(late.id);
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, wanted);
  EXPECT_TRUE(worker.stop(5000));
}

// Each opening of the catalog numbers its jobs from 1. A job called off at a closing,
// while it was being made, must neither swallow the next opening's job of the same
// number nor come back in its place.
TEST_F(ThumbnailMakerTest, AJobCalledOffWhileMadeIsNeverTakenForALaterJobOfItsNumber) {
  TempFolder folder;
  // A picture whose decoding takes a while: a large JPEG, small on disk (read in one go,
  // so that nothing asks whether to stop before it is decoded).
  const std::vector<std::uint32_t> dark(3000 * 2000, 0x800000);
  Bytes large;
  ASSERT_TRUE(encodePixels(dark.data(), 3000, 2000, L"image/jpeg", large));
  const std::wstring slow = writeFile(folder, L"slow.jpg", large);
  const std::wstring quick = writeFile(folder, L"quick.bmp", bmp(64, 48, 0x2080C0));

  ThumbnailWorker worker;
  ThumbnailRequest old = requestFor(slow);
  old.id = 1;
  old.item = 0;
  worker.submit(old);
  Sleep(100);  // a thread is decoding it
  // Called off while being made; at once a new job takes the same id 1, with another path and item
  // 7.
  worker.cancel({1});
  ThumbnailRequest fresh = requestFor(quick);
  fresh.id = 1;
  fresh.item = 7;
  worker.submit(fresh);

  std::vector<ThumbnailResult> got;
  for (DWORD began = GetTickCount(); got.empty() && GetTickCount() - began < 20000;) {
    ThumbnailResult result;
    if (worker.takeResult(result)) {
      got.push_back(std::move(result));
    } else {
      Sleep(10);
    }
  }
  // Time enough for the slow one to have ended, had it not been given up.
  Sleep(1500);
  ThumbnailResult late;
  while (worker.takeResult(late)) got.push_back(std::move(late));
  // Exactly one result, and it is the fresh one: the old job neither came back as id 1 nor caused
  // the fresh one's result to be dropped.
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].key.path, quick);
  EXPECT_EQ(got[0].item, 7u);
  EXPECT_TRUE(got[0].thumbnail.loaded());
  EXPECT_TRUE(worker.stop(5000));
}

}  // namespace
