// Check marks and greyed items of the popup menus, group by group: each case sets the
// facts one group depends on and expects exactly these marks among the group's ids.
#include "ui/menu_checks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace vistelo {
namespace {

// Keeps the ids that lie in the group and sorts them, so a case judges only its own group's marks.
// A duplicate in ids stays in the result, so an item marked twice shows up as a repeated id.
std::vector<std::int32_t> within(const std::vector<std::int32_t>& ids, const std::vector<std::int32_t>& group) {
  std::vector<std::int32_t> out;
  for (std::int32_t id : ids)
    if (std::find(group.begin(), group.end(), id) != group.end()) out.push_back(id);
  std::sort(out.begin(), out.end());
  return out;
}

// Both ends are inclusive: range(1341, 1346) gives the six ids 1341 to 1346.
std::vector<std::int32_t> range(std::int32_t first, std::int32_t last) {
  std::vector<std::int32_t> ids;
  for (std::int32_t id = first; id <= last; ++id) ids.push_back(id);
  return ids;
}

// set writes only the facts this group depends on into a default MenuFacts. checked must be sorted
// because within returns its ids sorted.
struct CheckCase {
  const char* name;
  void (*set)(MenuFacts&);
  std::vector<std::int32_t> group;
  std::vector<std::int32_t> checked;  // sorted
};

class MainMenuChecksTest : public ::testing::TestWithParam<CheckCase> {};

TEST_P(MainMenuChecksTest, ChecksExactlyTheseOfTheGroup) {
  const CheckCase& c = GetParam();
  MenuFacts facts;
  c.set(facts);
  // true asks for the marks of the whole menu.
  EXPECT_EQ(within(mainMenuMarks(facts, true).checkedIds, c.group), c.checked);
  // A submenu shown alone gets the same marks on its items.
  EXPECT_EQ(within(mainMenuMarks(facts, false).checkedIds, c.group), c.checked);
}

// Each group lists every id that could carry a mark, so a case also fails when a mark lands on the
// wrong member of its group.
const std::vector<std::int32_t> kWheelItems = {1058, 1219};
const std::vector<std::int32_t> kLayoutItems = range(1341, 1346);
// 1250 follows the transitions setting, transition numbers 0 to 14 map to 1251 to 1265, and 1268
// follows overlap.
const std::vector<std::int32_t> kTransitionItems = range(1250, 1268);
const std::vector<std::int32_t> kModeItems = {1011, 1012, 1371};
const std::vector<std::int32_t> kLoopItems = range(1031, 1034);
const std::vector<std::int32_t> kSortItems = range(1040, 1049);
const std::vector<std::int32_t> kFilterItems = {1143, 1144};
const std::vector<std::int32_t> kQualityItems = {1216, 1217, 1218};
const std::vector<std::int32_t> kAutofindItems = {1115, 1116, 1117, 1118};
const std::vector<std::int32_t> kFormatItems = range(1121, 1128);
const std::vector<std::int32_t> kScreenItems = range(1372, 1376);
const std::vector<std::int32_t> kPinItems = {2000, 2003, 2004, 2022, 3012, 3116, 3310, 3416, 3417};
const std::vector<std::int32_t> kLockItems = {1215, 1223};

INSTANTIATE_TEST_SUITE_P(
    Groups, MainMenuChecksTest,
    ::testing::Values(
        CheckCase{"wheel_steps", [](MenuFacts& f) { f.settings.wheelnav = true; }, kWheelItems, {1058}},
        CheckCase{"wheel_zooms", [](MenuFacts& f) { f.settings.wheelnav = false; }, kWheelItems, {1219}},
        CheckCase{"layout_centered", [](MenuFacts& f) { f.settings.layout = 0; }, kLayoutItems, {1341}},
        CheckCase{"layout_bottom_right", [](MenuFacts& f) { f.settings.layout = 4; }, kLayoutItems, {1345}},
        CheckCase{"layout_roaming", [](MenuFacts& f) { f.settings.layout = 5; }, kLayoutItems, {1346}},
        CheckCase{"layout_unknown", [](MenuFacts& f) { f.settings.layout = 6; }, kLayoutItems, {}},
        CheckCase{"layout_negative", [](MenuFacts& f) { f.settings.layout = -1; }, kLayoutItems, {}},
        CheckCase{"transitions_in_choice_order",
                  [](MenuFacts& f) {
                    // The numbers are given out of order and still give sorted marks: 2 maps to
                    // 1253, 13 to 1264 and 14 to 1265, with 1250 added because transitions is on.
                    f.settings.transitions = true;
                    f.settings.overlap = false;
                    f.enabledTransitions = {14, 13, 2};
                  },
                  kTransitionItems, {1250, 1253, 1264, 1265}},
        CheckCase{"transitions_off_with_overlap",
                  [](MenuFacts& f) {
                    f.settings.transitions = false;
                    f.settings.overlap = true;
                    f.enabledTransitions = {0};
                  },
                  kTransitionItems, {1251, 1268}},
        CheckCase{"transition_numbers_out_of_range_ignored",
                  [](MenuFacts& f) {
                    f.settings.transitions = false;
                    f.settings.overlap = false;
                    // 15 would fall on 1266 and -1 on 1250, yet neither is marked; only 7 maps to
                    // 1258.
                    f.enabledTransitions = {15, -1, 7};
                  },
                  kTransitionItems, {1258}},
        CheckCase{"all_transitions",
                  [](MenuFacts& f) {
                    f.settings.transitions = false;
                    f.settings.overlap = false;
                    f.enabledTransitions = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
                  },
                  kTransitionItems, range(1251, 1265)},
        CheckCase{"windowed", [](MenuFacts& f) { f.settings.layer = 0; }, kModeItems, {1011}},
        CheckCase{"fullscreen_in_two_submenus", [](MenuFacts& f) { f.settings.layer = 1; }, kModeItems,
                  {1012, 1371}},
        CheckCase{"wallpaper_mode", [](MenuFacts& f) { f.settings.layer = 2; }, kModeItems, {}},
        CheckCase{"loop_pause_reshuffle",
                  [](MenuFacts& f) {
                    // loop 1 marks 1032 and loopshuffle marks 1034; in the next case loop 2 marks
                    // 1033.
                    f.settings.loop = 1;
                    f.settings.loopshuffle = true;
                  },
                  kLoopItems, {1032, 1034}},
        CheckCase{"loop_exit",
                  [](MenuFacts& f) {
                    f.settings.loop = 2;
                    f.settings.loopshuffle = false;
                  },
                  kLoopItems, {1033}},
        CheckCase{"sort_reverse_by_modified_case",
                  [](MenuFacts& f) {
                    // Sort order n marks 1040 + n, sortby n marks 1043 + n, and sortcase marks
                    // 1049: here that gives 1041, 1047 and 1049.
                    f.settings.sort = 1;
                    f.settings.sortby = 4;
                    f.settings.sortcase = true;
                  },
                  kSortItems, {1041, 1047, 1049}},
        CheckCase{"sort_random_tree",
                  [](MenuFacts& f) {
                    f.settings.sort = 2;
                    f.settings.sortby = 0;
                    f.settings.sortcase = false;
                  },
                  kSortItems, {1042, 1043}},
        CheckCase{"landscape_wins_over_portrait",
                  [](MenuFacts& f) {
                    // With both filters set, only landscape's 1143 is marked.
                    f.landscapeOnly = true;
                    f.portraitOnly = true;
                  },
                  kFilterItems, {1143}},
        CheckCase{"portrait_alone", [](MenuFacts& f) { f.portraitOnly = true; }, kFilterItems, {1144}},
        CheckCase{"no_filter", [](MenuFacts&) {}, kFilterItems, {}},
        CheckCase{"quality_high", [](MenuFacts& f) { f.settings.zoomquality = 2; }, kQualityItems, {1217}},
        CheckCase{"quality_best", [](MenuFacts& f) { f.settings.zoomquality = 7; }, kQualityItems, {1218}},
        CheckCase{"quality_other_value", [](MenuFacts& f) { f.settings.zoomquality = 4; }, kQualityItems, {}},
        CheckCase{"autofind_modified",
                  [](MenuFacts& f) {
                    // autorefresh marks 1115, and autofind type 2 marks 1117.
                    f.settings.autorefresh = true;
                    f.settings.autofindtype = 2;
                  },
                  kAutofindItems, {1115, 1117}},
        CheckCase{"autofind_none",
                  [](MenuFacts& f) {
                    f.settings.autorefresh = false;
                    f.settings.autofindtype = 0;
                  },
                  kAutofindItems, {}},
        CheckCase{"formats_gif_and_tif",
                  [](MenuFacts& f) {
                    f.settings.bmp = f.settings.emf = f.settings.ico = f.settings.jpg = f.settings.png = false;
                    f.settings.gif = f.settings.tif = true;
                    f.settings.system = false;
                  },
                  kFormatItems, {1123, 1127}},
        CheckCase{"formats_system_codecs_alone",
                  [](MenuFacts& f) {
                    // emf, ico and tif keep their default Settings values, so the lone expected
                    // 1128 relies on those being off by default.
                    f.settings.bmp = f.settings.gif = f.settings.jpg = f.settings.png = false;
                    f.settings.system = true;
                  },
                  kFormatItems, {1128}},
        CheckCase{"animate", [](MenuFacts& f) { f.settings.animate = true; }, {1226, 1227}, {1226, 1227}},
        CheckCase{"still", [](MenuFacts& f) {
                    // The animate case expects 1227 as well with only animate set, so exiforient
                    // must also be cleared here to leave both items unmarked.
                    f.settings.animate = false;
                    f.settings.exiforient = false;
                  }, {1226, 1227}, {}},
        CheckCase{"fullscreen_roaming_on_projector",
                  [](MenuFacts& f) {
                    f.settings.fullscreenname = false;
                    f.settings.fullscreencursor = true;
                    f.settings.fullscreenlayout = 5;
                    f.settings.projector = true;
                  },
                  kScreenItems, {1373, 1375, 1376}},
        CheckCase{"locks_by_value",
                  [](MenuFacts& f) {
                    // A non-zero zoom and a non-zero rotation each mark their lock item; zero
                    // leaves it unmarked.
                    f.settings.zoom = 150;
                    f.settings.rotation = 90;
                  },
                  kLockItems, {1215, 1223}},
        CheckCase{"no_locks",
                  [](MenuFacts& f) {
                    f.settings.zoom = 0;
                    f.settings.rotation = 0;
                  },
                  kLockItems, {}},
        CheckCase{"every_pinned_level",
                  [](MenuFacts& f) {
                    // The pins come from several levels of the menu, and every pinned id is marked
                    // while the unpinned ones in the group stay clear.
                    f.pins.pin(2000);
                    f.pins.pin(2022);
                    f.pins.pin(3417);
                  },
                  kPinItems, {2000, 2022, 3417}},
        CheckCase{"pinned_third_level_only", [](MenuFacts& f) { f.pins.pin(3116); }, kPinItems, {3116}},
        CheckCase{"nothing_pinned", [](MenuFacts&) {}, kPinItems, {}}),
    [](const ::testing::TestParamInfo<CheckCase>& p) { return std::string(p.param.name); });

// Whichever value wheelnav has, exactly one of the two wheel items is marked.
TEST(MainMenuChecksTest, WheelMarksAreExclusiveEitherWay) {
  for (bool wheelnav : {false, true}) {
    MenuFacts facts;
    facts.settings.wheelnav = wheelnav;
    EXPECT_EQ(within(mainMenuMarks(facts, true).checkedIds, kWheelItems).size(), 1u) << wheelnav;
  }
}

struct TitleCase {
  const char* name;
  bool slide;
  bool manualZoom;
  std::int32_t appliedRotation;
  std::vector<std::int32_t> positions;
};

class SubmenuTitleTest : public ::testing::TestWithParam<TitleCase> {};

TEST_P(SubmenuTitleTest, MarksTitlesOfTheWholeMenuOnly) {
  const TitleCase& c = GetParam();
  MenuFacts facts;
  facts.settings.slide = c.slide;
  facts.manualZoom = c.manualZoom;
  facts.appliedRotation = c.appliedRotation;
  // Submenu titles are marked by position rather than id: the slideshow marks 2, manual zoom marks
  // 17, and any non-zero applied rotation marks 18.
  std::vector<std::int32_t> positions = mainMenuMarks(facts, true).checkedPositions;
  std::sort(positions.begin(), positions.end());
  EXPECT_EQ(positions, c.positions);
  // A submenu shown alone has none of the whole menu's titles, so it gets no marked positions.
  EXPECT_TRUE(mainMenuMarks(facts, false).checkedPositions.empty());
  // The Slideshow item itself follows the slideshow whichever level is shown.
  EXPECT_EQ(within(mainMenuMarks(facts, false).checkedIds, {1001}).size(), c.slide ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Titles, SubmenuTitleTest,
                         ::testing::Values(TitleCase{"none", false, false, 0, {}},
                                           TitleCase{"slideshow", true, false, 0, {2}},
                                           TitleCase{"zoom", false, true, 0, {17}},
                                           TitleCase{"rotated", false, false, 270, {18}},
                                           TitleCase{"all_three", true, true, 90, {2, 17, 18}}),
                         [](const ::testing::TestParamInfo<TitleCase>& p) { return std::string(p.param.name); });

struct VersionCase {
  const char* name;
  std::int32_t major;
  std::int32_t minor;
  bool greyed;
};

class WallpaperStyleTest : public ::testing::TestWithParam<VersionCase> {};

// Fit and fill, ids 1385 and 1386, are greyed below version 6.1, and wallpaperFitAndFillAvailable
// must agree with the menu.
TEST_P(WallpaperStyleTest, GreysFitAndFillBeforeWindows7) {
  const VersionCase& c = GetParam();
  MenuFacts facts;
  facts.windowsMajor = c.major;
  facts.windowsMinor = c.minor;
  std::vector<std::int32_t> greyed = mainMenuMarks(facts, true).grayedIds;
  std::sort(greyed.begin(), greyed.end());
  const std::vector<std::int32_t> expected = c.greyed ? std::vector<std::int32_t>{1385, 1386} : std::vector<std::int32_t>{};
  EXPECT_EQ(greyed, expected);
  EXPECT_EQ(wallpaperFitAndFillAvailable(c.major, c.minor), !c.greyed);
}

// 5.2 is greyed because its minor number is judged against major 5, not 6; 0.0 greys the items
// just as an old version does.
INSTANTIATE_TEST_SUITE_P(Versions, WallpaperStyleTest,
                         ::testing::Values(VersionCase{"xp_5_1", 5, 1, true}, VersionCase{"vista_6_0", 6, 0, true},
                                           VersionCase{"seven_6_1", 6, 1, false},
                                           VersionCase{"eight_6_2", 6, 2, false},
                                           VersionCase{"ten_10_0", 10, 0, false},
                                           VersionCase{"failed_query_0_0", 0, 0, true},
                                           VersionCase{"server_2003_5_2", 5, 2, true}),
                         [](const ::testing::TestParamInfo<VersionCase>& p) { return std::string(p.param.name); });

// The catalog menu takes only Settings and the pins made for MenuKind::kCatalog, and it never
// marks positions or greys items.
TEST(CatalogMenuChecksTest, MarksItsOwnRowsAndPins) {
  Settings settings;
  settings.subfolders = true;
  settings.sort = 2;
  settings.sortby = 3;
  settings.sortcase = false;
  settings.autorefresh = true;
  MenuPins pins;
  pins.pin(2000, MenuKind::kCatalog);
  pins.pin(2019, MenuKind::kCatalog);
  MenuMarks marks = catalogMenuMarks(settings, pins);
  std::sort(marks.checkedIds.begin(), marks.checkedIds.end());
  // 1042 and 1046 follow the main menu's sort numbering (sort 2 gives 1042, sortby 3 gives 1046);
  // 1113 and 1115 come from the two flags set, and 2000 and 2019 are the pins.
  EXPECT_EQ(marks.checkedIds, (std::vector<std::int32_t>{1042, 1046, 1113, 1115, 2000, 2019}));
  EXPECT_TRUE(marks.checkedPositions.empty());
  EXPECT_TRUE(marks.grayedIds.empty());
}

}  // namespace
}  // namespace vistelo
