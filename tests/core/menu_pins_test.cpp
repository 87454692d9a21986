// Pinning the popup menus: what each choice does to the pins, which level opens next,
// and the points the menu travels with.
#include "ui/menu_pins.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vistelo {
namespace {

// One round of the menu as the window layer runs it: the command chosen (0 when the
// menu was dismissed) runs first, a Pin through `pin`, then the menu decides whether
// it opens again.
std::int32_t choose(MenuPins& pins, std::int32_t command, MenuKind kind) {
  // The command reaches pin only when menuRunFor says it runs as a command and isPinCommand
  // accepts it for this menu kind. So a main-menu third-level pin such as 3012 leaves a catalog's
  // pins alone. afterChoice runs for every command, pin or not, and its result is what the stories
  // compare with reopensWith.
  if (menuRunFor(command, kind) == MenuRun::kCommand && MenuPins::isPinCommand(command, kind)) pins.pin(command, kind);
  return pins.afterChoice(command, kind);
}

// One choice in a story and what must follow it: afterChoice's result, then the level levelToShow
// reports, which is checked even when the menu stays closed.
struct Step {
  std::int32_t command;
  std::int32_t reopensWith;  // -1: stays closed
  MenuLevel shownNext;       // the level the next opening shows
};

// Neither a submenu nor a third level: the whole menu shows.
constexpr MenuLevel kWhole = {-1, -1};
// A second-level submenu at position p of the top menu; in the stories 2000 + p pins it, so 2003
// reopens sub(3).
MenuLevel sub(std::int32_t p) { return {p, -1}; }
// A third-level submenu at position p inside the submenu at parent; the stories pair 3116 with
// third(4, 16) and 3310 with third(9, 10).
MenuLevel third(std::int32_t parent, std::int32_t p) { return {parent, p}; }

// A named run of steps played in order on one fresh MenuPins; the name becomes the test's suffix,
// so it must be letters, digits and underscores.
struct PinStory {
  const char* name;
  MenuKind kind;
  std::vector<Step> steps;
};

class PinStoryTest : public ::testing::TestWithParam<PinStory> {};

TEST_P(PinStoryTest, ReopensTheExpectedLevel) {
  const PinStory& story = GetParam();
  // Pins carry from one step to the next, so each step's expectations depend on every step before
  // it; the failure messages name the step index and command to locate the break.
  MenuPins pins;
  for (std::size_t i = 0; i < story.steps.size(); ++i) {
    const Step& step = story.steps[i];
    EXPECT_EQ(choose(pins, step.command, story.kind), step.reopensWith) << "step " << i << ": " << step.command;
    // Read after every step, even when the menu stays closed: exit_from_pinned_menu_never_reopens
    // expects third(4, 16) still shown after Exit returns -1.
    const MenuLevel level = pins.levelToShow();
    EXPECT_EQ(level.submenu, step.shownNext.submenu) << "step " << i;
    EXPECT_EQ(level.thirdLevel, step.shownNext.thirdLevel) << "step " << i;
  }
}

// Short names for the story table below.
const MenuKind kMain = MenuKind::kMain;
const MenuKind kCatalog = MenuKind::kCatalog;

// Trace of sort_from_pinned_whole_menu_esc_back_to_whole: 2000 pins the whole menu and reopens at
// 0; 2003 pins Sort, reopening 3 with sub(3); the Sort command 1045 keeps that; the first
// dismissal (0) drops only the Sort pin and reopens the whole menu; the second drops the last pin
// and returns -1. Without the whole-menu pin, as in sort_from_unpinned_whole_menu, one dismissal
// closes the menu for good.
INSTANTIATE_TEST_SUITE_P(
    Menus, PinStoryTest,
    ::testing::Values(
        // Nothing pinned: a command closes the menu for good.
        PinStory{"unpinned_command_closes", kMain, {{1051, -1, kWhole}, {0, -1, kWhole}}},
        PinStory{"whole_menu_next_then_esc_releases",
                 kMain,
                 {{2000, 0, kWhole}, {1051, 0, kWhole}, {0, -1, kWhole}, {1051, -1, kWhole}}},
        PinStory{"whole_menu_pin_again_unpins", kMain, {{2000, 0, kWhole}, {2000, -1, kWhole}}},
        PinStory{"sort_from_unpinned_whole_menu",
                 kMain,
                 {{2003, 3, sub(3)}, {1045, 3, sub(3)}, {0, -1, kWhole}, {1045, -1, kWhole}}},
        PinStory{"sort_from_pinned_whole_menu_esc_back_to_whole",
                 kMain,
                 {{2000, 0, kWhole}, {2003, 3, sub(3)}, {1045, 3, sub(3)}, {0, 0, kWhole}, {0, -1, kWhole}}},
        PinStory{"unpinning_sort_reopens_the_pinned_whole_menu",
                 kMain,
                 {{2000, 0, kWhole}, {2003, 3, sub(3)}, {2003, 0, kWhole}}},
        PinStory{"scroll_from_pinned_navigate_esc_one_level_at_a_time",
                 kMain,
                 {{2000, 0, kWhole},
                  {2004, 4, sub(4)},
                  {3116, 16, third(4, 16)},
                  {1061, 16, third(4, 16)},
                  {0, 4, sub(4)},
                  {0, 0, kWhole},
                  {0, -1, kWhole}}},
        PinStory{"unpinning_scroll_returns_to_navigate",
                 kMain,
                 {{2004, 4, sub(4)}, {3116, 16, third(4, 16)}, {3116, 4, sub(4)}}},
        PinStory{"loop_alone", kMain, {{3012, 10, third(2, 10)}, {1031, 10, third(2, 10)}, {0, -1, kWhole}}},
        // Archive sits at the same position in Favorites as Loop in Slideshow: the pins
        // are told apart by their parent too.
        PinStory{"archive_pin_does_not_release_loop",
                 kMain,
                 {{3012, 10, third(2, 10)}, {3310, 10, third(9, 10)}, {3310, -1, kWhole}}},
        PinStory{"exit_from_pinned_menu_never_reopens",
                 kMain,
                 {{2000, 0, kWhole}, {2004, 4, sub(4)}, {3116, 16, third(4, 16)}, {1515, -1, third(4, 16)}}},
        PinStory{"catalog_whole_and_sort", kCatalog,
                 {{2000, 0, kWhole}, {2018, 18, sub(18)}, {1045, 18, sub(18)}, {0, 0, kWhole}, {0, -1, kWhole}}},
        PinStory{"catalog_view_close_exit_end_it", kCatalog,
                 {{2000, 0, kWhole}, {2020, 20, sub(20)}, {1, -1, sub(20)}, {2, -1, sub(20)}, {1515, -1, sub(20)}}},
        // The main menu's third-level Pins mean nothing to the catalog.
        PinStory{"catalog_ignores_third_level_pins", kCatalog, {{2000, 0, kWhole}, {3012, 0, kWhole}}}),
    [](const ::testing::TestParamInfo<PinStory>& p) { return std::string(p.param.name); });

// Exit (1515) returns -1 yet changes no pin, so all three pins set here are still reported
// afterwards, including the third-level one under submenu 22; the pins are public fields read
// directly.
TEST(MenuPinsTest, ExitKeepsThePinsAsTheyWere) {
  MenuPins pins;
  pins.pin(2000);
  pins.pin(2022);
  pins.pin(3417);
  EXPECT_EQ(pins.afterChoice(1515), -1);
  EXPECT_TRUE(pins.menuPinned);
  EXPECT_EQ(pins.pinnedSubmenu, 22);
  EXPECT_EQ(pins.pinnedThirdLevel, 17);
  EXPECT_EQ(pins.pinnedThirdLevelParent, 22);
}

// Pinning 3310 under submenu 9 records parent 9 and position 10 and leaves the second-level pin on
// 9 in place.
TEST(MenuPinsTest, ThirdLevelPinLeavesThePinnedSubmenu) {
  MenuPins pins;
  pins.pin(2009);
  pins.pin(3310);
  EXPECT_EQ(pins.pinnedSubmenu, 9);
  EXPECT_EQ(pins.pinnedThirdLevelParent, 9);
  EXPECT_EQ(pins.pinnedThirdLevel, 10);
}

// One id and whether isPinCommand should accept it for the main menu and for the catalog.
struct PinIdCase {
  std::int32_t id;
  bool main;
  bool catalog;
};

class PinIdTest : public ::testing::TestWithParam<PinIdCase> {};

TEST_P(PinIdTest, RecognisesPinCommands) {
  const PinIdCase& c = GetParam();
  EXPECT_EQ(MenuPins::isPinCommand(c.id, MenuKind::kMain), c.main) << c.id;
  EXPECT_EQ(MenuPins::isPinCommand(c.id, MenuKind::kCatalog), c.catalog) << c.id;
  // pin must give the same answer as isPinCommand for the main menu, and a refused id must leave
  // every pin unset: false for the whole menu, -1 for both levels.
  MenuPins pins;
  EXPECT_EQ(pins.pin(c.id, MenuKind::kMain), c.main) << c.id;
  if (!c.main) {
    EXPECT_FALSE(pins.menuPinned);
    EXPECT_EQ(pins.pinnedSubmenu, -1);
    EXPECT_EQ(pins.pinnedThirdLevel, -1);
  }
}

// Ids on both sides of accepted ones: 2000, 2018 and 2020 pin in both menus; 2002, 2010, 2027,
// 3012 and 3417 pin only in the main menu. Neighbours such as 2001, 2011, 2028 and 3418, plus Exit
// and 0, pin in neither.
INSTANTIATE_TEST_SUITE_P(Ids, PinIdTest,
                         ::testing::Values(PinIdCase{2000, true, true}, PinIdCase{2001, false, false},
                                           PinIdCase{2002, true, false}, PinIdCase{2005, false, false},
                                           PinIdCase{2010, true, false}, PinIdCase{2011, false, false},
                                           PinIdCase{2016, false, false}, PinIdCase{2018, true, true},
                                           PinIdCase{2020, true, true}, PinIdCase{2021, false, false},
                                           PinIdCase{2025, false, false}, PinIdCase{2027, true, false},
                                           PinIdCase{2028, false, false}, PinIdCase{3012, true, false},
                                           PinIdCase{3417, true, false}, PinIdCase{3418, false, false},
                                           PinIdCase{1515, false, false}, PinIdCase{0, false, false}));

// checkedPins names one id per level, in the order whole menu, submenu, third level, and these are
// the ids that set the pins; with nothing pinned the first slot holds 0.
TEST(MenuPinsTest, CheckedPinsFollowEachLevel) {
  MenuPins pins;
  pins.pin(2000);
  pins.pin(2004);
  pins.pin(3116);
  const MenuPins::Checked checked = pins.checkedPins();
  EXPECT_EQ(checked.ids[0], 2000);
  EXPECT_EQ(checked.ids[1], 2004);
  EXPECT_EQ(checked.ids[2], 3116);
  EXPECT_EQ(MenuPins().checkedPins().ids[0], 0);
}

// A screen point to send through the reopen parameter and back.
struct PointCase {
  const char* name;
  std::int32_t x;
  std::int32_t y;
};

class ReopenPointTest : public ::testing::TestWithParam<PointCase> {};

// reopenPointFrom must undo reopenPointParam exactly for every point in the signed 16-bit range,
// including negative ones from monitors left of or above the primary.
TEST_P(ReopenPointTest, ArrivesWhereItLeft) {
  const PointCase& c = GetParam();
  EXPECT_EQ(reopenPointFrom(reopenPointParam(c.x, c.y)), (ScreenPoint{c.x, c.y}));
}

// In high_word_wraps_past_top the stored y, 32700 + 100 = 32800, no longer fits a signed 16-bit
// word, yet the round trip must still give 32700; lowest_values and highest_values probe both ends
// of the range.
INSTANTIATE_TEST_SUITE_P(
    Points, ReopenPointTest,
    ::testing::Values(PointCase{"origin", 0, 0}, PointCase{"primary_monitor", 640, 480},
                      PointCase{"just_above_primary", 10, -50}, PointCase{"far_above", 10, -150},
                      PointCase{"left_monitor", -1900, 300}, PointCase{"left_and_above", -300, -700},
                      PointCase{"high_word_wraps_past_top", 500, 32700},
                      PointCase{"lowest_values", -32768, -32768}, PointCase{"highest_values", 32767, 32767}),
    [](const ::testing::TestParamInfo<PointCase>& p) { return std::string(p.param.name); });

// The low word holds x and the high word y + 100, each as 16 bits. (10, -50) gives 0x000A and 50 =
// 0x32; (-1, 0) gives 0xFFFF and 100 = 0x64; (300, 200) gives 300 in both words.
TEST(ReopenPointTest, CarriesYPlusAHundredInTheHighWord) {
  EXPECT_EQ(reopenPointParam(10, -50), 0x0032000Au);
  EXPECT_EQ(reopenPointParam(-1, 0), 0x0064FFFFu);
  EXPECT_EQ(reopenPointParam(300, 200), (300u | (300u << 16)));
}

// A packed parameter, the point to read from it, and whether it should count as a keyboard
// request.
struct ContextPointCase {
  const char* name;
  std::uint32_t lParam;
  ScreenPoint point;
  bool fromKeyboard;
};

class ContextMenuPointTest : public ::testing::TestWithParam<ContextPointCase> {};

TEST_P(ContextMenuPointTest, ReadsSignedWords) {
  const ContextPointCase& c = GetParam();
  // fromKeyboard starts opposite to the expected value, so a case passes only if contextMenuPoint
  // writes it, in either direction.
  bool fromKeyboard = !c.fromKeyboard;
  EXPECT_EQ(contextMenuPoint(c.lParam, fromKeyboard), c.point);
  EXPECT_EQ(fromKeyboard, c.fromKeyboard);
}

// The low word is x and the high word y, both signed: 0xFF9C is -100 and 0xFF38 is -200. Only both
// words at 0xFFFF mark a keyboard request; a single -1 word is still a mouse point.
INSTANTIATE_TEST_SUITE_P(
    Points, ContextMenuPointTest,
    ::testing::Values(ContextPointCase{"mouse", 0x00C80064u, {100, 200}, false},
                      ContextPointCase{"keyboard", 0xFFFFFFFFu, {-1, -1}, true},
                      ContextPointCase{"left_and_above", 0xFF38FF9Cu, {-100, -200}, false},
                      ContextPointCase{"only_y_minus_one", 0xFFFF0000u, {0, -1}, false},
                      ContextPointCase{"only_x_minus_one", 0x0000FFFFu, {-1, 0}, false}),
    [](const ::testing::TestParamInfo<ContextPointCase>& p) { return std::string(p.param.name); });

// Whether the setting asks for the cursor, the cursor, the window rectangle, and whether the
// cursor should win.
struct KeyPointCase {
  const char* name;
  bool atCursor;
  ScreenPoint cursor;
  ScreenRect window;
  bool atTheCursor;
};

class KeyMenuPointTest : public ::testing::TestWithParam<KeyPointCase> {};

// keyMenuPoint is expected to return the cursor only when the setting is on and the cursor lies in
// the window, and the given corner otherwise.
TEST_P(KeyMenuPointTest, ChoosesCursorOrWindowCorner) {
  const KeyPointCase& c = GetParam();
  const ScreenPoint corner = {104, 54};
  const ScreenPoint expected = c.atTheCursor ? c.cursor : corner;
  EXPECT_EQ(keyMenuPoint(c.atCursor, c.cursor, c.window, corner), expected);
}

// The rectangle reads left, top, right, bottom and is half-open: (100, 50) counts as inside, while
// x = 500 or y = 400 falls outside. The last case has all-negative coordinates.
INSTANTIATE_TEST_SUITE_P(
    Points, KeyMenuPointTest,
    ::testing::Values(KeyPointCase{"at_cursor_inside", true, {300, 200}, {100, 50, 500, 400}, true},
                      KeyPointCase{"at_cursor_outside", true, {600, 200}, {100, 50, 500, 400}, false},
                      KeyPointCase{"setting_off_inside", false, {300, 200}, {100, 50, 500, 400}, false},
                      KeyPointCase{"top_left_corner_is_inside", true, {100, 50}, {100, 50, 500, 400}, true},
                      KeyPointCase{"right_edge_is_outside", true, {500, 200}, {100, 50, 500, 400}, false},
                      KeyPointCase{"bottom_edge_is_outside", true, {300, 400}, {100, 50, 500, 400}, false},
                      KeyPointCase{"window_left_of_primary", true, {-700, -20}, {-1000, -100, -200, 300}, true}),
    [](const ::testing::TestParamInfo<KeyPointCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace vistelo
