/*
 * Drives the wallpaper steps against FakeValues, which keeps the desktop values in a map, and
 * checks the values left behind and the reload each sequence asks for. run() applies steps in
 * order, so a sequence shows how each step depends on what earlier ones wrote, above all on the
 * Prev values that Restore copies back. Further tests cover readDesktopText's retries with growing
 * buffers, the view rule that sizes a 2048 x 1024 picture for the wallpaper, and flattenOnto.
 */
#include "fileops/wallpaper_steps.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace vistelo {
namespace {

using Values = std::map<std::wstring, std::wstring>;

// The desktop values in memory, read through buffers as small as the caller asks for.
class FakeValues : public DesktopValues {
 public:
  explicit FakeValues(Values initial) : texts(std::move(initial)) {}

  Values texts;
  bool opens = true;
  bool tellsNeeded = true;  // whether a value too long for the buffer says how long it is
  std::set<std::wstring> unreadable;
  std::vector<std::size_t> capacities;  // of every read, in order
  int writes = 0;

  bool open() override { return opens; }
  // Records each capacity, then reports kFailed for names marked unreadable and kMissing for
  // absent names. It reports kTooLong when the text plus its terminator exceeds capacity, with
  // needed set to that length, or to 0 when tellsNeeded is false.
  Read read(const wchar_t* name, std::size_t capacity, std::wstring& value, std::size_t& needed) override {
    capacities.push_back(capacity);
    if (unreadable.count(name) != 0) return Read::kFailed;
    const auto it = texts.find(name);
    if (it == texts.end()) return Read::kMissing;
    if (it->second.size() + 1 > capacity) {
      needed = tellsNeeded ? it->second.size() + 1 : 0;
      return Read::kTooLong;
    }
    value = it->second;
    return Read::kValue;
  }
  // Every write succeeds and is counted, so a test can show that a step wrote nothing.
  bool write(const wchar_t* name, const std::wstring& value) override {
    ++writes;
    texts[name] = value;
    return true;
  }
};

const std::wstring kOwn = L"C:\\Programs\\Vistelo\\vistelowall.jpg";
const std::wstring kUser = L"C:\\Users\\Ann\\Pictures\\lake.jpg";
const std::wstring kLong = L"D:\\" + std::wstring(290, L'p') + L".jpg";  // longer than a path buffer

// Steps 1 to 5 go to setWallpaperStyle as the style number itself. The sequences show these as
// TileWallpaper / WallpaperStyle: Center 0 / 0, Tile 1 / 0, Stretch 0 / 2, Fit 0 / 6 and Fill 0 /
// 10. Clear and Restore are handled in run(), and 6 is refused by setWallpaperStyle.
enum Step { kCenter = 1, kTile, kStretch, kFit, kFill, kClear, kRestore };

// Runs the steps; the reload asked for by the last Clear or Restore.
DesktopReload run(FakeValues& values, const std::vector<Step>& steps) {
  DesktopReload reload;
  for (Step step : steps) {
    if (step == kClear) {
      // Only Clear and Restore return a reload, so a later style step leaves the previous reload
      // in place.
      reload = clearWallpaper(values);
    } else if (step == kRestore) {
      reload = restoreWallpaper(values);
    } else {
      setWallpaperStyle(values, kOwn, step);
    }
  }
  return reload;
}

struct SequenceCase {
  const char* name;
  Values before;
  std::vector<Step> steps;
  Values after;
  bool reloads;
  std::wstring reloadPath;  // empty: what the values name
};

void PrintTo(const SequenceCase& c, std::ostream* os) { *os << c.name; }

class WallpaperSequence : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(WallpaperSequence, LeavesTheValues) {
  const SequenceCase& c = GetParam();
  FakeValues values(c.before);
  const DesktopReload reload = run(values, c.steps);
  // The whole map is compared, so an extra value or a lost Prev value fails the case.
  EXPECT_EQ(values.texts, c.after);
  EXPECT_EQ(reload.needed, c.reloads);
  if (reload.needed) {
    // When the reload reads from the values the expected path is empty, which is how reloadPath
    // marks that case.
    EXPECT_EQ(reload.fromValues ? std::wstring() : reload.path, c.reloadPath);
  }
}

// The rows show the following rules. A style step saves Wallpaper and TileWallpaper into the Prev
// values only while the current wallpaper is not kOwn, compared in any letter case, and a missing
// TileWallpaper is saved as "0". Restore copies the Prev values back but keeps WallpaperStyle.
// Clear saves whatever is current, even kOwn, then empties Wallpaper. Empty values leave Clear and
// Restore writing nothing.
const Values kUserTiled = {{L"Wallpaper", kUser}, {L"TileWallpaper", L"1"}, {L"WallpaperStyle", L"0"}};

INSTANTIATE_TEST_SUITE_P(
    Steps, WallpaperSequence,
    ::testing::Values(
        SequenceCase{"CenterRemembersTheUsersWallpaper", kUserTiled, {kCenter},
                     {{L"Wallpaper", kOwn}, {L"TileWallpaper", L"0"}, {L"WallpaperStyle", L"0"},
                      {L"PrevWallpaper", kUser}, {L"PrevTileWallpaper", L"1"}}, false, L""},
        SequenceCase{"FitAfterCenterKeepsTheUsersWallpaper", kUserTiled, {kCenter, kFit},
                     {{L"Wallpaper", kOwn}, {L"TileWallpaper", L"0"}, {L"WallpaperStyle", L"6"},
                      {L"PrevWallpaper", kUser}, {L"PrevTileWallpaper", L"1"}}, false, L""},
        SequenceCase{"RestoreAfterThatKeepsTheLastStyle", kUserTiled, {kCenter, kFit, kRestore},
                     {{L"Wallpaper", kUser}, {L"TileWallpaper", L"1"}, {L"WallpaperStyle", L"6"},
                      {L"PrevWallpaper", kUser}, {L"PrevTileWallpaper", L"1"}}, true, kUser},
        SequenceCase{"RestoreCanBeRepeated", kUserTiled, {kStretch, kRestore, kRestore},
                     {{L"Wallpaper", kUser}, {L"TileWallpaper", L"1"}, {L"WallpaperStyle", L"2"},
                      {L"PrevWallpaper", kUser}, {L"PrevTileWallpaper", L"1"}}, true, kUser},
        SequenceCase{"ClearThenRestoreBringsTheOwnFileBack", kUserTiled, {kFill, kClear, kRestore},
                     {{L"Wallpaper", kOwn}, {L"TileWallpaper", L"0"}, {L"WallpaperStyle", L"10"},
                      {L"PrevWallpaper", kOwn}, {L"PrevTileWallpaper", L"0"}}, true, kOwn},
        SequenceCase{"ClearRemembersAndReloads", kUserTiled, {kClear},
                     {{L"Wallpaper", L""}, {L"TileWallpaper", L"0"}, {L"WallpaperStyle", L"0"},
                      {L"PrevWallpaper", kUser}, {L"PrevTileWallpaper", L"1"}}, true, L""},
        SequenceCase{"TileOnABareDesktopRemembersNothing", {}, {kTile},
                     {{L"Wallpaper", kOwn}, {L"TileWallpaper", L"1"}, {L"WallpaperStyle", L"0"}}, false, L""},
        SequenceCase{"AWallpaperWithoutTileValueWasNotTiled", {{L"Wallpaper", kUser}}, {kCenter},
                     {{L"Wallpaper", kOwn}, {L"TileWallpaper", L"0"}, {L"WallpaperStyle", L"0"},
                      {L"PrevWallpaper", kUser}, {L"PrevTileWallpaper", L"0"}}, false, L""},
        SequenceCase{"APathLongerThanTheFirstBufferIsRememberedWhole", {{L"Wallpaper", kLong},
                     {L"TileWallpaper", L"10"}}, {kStretch},
                     {{L"Wallpaper", kOwn}, {L"TileWallpaper", L"0"}, {L"WallpaperStyle", L"2"},
                      {L"PrevWallpaper", kLong}, {L"PrevTileWallpaper", L"10"}}, false, L""},
        SequenceCase{"ALongRememberedPathIsRestoredWhole", {{L"Wallpaper", kOwn}, {L"PrevWallpaper", kLong}},
                     {kRestore},
                     {{L"Wallpaper", kLong}, {L"TileWallpaper", L"0"}, {L"PrevWallpaper", kLong}}, true, kLong},
        SequenceCase{"TheOwnFileNamedInOtherLettersIsNotRemembered",
                     {{L"Wallpaper", L"c:\\PROGRAMS\\vistelo\\VisteloWall.JPG"}, {L"TileWallpaper", L"0"},
                      {L"PrevWallpaper", kUser}, {L"PrevTileWallpaper", L"1"}}, {kStretch},
                     {{L"Wallpaper", L"c:\\PROGRAMS\\vistelo\\VisteloWall.JPG"}, {L"TileWallpaper", L"0"},
                      {L"WallpaperStyle", L"2"}, {L"PrevWallpaper", kUser}, {L"PrevTileWallpaper", L"1"}},
                     false, L""},
        SequenceCase{"EmptyValuesLeaveClearAndRestoreIdle",
                     {{L"Wallpaper", L""}, {L"TileWallpaper", L"0"}, {L"PrevWallpaper", L""}}, {kClear, kRestore},
                     {{L"Wallpaper", L""}, {L"TileWallpaper", L"0"}, {L"PrevWallpaper", L""}}, false, L""}),
    [](const ::testing::TestParamInfo<SequenceCase>& p) { return std::string(p.param.name); });

TEST(WallpaperSteps, NothingIsWrittenWhenTheValuesCannotBeOpened) {
  for (Step step : {kCenter, kTile, kStretch, kFit, kFill, kClear, kRestore}) {
    FakeValues values({{L"Wallpaper", kUser}, {L"PrevWallpaper", kUser}});
    // With values that cannot be opened, no step writes or asks for a reload.
    values.opens = false;
    const DesktopReload reload = run(values, {step});
    EXPECT_EQ(values.writes, 0) << step;
    EXPECT_FALSE(reload.needed) << step;
  }
}

TEST(WallpaperSteps, UnknownStylesAndAMissingOwnPathWriteNothing) {
  FakeValues values(kUserTiled);
  // Styles 0 and 6 lie outside the five known ones, and an empty own path is refused; none of the
  // three calls writes.
  EXPECT_FALSE(setWallpaperStyle(values, kOwn, 0));
  EXPECT_FALSE(setWallpaperStyle(values, kOwn, 6));
  EXPECT_FALSE(setWallpaperStyle(values, L"", 1));
  EXPECT_EQ(values.writes, 0);
}

TEST(WallpaperSteps, ALongValueIsReadAgainWithTheRoomItNeeds) {
  struct Case {
    bool tellsNeeded;
    std::vector<std::size_t> capacities;
  };
  const std::size_t needed = kLong.size() + 1;
  // With a reported length the second read asks for exactly kLong.size() + 1; without one, the
  // room doubles from kPathCapacity.
  for (const Case& c : {Case{true, {kPathCapacity, needed}}, Case{false, {kPathCapacity, 2 * kPathCapacity}}}) {
    FakeValues values({{L"Wallpaper", kLong}});
    values.tellsNeeded = c.tellsNeeded;
    EXPECT_EQ(readDesktopText(values, L"Wallpaper", kPathCapacity), kLong);
    EXPECT_EQ(values.capacities, c.capacities);
  }
}

TEST(WallpaperSteps, AnUnreadableOrEndlesslyGrowingValueCountsAsEmpty) {
  FakeValues unreadable({{L"Wallpaper", kUser}});
  unreadable.unreadable.insert(L"Wallpaper");
  // A failed read gives an empty text rather than an error.
  EXPECT_EQ(readDesktopText(unreadable, L"Wallpaper", kPathCapacity), L"");

  // Every read finds the value grown past the room it asked for.
  class Growing : public FakeValues {
   public:
    Growing() : FakeValues({}) {}
    Read read(const wchar_t*, std::size_t capacity, std::wstring&, std::size_t& needed) override {
      capacities.push_back(capacity);
      // Reporting one more than the capacity asked for keeps every retry too short.
      needed = capacity + 1;
      return Read::kTooLong;
    }
  } growing;
  EXPECT_EQ(readDesktopText(growing, L"Wallpaper", kPathCapacity), L"");
  // readDesktopText gives up after at most four reads and returns an empty text.
  EXPECT_LE(growing.capacities.size(), 4u);
}

struct RuleCase {
  const char* name;
  std::int32_t windowMode;
  bool wrap;
  bool manualZoom;
  std::int32_t shownZoom;
  std::int32_t zoomLock;
  FitModes modes;
  Size32 drawn;  // of a 2048 x 1024 picture
};

void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.name; }

class WallpaperRule : public ::testing::TestWithParam<RuleCase> {};

TEST_P(WallpaperRule, SizesThePictureForTheArea) {
  const RuleCase& c = GetParam();
  WallpaperViewFacts facts;
  facts.shown.wrap = c.wrap;
  // The expected sizes come from the monitor or the window rectangle, not from wrapArea or client.
  facts.shown.wrapArea = {0, 0, 1014, 700};
  facts.shown.client = {480, 360};
  facts.shown.zoom = c.shownZoom;
  facts.shown.modes = c.modes;
  facts.windowMode = c.windowMode;
  facts.wrap = c.wrap;
  facts.monitor = {0, 0, 1024, 768};
  facts.window = {100, 50, 600, 450};
  facts.manualZoom = c.manualZoom;
  facts.zoomLock = c.zoomLock;
  const ViewRule rule = wallpaperViewRule(facts);
  // Whatever the view's wrap state, the wallpaper rule never wraps.
  EXPECT_FALSE(rule.wrap);
  const DrawnSize drawn = viewDrawnSize({2048, 1024}, rule);
  EXPECT_EQ(drawn.width, c.drawn.width);
  EXPECT_EQ(drawn.height, c.drawn.height);
}

constexpr FitModes kDefaultFit{true, true, false};

// Sizes for the 2048 x 1024 picture: fitting the 1024 x 768 monitor gives 1024 x 512, and the 500
// x 400 window gives 500 x 250. A hand zoom of 30 turns 614.4 x 307.2 into 614 x 307, and the lock
// of 25 gives 512 x 256. Covering 500 x 400 scales by 400 / 1024 to 800 x 400.
INSTANTIATE_TEST_SUITE_P(
    Areas, WallpaperRule,
    ::testing::Values(
        // The zoom the wrapped window came to (49) does not shrink the wallpaper.
        RuleCase{"WrappedWindowFillsTheMonitor", 0, true, false, 49, 0, kDefaultFit, {1024, 512}},
        RuleCase{"UnwrappedWindowGivesItsOuterSize", 0, false, false, 23, 0, kDefaultFit, {500, 250}},
        RuleCase{"FullscreenTakesTheMonitor", 1, false, false, 50, 0, kDefaultFit, {1024, 512}},
        RuleCase{"WallpaperModeTakesTheMonitor", 2, false, false, 50, 0, kDefaultFit, {1024, 512}},
        RuleCase{"AZoomTheUserChoseStays", 0, false, true, 30, 0, kDefaultFit, {614, 307}},
        RuleCase{"TheZoomLockStays", 0, true, false, 49, 25, kDefaultFit, {512, 256}},
        RuleCase{"ShrinkAloneCoversTheArea", 0, false, false, 0, 0, FitModes{false, true, false}, {800, 400}},
        RuleCase{"WithoutFitTheNaturalSize", 1, false, false, 100, 0, FitModes{}, {2048, 1024}}),
    [](const ::testing::TestParamInfo<RuleCase>& p) { return std::string(p.param.name); });

TEST(WallpaperSteps, TranslucentPixelsShowTheBackground) {
  const std::int32_t background = 0x00336699;  // red 0x99, green 0x66, blue 0x33
  std::uint32_t pixels[] = {0xFF102030u, 0x00000000u, 0x80404040u, 0x80FF0000u};
  // In the 0xAARRGGBB pixels, each channel becomes colour + background * (255 - alpha) / 255,
  // rounded and capped at 255, and alpha becomes 0xFF. For the half pixel, red is 0x40 + 0x99 *
  // 127 / 255 = 64 + 76.2, which rounds to 140 = 0x8C.
  flattenOnto(pixels, 4, background);
  EXPECT_EQ(pixels[0], 0xFF102030u);  // opaque: as it was
  EXPECT_EQ(pixels[1], 0xFF996633u);  // transparent: the background
  EXPECT_EQ(pixels[2], 0xFF8C7359u);  // half: both
  EXPECT_EQ(pixels[3], 0xFFFF3319u);  // a channel past its alpha stops at full
}

}  // namespace
}  // namespace vistelo
