/*
 * Checks the catalog's layout and selection rules. These rules take plain numbers, flags and
 * paths, so each case can reach -1, past-the-end indexes, zero sizes and the 32-bit limits. Most
 * suites are table-driven: a TEST_P runs the rule on one named case and compares each output
 * field. The lambda given to INSTANTIATE_TEST_SUITE_P turns the case's name into the test's name.
 * Shorter rules are covered by plain TEST blocks.
 */
#include "catalog/catalog_rules.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace vistelo {
namespace {

// Extreme values for the cases that probe sign handling and overflow at the 32-bit bounds.
constexpr std::int32_t kMaxInt = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMinInt = std::numeric_limits<std::int32_t>::min();
constexpr std::uint32_t kMaxUint = std::numeric_limits<std::uint32_t>::max();

// ---- fitThumbnail ----

struct FitCase {
  // Becomes the test's name through the naming lambda, so it must stay unique in its suite and
  // hold only letters, digits and underscores, as gtest requires.
  const char* name;
  std::uint32_t width;
  std::uint32_t height;
  std::uint32_t cell;
  ThumbFit expected;  // dx, dy, width, height
};

class ThumbFitTest : public ::testing::TestWithParam<FitCase> {};

// Each field is compared on its own, so a failure names which of the four differs.
TEST_P(ThumbFitTest, PlacesThePictureInItsCell) {
  const FitCase& c = GetParam();
  const ThumbFit fit = fitThumbnail(c.width, c.height, c.cell);
  EXPECT_EQ(fit.dx, c.expected.dx);
  EXPECT_EQ(fit.dy, c.expected.dy);
  EXPECT_EQ(fit.width, c.expected.width);
  EXPECT_EQ(fit.height, c.expected.height);
}

// The fitted size brings the longer side down to the cell, rounds the other side down and never
// enlarges a small picture; the offsets centre it, also rounding down. Example: 150x20 in 100
// gives height 20*100/150 = 13 and dy (100-13)/2 = 43. A zero side or zero cell gives all zeros,
// and a side may shrink to 0, as 3x2 in a cell of 1 does. The last cases need wider than 32-bit
// products: 2147483647*256/4294967295 = 127, so dx is (256-127)/2 = 64.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ThumbFitTest,
    ::testing::Values(
        FitCase{"landscape_fills_width", 300, 100, 100, {0, 33, 100, 33}},
        FitCase{"portrait_fills_height", 100, 300, 100, {33, 0, 33, 100}},
        FitCase{"small_one_centred_at_its_size", 50, 20, 100, {25, 40, 50, 20}},
        FitCase{"odd_margin_rounds_down", 51, 21, 100, {24, 39, 51, 21}},
        FitCase{"exactly_the_cell", 100, 100, 100, {0, 0, 100, 100}},
        FitCase{"square_larger_than_the_cell", 500, 500, 100, {0, 0, 100, 100}},
        FitCase{"one_side_at_the_cell_is_fitted", 100, 40, 100, {0, 30, 100, 40}},
        FitCase{"wide_but_low_is_fitted", 150, 20, 100, {0, 43, 100, 13}},
        FitCase{"tall_but_narrow_is_fitted", 20, 150, 100, {43, 0, 13, 100}},
        FitCase{"one_pixel", 1, 1, 100, {49, 49, 1, 1}},
        FitCase{"one_pixel_in_cell_of_one", 1, 1, 1, {0, 0, 1, 1}},
        FitCase{"cell_of_one_landscape", 3, 2, 1, {0, 0, 1, 0}},
        FitCase{"cell_of_one_portrait", 2, 3, 1, {0, 0, 0, 1}},
        FitCase{"cell_of_zero", 300, 100, 0, {0, 0, 0, 0}},
        FitCase{"cell_of_zero_portrait", 100, 300, 0, {0, 0, 0, 0}},
        FitCase{"no_width", 0, 100, 100, {0, 0, 0, 0}},
        FitCase{"no_height", 100, 0, 100, {0, 0, 0, 0}},
        FitCase{"huge_wide", 100000, 1, 100, {0, 50, 100, 0}},
        FitCase{"huge_tall", 1, 100000, 100, {50, 0, 0, 100}},
        FitCase{"huge_wide_large_cell", 100000, 99999, 1000, {0, 0, 1000, 999}},
        FitCase{"beyond_32_bit_products", 4000000000u, 3, 100, {0, 50, 100, 0}},
        FitCase{"largest_sides", kMaxUint, kMaxUint - 1, kMaxUint, {0, 0, kMaxUint, kMaxUint - 1}},
        FitCase{"largest_tall", kMaxUint / 2, kMaxUint, 256, {64, 0, 127, 256}}),
    [](const ::testing::TestParamInfo<FitCase>& p) { return std::string(p.param.name); });

// ---- reselectItem ----

ReselectFacts facts(bool reselect, bool mainShown, std::int32_t returnIndex, std::int32_t focusPathIndex,
                    std::int32_t focusedItem, std::uint32_t current, std::uint32_t count) {
  // Sets every field from its argument, in parameter order, so each case below states its whole
  // input in one call.
  ReselectFacts f;
  f.reselect = reselect;
  f.mainExhibitShown = mainShown;
  f.returnPathIndex = returnIndex;
  f.focusPathIndex = focusPathIndex;
  f.focusedItem = focusedItem;
  f.currentIndex = current;
  f.count = count;
  return f;
}

struct ReselectCase {
  const char* name;
  ReselectFacts facts;
  // -1 when nothing can be selected, as in the empty-list cases; otherwise an index below count.
  std::int32_t expected;
};

class CatalogReselectTest : public ::testing::TestWithParam<ReselectCase> {};

TEST_P(CatalogReselectTest, PicksTheItem) { EXPECT_EQ(reselectItem(GetParam().facts), GetParam().expected); }

// With reselect on and the main exhibit shown, the first of return path, focus path, focused item
// and current entry that is not -1 is taken; in the other cases the current entry is taken. The
// pick is then checked against count. Past the end, or any other negative such as -7, falls back
// to the current entry, and to 0 if that is past the end too. An empty list gives -1.
INSTANTIATE_TEST_SUITE_P(
    Chain, CatalogReselectTest,
    ::testing::Values(
        // Without reselect only the current entry counts.
        ReselectCase{"plain_takes_current", facts(false, true, 1, 2, 3, 4, 10), 4},
        ReselectCase{"plain_current_past_end_gives_first", facts(false, true, 1, 2, 3, 12, 10), 0},
        // The main exhibit returns to where the user came from.
        ReselectCase{"main_takes_return_path", facts(true, true, 1, 2, 3, 4, 10), 1},
        ReselectCase{"main_without_return_takes_focus_path", facts(true, true, -1, 2, 3, 4, 10), 2},
        ReselectCase{"then_the_focused_item", facts(true, true, -1, -1, 3, 4, 10), 3},
        ReselectCase{"then_the_current_entry", facts(true, true, -1, -1, -1, 4, 10), 4},
        // Another folder starts from the current entry, which is never -1.
        ReselectCase{"other_folder_takes_current", facts(true, false, 1, 2, 3, 4, 10), 4},
        ReselectCase{"other_folder_ignores_return_path", facts(true, false, 7, -1, -1, 5, 10), 5},
        // Whatever the chain gives is checked against the count.
        ReselectCase{"return_past_end_gives_current", facts(true, true, 10, 2, 3, 4, 10), 4},
        ReselectCase{"return_past_end_and_current_too_gives_first", facts(true, true, 15, 2, 3, 10, 10), 0},
        ReselectCase{"focused_past_end_gives_current", facts(true, true, -1, -1, 20, 9, 10), 9},
        ReselectCase{"odd_negative_gives_current", facts(true, true, -7, 2, 3, 4, 10), 4},
        ReselectCase{"other_folder_current_past_end", facts(true, false, 1, 2, 3, 10, 10), 0},
        ReselectCase{"huge_current_past_end", facts(false, false, -1, -1, -1, kMaxUint, 10), 0},
        ReselectCase{"last_item_kept", facts(true, true, 9, -1, -1, 0, 10), 9},
        // Nothing to select in an empty list.
        ReselectCase{"empty_plain", facts(false, false, -1, -1, -1, 0, 0), -1},
        ReselectCase{"empty_with_chain", facts(true, true, 0, 0, 0, 0, 0), -1}),
    [](const ::testing::TestParamInfo<ReselectCase>& p) { return std::string(p.param.name); });

// ---- viewItem, closeItem ----

TEST(CatalogRulesTest, ViewOpensSelectedThenFocusedThenFirst) {
  // An index of -1 passes to the next candidate. Whichever index is picked, if it lies outside
  // 0..count-1 the result is 0, even when a later candidate would be valid, as with 10 and 5 in a
  // list of 10. An empty list also gives 0, where reselectItem gives -1.
  EXPECT_EQ(viewItem(3, 5, 10), 3u);
  EXPECT_EQ(viewItem(0, 5, 10), 0u);
  EXPECT_EQ(viewItem(-1, 5, 10), 5u);
  EXPECT_EQ(viewItem(-1, -1, 10), 0u);
  EXPECT_EQ(viewItem(9, -1, 10), 9u);
  // Past the end: the first entry, not the next in the chain.
  EXPECT_EQ(viewItem(10, 5, 10), 0u);
  EXPECT_EQ(viewItem(-1, 10, 10), 0u);
  EXPECT_EQ(viewItem(kMaxInt, 5, 10), 0u);
  EXPECT_EQ(viewItem(kMinInt, kMinInt, 10), 0u);
  EXPECT_EQ(viewItem(2, 1, 0), 0u);
}

TEST(CatalogRulesTest, CloseReturnsToTheCurrentEntryOrTheFirst) {
  // Any current index outside 0..count-1, negative ones included, gives the first entry; with no
  // entries the result is still 0.
  EXPECT_EQ(closeItem(4, 10), 4u);
  EXPECT_EQ(closeItem(0, 10), 0u);
  EXPECT_EQ(closeItem(9, 10), 9u);
  EXPECT_EQ(closeItem(10, 10), 0u);
  EXPECT_EQ(closeItem(-1, 10), 0u);
  EXPECT_EQ(closeItem(kMinInt, 10), 0u);
  EXPECT_EQ(closeItem(0, 0), 0u);
}

// ---- catalogKey ----

constexpr KeyModifiers kPlain{};
// The three flags are listed as Shift, Ctrl, Alt, as the names of these constants bear out; kPlain
// holds none.
constexpr KeyModifiers kShift{true, false, false};
constexpr KeyModifiers kCtrl{false, true, false};
constexpr KeyModifiers kAlt{false, false, true};
constexpr KeyModifiers kShiftCtrl{true, true, false};
constexpr KeyModifiers kShiftAlt{true, false, true};
constexpr KeyModifiers kCtrlAlt{false, true, true};
constexpr KeyModifiers kAll{true, true, true};

// Expected results: cmd for a numbered command, act for any other action with command 0.
CatalogKey cmd(std::int32_t n) { return {CatalogKeyAction::kCommand, n}; }
CatalogKey act(CatalogKeyAction a) { return {a, 0}; }
// The default-constructed result, which catalogKey gives for any key it leaves alone; both of its
// fields are compared.
const CatalogKey kNothing{};

struct KeyCase {
  const char* name;
  std::uint32_t key;
  KeyModifiers held;
  CatalogKey expected;
};

class CatalogKeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(CatalogKeyTest, MapsTheKey) {
  const KeyCase& c = GetParam();
  const CatalogKey got = catalogKey(c.key, c.held);
  EXPECT_EQ(got.action, c.expected.action);
  EXPECT_EQ(got.command, c.expected.command);
}

// The first group acts under any modifiers. A key with several variants takes the first held flag,
// in its own order, that has a mapping: A with Shift and Ctrl gives the Shift command, F with all
// three the Shift one, F with Ctrl and Alt the Alt one, and V with Shift and Alt the Alt one. Held
// flags without a mapping are ignored, so F5 with Ctrl matches plain F5. Lower-case a matches
// nothing, and 0x141 with Ctrl matches nothing even though its low byte is the code of A.
INSTANTIATE_TEST_SUITE_P(
    Table, CatalogKeyTest,
    ::testing::Values(
        // Keys that act whatever is held.
        KeyCase{"backspace", 0x08, kPlain, cmd(1057)}, KeyCase{"backspace_all", 0x08, kAll, cmd(1057)},
        KeyCase{"pause", 0x13, kCtrl, cmd(1115)}, KeyCase{"space", 0x20, kShift, cmd(1056)},
        KeyCase{"insert", 0x2D, kPlain, cmd(1111)}, KeyCase{"delete", 0x2E, kShiftCtrl, cmd(1431)},
        KeyCase{"apps", 0x5D, kPlain, act(CatalogKeyAction::kShellMenu)},
        KeyCase{"apps_shift", 0x5D, kShift, act(CatalogKeyAction::kShellMenu)},
        KeyCase{"f1", 0x70, kPlain, act(CatalogKeyAction::kCatalogMenu)},
        KeyCase{"f1_alt", 0x70, kAlt, act(CatalogKeyAction::kCatalogMenu)},
        KeyCase{"f3", 0x72, kCtrlAlt, cmd(1142)},
        KeyCase{"f11", 0x7A, kPlain, act(CatalogKeyAction::kToggleMaximize)},
        KeyCase{"f11_ctrl", 0x7A, kCtrl, act(CatalogKeyAction::kToggleMaximize)},
        // A: Shift before Ctrl.
        KeyCase{"a_plain", 'A', kPlain, kNothing}, KeyCase{"a_shift", 'A', kShift, cmd(1101)},
        KeyCase{"a_ctrl", 'A', kCtrl, act(CatalogKeyAction::kSelectAll)},
        KeyCase{"a_shift_ctrl", 'A', kShiftCtrl, cmd(1101)}, KeyCase{"a_alt", 'A', kAlt, kNothing},
        KeyCase{"b_shift", 'B', kShift, cmd(1113)}, KeyCase{"b_ctrl", 'B', kCtrl, kNothing},
        KeyCase{"c_ctrl", 'C', kCtrl, cmd(1411)}, KeyCase{"c_shift", 'C', kShift, kNothing},
        KeyCase{"d_shift", 'D', kShift, cmd(1102)}, KeyCase{"d_plain", 'D', kPlain, kNothing},
        // F: Shift, then Alt, then Ctrl.
        KeyCase{"f_plain", 'F', kPlain, kNothing}, KeyCase{"f_shift", 'F', kShift, cmd(1103)},
        KeyCase{"f_alt", 'F', kAlt, cmd(1040)}, KeyCase{"f_ctrl", 'F', kCtrl, cmd(1141)},
        KeyCase{"f_shift_ctrl", 'F', kShiftCtrl, cmd(1103)}, KeyCase{"f_ctrl_alt", 'F', kCtrlAlt, cmd(1040)},
        KeyCase{"f_all", 'F', kAll, cmd(1103)},
        // K, R, V: Ctrl before Alt.
        KeyCase{"k_ctrl", 'K', kCtrl, cmd(1043)}, KeyCase{"k_alt", 'K', kAlt, cmd(1044)},
        KeyCase{"k_ctrl_alt", 'K', kCtrlAlt, cmd(1043)}, KeyCase{"k_shift", 'K', kShift, kNothing},
        KeyCase{"l_shift", 'L', kShift, cmd(1106)}, KeyCase{"l_alt", 'L', kAlt, kNothing},
        KeyCase{"r_ctrl", 'R', kCtrl, cmd(1112)}, KeyCase{"r_alt", 'R', kAlt, cmd(1042)},
        KeyCase{"r_ctrl_alt", 'R', kCtrlAlt, cmd(1112)}, KeyCase{"r_plain", 'R', kPlain, kNothing},
        KeyCase{"v_ctrl", 'V', kCtrl, cmd(1423)}, KeyCase{"v_alt", 'V', kAlt, cmd(1041)},
        KeyCase{"v_shift_alt", 'V', kShiftAlt, cmd(1041)}, KeyCase{"v_ctrl_alt", 'V', kCtrlAlt, cmd(1423)},
        KeyCase{"x_ctrl", 'X', kCtrl, cmd(1412)}, KeyCase{"x_plain", 'X', kPlain, kNothing},
        // Function keys with a Shift variant, some with a plain one.
        KeyCase{"f4_plain", 0x73, kPlain, kNothing}, KeyCase{"f4_alt", 0x73, kAlt, cmd(1515)},
        KeyCase{"f4_shift_alt", 0x73, kShiftAlt, cmd(1515)},
        KeyCase{"f5_plain", 0x74, kPlain, cmd(1055)}, KeyCase{"f5_shift", 0x74, kShift, cmd(1105)},
        KeyCase{"f5_ctrl", 0x74, kCtrl, cmd(1055)},
        KeyCase{"f7_plain", 0x76, kPlain, kNothing}, KeyCase{"f7_shift", 0x76, kShift, cmd(1101)},
        KeyCase{"f8_plain", 0x77, kPlain, cmd(1151)}, KeyCase{"f8_shift", 0x77, kShiftCtrl, cmd(1103)},
        KeyCase{"f9_plain", 0x78, kAlt, cmd(1161)}, KeyCase{"f9_shift", 0x78, kShift, cmd(1104)},
        // Keys the catalog leaves to the list view.
        KeyCase{"lower_case_letter", 'a', kCtrl, kNothing}, KeyCase{"e_ctrl", 'E', kCtrl, kNothing},
        KeyCase{"f2", 0x71, kPlain, kNothing}, KeyCase{"f6", 0x75, kShift, kNothing},
        KeyCase{"f10", 0x79, kPlain, kNothing}, KeyCase{"f12", 0x7B, kPlain, kNothing},
        KeyCase{"enter", 0x0D, kPlain, kNothing}, KeyCase{"escape", 0x1B, kPlain, kNothing},
        KeyCase{"no_key", 0, kAll, kNothing}, KeyCase{"past_the_byte", 0x141, kCtrl, kNothing}),
    [](const ::testing::TestParamInfo<KeyCase>& p) { return std::string(p.param.name); });

// ---- typeAheadItem ----

std::vector<ExhibitEntry> entriesOf(std::initializer_list<const wchar_t*> paths) {
  // Only the path is given; the other three members are left value-initialized.
  std::vector<ExhibitEntry> list;
  for (const wchar_t* p : paths) list.push_back(ExhibitEntry{p, {}, {}, {}});
  return list;
}

// Names starting with a sit at 0 and 4, and names starting with b at 1 and 3, so the cases can
// check both wrapping around and skipping ahead to a later match.
const std::vector<ExhibitEntry> kNames = entriesOf({
    L"C:\\p\\apple.jpg",   // 0
    L"C:\\p\\Bird.jpg",    // 1
    L"C:\\p\\cat.jpg",     // 2
    L"C:\\b\\x\\big.png",  // 3: the folder's letter does not count, the name's does
    L"C:\\p\\Anna.jpg",    // 4
    L"C:\\p\\dog.jpg",     // 5
});

struct TypeCase {
  const char* name;
  std::int32_t selected;
  wchar_t typed;
  bool shift;
  std::int32_t expected;
};

class CatalogTypeAheadTest : public ::testing::TestWithParam<TypeCase> {};

TEST_P(CatalogTypeAheadTest, MovesToTheNextMatchingName) {
  const TypeCase& c = GetParam();
  EXPECT_EQ(typeAheadItem(kNames, c.selected, c.typed, c.shift), c.expected);
}

// The search starts after the selected entry, wraps past the end and checks the selected one last.
// It compares the typed letter, case-folded, with the first letter after the last backslash.
// Example: selected 3 and typed b checks 4, 5, 0, then 1. No match, or Shift held, keeps the
// selection; a selection outside the list gives -1 with or without Shift.
INSTANTIATE_TEST_SUITE_P(
    Names, CatalogTypeAheadTest,
    ::testing::Values(TypeCase{"forward_from_selected", 0, L'b', false, 1},
                      TypeCase{"forward_skips_to_later_match", 1, L'b', false, 3},
                      TypeCase{"wraps_to_the_start", 3, L'b', false, 1},
                      TypeCase{"letter_case_ignored_typed_upper", 0, L'B', false, 1},
                      TypeCase{"letter_case_ignored_name_upper", 0, L'a', false, 4},
                      TypeCase{"wraps_past_the_end", 4, L'a', false, 0},
                      TypeCase{"selected_is_searched_last", 2, L'c', false, 2},
                      TypeCase{"no_match_keeps_selected", 2, L'z', false, 2},
                      TypeCase{"folder_letter_never_matches", 0, L'p', false, 0},
                      TypeCase{"last_selected_wraps", 5, L'c', false, 2},
                      TypeCase{"shift_keeps_selected", 0, L'b', true, 0},
                      TypeCase{"no_selection", -1, L'b', false, -1},
                      TypeCase{"no_selection_with_shift", -1, L'b', true, -1},
                      TypeCase{"selection_past_the_end", 6, L'b', false, -1},
                      TypeCase{"selection_past_the_end_with_shift", 6, L'b', true, -1},
                      TypeCase{"odd_negative", kMinInt, L'b', false, -1}),
    [](const ::testing::TestParamInfo<TypeCase>& p) { return std::string(p.param.name); });

// Folding also covers letters beyond ASCII, so U+00E4 finds U+00C4 and the reverse, but plain a
// does not match U+00C4.
TEST(CatalogTypeAheadTest, NonAsciiLettersFoldToo) {
  const std::vector<ExhibitEntry> list = entriesOf({L"C:\\p\\zebra.jpg", L"C:\\p\\\u00C4pfel.jpg",
                                                    L"C:\\p\\\u00E4rger.jpg", L"C:\\p\\\u00D6l.jpg"});
  EXPECT_EQ(typeAheadItem(list, 0, L'\u00E4', false), 1);
  EXPECT_EQ(typeAheadItem(list, 1, L'\u00E4', false), 2);
  EXPECT_EQ(typeAheadItem(list, 2, L'\u00C4', false), 1);
  EXPECT_EQ(typeAheadItem(list, 0, L'\u00F6', false), 3);
  // Only the letter's own case counts: A is not A-umlaut.
  EXPECT_EQ(typeAheadItem(list, 0, L'a', false), 0);
}

// Entry 1 has no backslash and entry 2 has an empty name, so neither is found. Typing a from 0
// reaches 3, and from 3 the search wraps around and ends on 3 itself. Neither the backslash nor
// the drive letter C matches, since only the text after the last backslash counts.
TEST(CatalogTypeAheadTest, NamesWithoutABackslashOrEmptyNeverMatch) {
  const std::vector<ExhibitEntry> list = entriesOf({L"C:\\p\\x.jpg", L"apple.jpg", L"C:\\p\\", L"C:\\p\\a.jpg"});
  EXPECT_EQ(typeAheadItem(list, 0, L'a', false), 3);
  EXPECT_EQ(typeAheadItem(list, 3, L'a', false), 3);
  // Typing the backslash does not find the entry whose name is empty.
  EXPECT_EQ(typeAheadItem(list, 0, L'\\', false), 0);
  EXPECT_EQ(typeAheadItem(list, 0, L'C', false), 0);
}

TEST(CatalogTypeAheadTest, EmptyListHasNoSelection) {
  // Index 0 is already past the end of an empty list, so the result is -1 with or without Shift.
  EXPECT_EQ(typeAheadItem({}, 0, L'a', false), -1);
  EXPECT_EQ(typeAheadItem({}, 0, L'a', true), -1);
}

// ---- rangeToKeep ----

struct RangeCase {
  const char* name;
  std::int32_t anchor;
  std::int32_t focused;
  std::uint32_t selected;
  std::uint32_t count;
  bool prune;
  std::uint32_t first;
  std::uint32_t last;
};

class CatalogRangeTest : public ::testing::TestWithParam<RangeCase> {};

// first and last are checked only when pruning is expected; when prune is false the test leaves
// them unconstrained.
TEST_P(CatalogRangeTest, KeepsAnchorToFocus) {
  const RangeCase& c = GetParam();
  const KeepRange r = rangeToKeep(c.anchor, c.focused, c.selected, c.count);
  EXPECT_EQ(r.prune, c.prune);
  if (c.prune) {
    EXPECT_EQ(r.first, c.first);
    EXPECT_EQ(r.last, c.last);
  }
}

// Pruning needs more than one selected item and both anchor and focus inside 0..count-1. The kept
// range then runs inclusively from the smaller index to the larger, so anchor 7 and focus 3 keep
// 3..7. The selected count is not checked against count, and empty_list is rejected because index
// 0 is past the end of an empty list.
INSTANTIATE_TEST_SUITE_P(
    Ranges, CatalogRangeTest,
    ::testing::Values(RangeCase{"anchor_before_focus", 2, 5, 4, 10, true, 2, 5},
                      RangeCase{"anchor_after_focus", 7, 3, 5, 10, true, 3, 7},
                      RangeCase{"anchor_is_focus", 4, 4, 2, 10, true, 4, 4},
                      RangeCase{"whole_list", 0, 9, 10, 10, true, 0, 9},
                      RangeCase{"one_selected", 2, 5, 1, 10, false, 0, 0},
                      RangeCase{"none_selected", 2, 5, 0, 10, false, 0, 0},
                      RangeCase{"no_anchor", -1, 5, 3, 10, false, 0, 0},
                      RangeCase{"no_focus", 2, -1, 3, 10, false, 0, 0},
                      RangeCase{"anchor_past_end", 10, 5, 3, 10, false, 0, 0},
                      RangeCase{"focus_past_end", 2, 10, 3, 10, false, 0, 0},
                      RangeCase{"empty_list", 0, 0, 2, 0, false, 0, 0},
                      RangeCase{"odd_negative_anchor", kMinInt, 1, 3, 10, false, 0, 0}),
    [](const ::testing::TestParamInfo<RangeCase>& p) { return std::string(p.param.name); });

// ---- targetFolder ----

TEST(CatalogRulesTest, TargetFolderIsTheItemsOwnFolder) {
  // With an item, the result is its path up to the last backslash, whatever the extension. A drive
  // root keeps its backslash, and a bare name with no backslash gives an empty folder rather than
  // the viewed one.
  const std::wstring viewed = L"C:\\viewed";
  const std::wstring file = L"C:\\a\\b.jpg";
  const std::wstring link = L"C:\\a\\b.lnk";
  const std::wstring onDrive = L"D:\\x.jpg";
  const std::wstring deep = L"\\\\server\\share\\p\\q.jpg";
  const std::wstring bare = L"x.jpg";
  EXPECT_EQ(targetFolder(&file, viewed), L"C:\\a");
  EXPECT_EQ(targetFolder(&link, viewed), L"C:\\a");
  EXPECT_EQ(targetFolder(&onDrive, viewed), L"D:\\");
  EXPECT_EQ(targetFolder(&deep, viewed), L"\\\\server\\share\\p");
  EXPECT_EQ(targetFolder(&bare, viewed), L"");
}

// Without an item the viewed folder is returned: a bare drive such as E: gains its backslash, and
// an empty folder stays empty.
TEST(CatalogRulesTest, TargetFolderWithoutAnItemIsTheViewedFolder) {
  EXPECT_EQ(targetFolder(nullptr, L"C:\\viewed"), L"C:\\viewed");
  EXPECT_EQ(targetFolder(nullptr, L"E:"), L"E:\\");
  EXPECT_EQ(targetFolder(nullptr, L"E:\\"), L"E:\\");
  EXPECT_EQ(targetFolder(nullptr, L""), L"");
}

// ---- visibleItems ----

struct VisibleCase {
  const char* name;
  std::int32_t firstRowTop;
  std::int32_t rowHeight;
  std::uint32_t columns;
  std::int32_t viewHeight;
  std::uint32_t count;
  // first and last bound a half-open range of item indexes, with last capped at count; {0, 0}
  // means nothing is visible, even when scrolled far down.
  ItemRange expected;
};

class CatalogVisibleTest : public ::testing::TestWithParam<VisibleCase> {};

TEST_P(CatalogVisibleTest, GivesTheItemsInView) {
  const VisibleCase& c = GetParam();
  const ItemRange r = visibleItems(c.firstRowTop, c.rowHeight, c.columns, c.viewHeight, c.count);
  EXPECT_EQ(r.first, c.expected.first);
  EXPECT_EQ(r.last, c.expected.last);
}

// A row counts when any of its pixels lies inside the view. first is the first such row times
// columns; last is the row after the last such one times columns, capped at count. Example: with
// top -101 and rows of 100, row 0 ends at -1 and is out, while rows 1 to 4 show (row 4 by one
// pixel, starting at 299), giving {4, 20}. huge_count_tall_view needs arithmetic beyond 32 bits.
// Zero columns or count, or a row or view height of zero or less, gives {0, 0}.
INSTANTIATE_TEST_SUITE_P(
    Rows, CatalogVisibleTest,
    ::testing::Values(
        VisibleCase{"top_rows_exactly", 0, 100, 4, 300, 100, {0, 12}},
        VisibleCase{"partly_shown_last_row", 0, 100, 4, 301, 100, {0, 16}},
        VisibleCase{"scrolled_a_pixel_short_of_a_row", -99, 100, 4, 300, 100, {0, 16}},
        VisibleCase{"scrolled_a_whole_row", -100, 100, 4, 300, 100, {4, 16}},
        VisibleCase{"scrolled_a_row_and_a_pixel", -101, 100, 4, 300, 100, {4, 20}},
        VisibleCase{"first_row_below_the_top", 50, 100, 4, 300, 100, {0, 12}},
        VisibleCase{"first_row_at_the_bottom_edge", 300, 100, 4, 300, 100, {0, 0}},
        VisibleCase{"first_row_a_pixel_above_the_bottom", 299, 100, 4, 300, 100, {0, 4}},
        VisibleCase{"last_row_part_full", 0, 100, 4, 1000, 10, {0, 10}},
        VisibleCase{"scrolled_to_the_last_row", -200, 100, 4, 300, 10, {8, 10}},
        VisibleCase{"scrolled_past_everything", -300, 100, 4, 300, 10, {0, 0}},
        VisibleCase{"one_column", -250, 50, 1, 120, 100, {5, 8}},
        VisibleCase{"no_items", 0, 100, 4, 300, 0, {0, 0}},
        VisibleCase{"no_columns", 0, 100, 0, 300, 10, {0, 0}},
        VisibleCase{"no_row_height", 0, 0, 4, 300, 10, {0, 0}},
        VisibleCase{"negative_row_height", 0, -100, 4, 300, 10, {0, 0}},
        VisibleCase{"no_view", 0, 100, 4, 0, 10, {0, 0}},
        VisibleCase{"negative_view", 0, 100, 4, -5, 10, {0, 0}},
        VisibleCase{"huge_count_deep_scroll", kMinInt, 1, kMaxUint, 2, kMaxUint, {0, 0}},
        VisibleCase{"huge_count_wide_rows", -1, 1, kMaxUint / 2, kMaxInt, kMaxUint, {kMaxUint / 2, kMaxUint}},
        VisibleCase{"huge_count_tall_view", kMinInt, 1, 1, kMaxInt, kMaxUint,
                    {2147483648u, kMaxUint}},
        VisibleCase{"far_below", kMaxInt, 1, 4, kMaxInt, 100, {0, 0}}),
    [](const ::testing::TestParamInfo<VisibleCase>& p) { return std::string(p.param.name); });

// ---- usableCatalogRect ----

TEST(CatalogRulesTest, UsableRectIsWiderAndTallerThanAThumbnail) {
  // Fields run left, top, right, bottom, as the right-before-left case shows. Width and height
  // must each exceed the thumbnail size, so 101 passes for 100 and 100 fails. Differences are
  // taken without 32-bit wrap: kMinInt to kMaxInt spans more than kMaxInt and passes, while
  // reversed extremes stay negative and fail. A negative size lets even an empty rectangle pass.
  EXPECT_TRUE(usableCatalogRect({0, 0, 101, 101}, 100));
  EXPECT_FALSE(usableCatalogRect({0, 0, 100, 101}, 100));
  EXPECT_FALSE(usableCatalogRect({0, 0, 101, 100}, 100));
  EXPECT_TRUE(usableCatalogRect({-500, -500, -399, -399}, 100));
  EXPECT_FALSE(usableCatalogRect({0, 0, 0, 0}, 100));
  EXPECT_FALSE(usableCatalogRect({200, 200, 100, 300}, 50));  // right before left
  // Extreme corners do not wrap around into a wide rectangle.
  EXPECT_TRUE(usableCatalogRect({kMinInt, kMinInt, kMaxInt, kMaxInt}, kMaxInt));
  EXPECT_FALSE(usableCatalogRect({kMaxInt, kMaxInt, kMinInt, kMinInt}, 100));
  EXPECT_FALSE(usableCatalogRect({kMaxInt, 0, kMinInt, 500}, 100));
  EXPECT_TRUE(usableCatalogRect({0, 0, 1, 1}, 0));
  EXPECT_TRUE(usableCatalogRect({0, 0, 0, 0}, -1));
}

}  // namespace
}  // namespace vistelo
