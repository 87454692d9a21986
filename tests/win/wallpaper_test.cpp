/*
 * Tests two parts of the wallpaper feature. DesktopValuesTest points RegistryDesktopValues at a
 * scratch key under the current user, which is created empty before each test and deleted after
 * it. It checks how readDesktopText reads text values and how write stores them.
 * WallpaperRenderTest renders a picture, fitted to a given client size, into a JPEG file that
 * replaces the one already there. It checks that a failure or a stop leaves the old file and the
 * folder's contents exactly as they were.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "config/file_io_win.h"
#include "fileops/desktop_values_win.h"
#include "fileops/wallpaper_render.h"
#include "temp_folder.h"
#include "test_pictures.h"
#include "view/imaging_library.h"
#include "view/jpeg_decoder.h"

namespace {

using vistelo::Bytes;

// A key of the test's own, so the desktop's values are never touched.
constexpr const wchar_t* kScratchParent = L"Software\\Vistelo Tests";
constexpr const wchar_t* kScratchKey = L"Software\\Vistelo Tests\\Desktop";

class DesktopValuesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Deleted first so values left by an interrupted run cannot reach the test.
    RegDeleteKeyW(HKEY_CURRENT_USER, kScratchKey);
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kScratchKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key_, nullptr),
              ERROR_SUCCESS);
  }
  void TearDown() override {
    RegCloseKey(key_);
    RegDeleteKeyW(HKEY_CURRENT_USER, kScratchKey);
    // The parent goes after its child, since RegDeleteKeyW removes only a key without subkeys.
    RegDeleteKeyW(HKEY_CURRENT_USER, kScratchParent);
  }
  void store(const wchar_t* name, DWORD type, const void* data, DWORD bytes) {
    ASSERT_EQ(RegSetValueExW(key_, name, 0, type, static_cast<const BYTE*>(data), bytes), ERROR_SUCCESS);
  }
  HKEY key_ = nullptr;
};

TEST_F(DesktopValuesTest, ReadsTextValuesWhateverTheirLengthAndTerminator) {
  const std::wstring longPath = L"D:\\" + std::wstring(400, L'q') + L".jpg";
  const std::wstring bare = L"10";  // stored without its terminator
  const DWORD number = 1;
  store(L"Long", REG_SZ, longPath.c_str(), static_cast<DWORD>((longPath.size() + 1) * sizeof(wchar_t)));
  // Two characters and no terminator: 4 bytes.
  store(L"Bare", REG_SZ, bare.c_str(), static_cast<DWORD>(bare.size() * sizeof(wchar_t)));
  // sizeof a string literal includes its terminator.
  store(L"Expand", REG_EXPAND_SZ, L"%VISTELO_TEST_FOLDER%\\w.jpg", sizeof L"%VISTELO_TEST_FOLDER%\\w.jpg");
  store(L"Number", REG_DWORD, &number, sizeof number);
  // Set before reading, so the expandable value turns into C:\Walls\w.jpg.
  SetEnvironmentVariableW(L"VISTELO_TEST_FOLDER", L"C:\\Walls");

  struct Case {
    const wchar_t* name;
    std::size_t capacity;
    std::wstring text;
  };
  // A number value and a value that does not exist both read as empty text.
  const Case cases[] = {
      {L"Long", vistelo::kPathCapacity, longPath},
      {L"Bare", vistelo::kTileCapacity, bare},
      {L"Expand", vistelo::kPathCapacity, L"C:\\Walls\\w.jpg"},
      {L"Number", vistelo::kPathCapacity, L""},
      {L"Missing", vistelo::kPathCapacity, L""},
  };
  RegistryDesktopValues values(kScratchKey);
  ASSERT_TRUE(values.open());
  for (const Case& c : cases) EXPECT_EQ(vistelo::readDesktopText(values, c.name, c.capacity), c.text) << c.name;
}

TEST_F(DesktopValuesTest, WritesTextWithItsTerminator) {
  RegistryDesktopValues values(kScratchKey);
  ASSERT_TRUE(values.open());
  for (const std::wstring& text : {std::wstring(L"C:\\Pictures\\lake.jpg"), std::wstring()}) {
    ASSERT_TRUE(values.write(L"Wallpaper", text));
    DWORD type = 0;
    wchar_t buffer[64] = {};
    DWORD bytes = sizeof buffer;
    ASSERT_EQ(RegQueryValueExW(key_, L"Wallpaper", nullptr, &type, reinterpret_cast<BYTE*>(buffer), &bytes),
              ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    // The terminator is counted: 20 characters give 42 bytes, and the empty text still gives 2.
    EXPECT_EQ(bytes, (text.size() + 1) * sizeof(wchar_t));
    EXPECT_EQ(std::wstring(buffer), text);
  }
}

class WallpaperRenderTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(startImaging(token_)); }
  static void TearDownTestSuite() { stopImaging(token_); }

  WallpaperJob jobFor(const std::wstring& picture, std::int32_t width, std::int32_t height) const {
    WallpaperJob job;
    job.number = 1;
    // Every job writes the same target, so a test can put an old file there first.
    job.target = folder_.file(L"vistelowall.jpg");
    job.background = 0x000000FF;
    job.picture.id = 1;
    job.picture.path = picture;
    job.picture.rule.view.client = {width, height};
    job.picture.rule.view.modes = {true, true, false};
    job.picture.rule.aspectArea = {1024, 768};
    return job;
  }

  TempFolder folder_;
  static ULONG_PTR token_;
};

ULONG_PTR WallpaperRenderTest::token_ = 0;

const std::function<bool()> kNeverStop = [] { return false; };

TEST_F(WallpaperRenderTest, WritesTheFittedPictureAsJpegOverTheOldFile) {
  const std::wstring picture = folder_.file(L"wide.bmp");
  ASSERT_TRUE(writeFileSafely(picture, test_pictures::bmp(400, 200, 0x2080C0)));
  const WallpaperJob job = jobFor(picture, 160, 160);
  // An old file of three bytes that the render must replace.
  ASSERT_TRUE(writeFileSafely(job.target, Bytes{1, 2, 3}));
  ASSERT_TRUE(renderWallpaper(job, kNeverStop));

  Bytes written;
  ASSERT_TRUE(readWholeFile(job.target, written, 1 << 20));
  vistelo::JpegDecoder decoder;
  ASSERT_EQ(decoder.readHeader(written.data(), written.size()), vistelo::JpegOutcome::kDecoded);
  // 400 by 200 fitted into 160 by 160 keeps its aspect: 160 by 80.
  EXPECT_EQ(decoder.header().size, (vistelo::Size32{160, 80}));
  EXPECT_EQ(folder_.names().size(), 2u);  // the picture and the wallpaper file, no temporary file
}

TEST_F(WallpaperRenderTest, AFailureLeavesTheOldFileWhole) {
  const std::wstring picture = folder_.file(L"wide.bmp");
  ASSERT_TRUE(writeFileSafely(picture, test_pictures::bmp(400, 200)));
  struct Case {
    const char* name;
    std::wstring picture;
    bool stop;
  };
  const Case cases[] = {
      {"missing picture", folder_.file(L"gone.bmp"), false},
      {"not a picture", folder_.file(L"old.txt"), false},
      {"stopped", picture, true},
  };
  ASSERT_TRUE(writeFileSafely(folder_.file(L"old.txt"), Bytes{'n', 'o'}));
  // The target exists before the folder's names are taken, so the snapshot includes it and any
  // file left beside it shows up.
  ASSERT_TRUE(writeFileSafely(jobFor(picture, 160, 160).target, Bytes{1, 2, 3}));
  const std::set<std::wstring> names = folder_.names();
  for (const Case& c : cases) {
    const WallpaperJob job = jobFor(c.picture, 160, 160);
    ASSERT_TRUE(writeFileSafely(job.target, Bytes{1, 2, 3}));
    // The stop callback answers the case's own flag; only the last case asks to stop.
    EXPECT_FALSE(renderWallpaper(job, [&c] { return c.stop; })) << c.name;
    Bytes bytes;
    ASSERT_TRUE(readWholeFile(job.target, bytes, 16));
    EXPECT_EQ(bytes, (Bytes{1, 2, 3})) << c.name;
    EXPECT_EQ(folder_.names(), names) << c.name;  // no temporary file left
  }
}

}  // namespace
