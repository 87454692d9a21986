// The decisions behind the small dialogs: how the number field reads back, where a
// Go To answer lands, what each kind of dialog shows and stores, and which action
// each find/filter button chooses.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "config/settings.h"
#include "config/string_tables.h"
#include "exhibit/find_record.h"
#include "exhibit/go_to.h"
#include "resources/resource_ids.h"
#include "ui/dialog_kinds.h"
#include "ui/number_field.h"

namespace vistelo {
namespace {

// previous is what readNumberField returns when the text does not read as a number.
struct FieldCase {
  const char* name;
  const wchar_t* text;
  std::uint32_t previous;
  std::uint32_t expected;
};

class NumberFieldTest : public ::testing::TestWithParam<FieldCase> {};

TEST_P(NumberFieldTest, ReadsBack) {
  const FieldCase& c = GetParam();
  EXPECT_EQ(readNumberField(c.text, c.previous), c.expected);
}

// Empty text and blanks alone read 0, but nullptr keeps previous. Blanks may surround the digits
// but not split them, and signs or letters keep previous. Values above 4294967295 keep previous,
// while leading zeros do not count toward that limit: 26 digits ending in 42 read 42.
INSTANTIATE_TEST_SUITE_P(
    Texts, NumberFieldTest,
    ::testing::Values(FieldCase{"digits", L"250", 7, 250},
                      FieldCase{"zero_typed", L"0", 7, 0},
                      FieldCase{"empty_reads_zero", L"", 7, 0},
                      FieldCase{"blanks_alone_read_zero", L"  ", 7, 0},
                      FieldCase{"leading_zeros", L"000012", 7, 12},
                      FieldCase{"blanks_around_pasted_number", L" 12\t", 7, 12},
                      FieldCase{"largest_unsigned", L"4294967295", 7, 4294967295u},
                      FieldCase{"one_past_32_bits_keeps_old", L"4294967296", 7, 7},
                      FieldCase{"far_past_32_bits_keeps_old", L"99999999999", 7, 7},
                      FieldCase{"many_leading_zeros_still_fit", L"00000000000000000000000042", 7, 42},
                      FieldCase{"pasted_letters_keep_old", L"abc", 7, 7},
                      FieldCase{"digits_then_letters_keep_old", L"12abc", 7, 7},
                      FieldCase{"minus_sign_keeps_old", L"-5", 7, 7},
                      FieldCase{"plus_sign_keeps_old", L"+5", 7, 7},
                      FieldCase{"inner_blank_keeps_old", L"1 2", 7, 7},
                      FieldCase{"no_text_at_all_keeps_old", nullptr, 7, 7}),
    [](const ::testing::TestParamInfo<FieldCase>& p) { return std::string(p.param.name); });

// answer counts from 1; index is the zero-based result, checked only when moves is true.
struct GoToCase {
  const char* name;
  std::uint32_t answer;
  std::uint32_t count;
  bool moves;
  std::uint32_t index;  // when it moves
};

class GoToTest : public ::testing::TestWithParam<GoToCase> {};

TEST_P(GoToTest, PicksIndex) {
  const GoToCase& c = GetParam();
  // 99 marks an index that goToIndex must leave alone when it returns false.
  std::uint32_t index = 99;
  EXPECT_EQ(goToIndex(c.answer, c.count, index), c.moves);
  EXPECT_EQ(index, c.moves ? c.index : 99u);
}

// A nonzero answer lands on (answer - 1) modulo count: 12 of 10 gives 1, and 4294967295 gives
// 4294967294 % 10 = 4. Answer 0 or count 0 moves nothing.
INSTANTIATE_TEST_SUITE_P(
    Answers, GoToTest,
    ::testing::Values(GoToCase{"first", 1, 10, true, 0},
                      GoToCase{"last", 10, 10, true, 9},
                      GoToCase{"wraps_past_the_end", 12, 10, true, 1},
                      GoToCase{"zero_does_nothing", 0, 10, false, 0},
                      GoToCase{"emptied_list_does_nothing", 5, 0, false, 0},
                      GoToCase{"largest_answer_wraps", 4294967295u, 10, true, 4},
                      GoToCase{"single_entry", 7, 1, true, 0}),
    [](const ::testing::TestParamInfo<GoToCase>& p) { return std::string(p.param.name); });

struct KindCase {
  const char* name;
  std::int32_t kind;
  const wchar_t* title;
  const wchar_t* label;
};

class NumberKindTest : public ::testing::TestWithParam<KindCase> {};

TEST_P(NumberKindTest, ShowsTitleAndLabel) {
  const KindCase& c = GetParam();
  // Kinds without a string give kNoDialogString, compared here as empty text; the others are
  // looked up in langTable's dialog texts.
  const NumberDialogStrings strings = numberDialogStrings(c.kind);
  auto text = [](std::int32_t number) {
    return std::wstring(number == kNoDialogString ? L"" : langTable().dialogText(number));
  };
  EXPECT_EQ(text(strings.title), c.title);
  EXPECT_EQ(text(strings.label), c.label);
}

// Only kinds 2, 6, 8, 10 and 12 open a number dialog; 4, an odd kind, a negative kind and the text
// kind 18 give neither title nor label.
INSTANTIATE_TEST_SUITE_P(
    Kinds, NumberKindTest,
    ::testing::Values(KindCase{"timer", 2, L"Slideshow Timer", L"Milliseconds"},
                      KindCase{"go_to", 6, L"Go To", L"(Image index)"},
                      KindCase{"thumbnail_size", 8, L"Thumbnail Size", L"(Default: 100)"},
                      KindCase{"zoom_step", 10, L"Zoom Step", L"(Default: 10)"},
                      KindCase{"collage_size", 12, L"Collage Size", L"(Default: 250)"},
                      KindCase{"blend_opacity_is_no_dialog", 4, L"", L""},
                      KindCase{"odd_kind", 3, L"", L""},
                      KindCase{"negative_kind", -1, L"", L""},
                      KindCase{"text_dialog_kind", 18, L"", L""}),
    [](const ::testing::TestParamInfo<KindCase>& p) { return std::string(p.param.name); });

struct TitleCase {
  const char* name;
  std::int32_t kind;
  const wchar_t* title;
};

class TextKindTest : public ::testing::TestWithParam<TitleCase> {};

TEST_P(TextKindTest, ShowsTitle) {
  const TitleCase& c = GetParam();
  // Same lookup as for number dialogs, with kNoDialogString read as empty text.
  const std::int32_t title = textDialogTitle(c.kind);
  EXPECT_EQ(std::wstring(title == kNoDialogString ? L"" : langTable().dialogText(title)), c.title);
}

// Kinds 18 and 19 are text dialogs; 20 and the number kind 2 have no text title.
INSTANTIATE_TEST_SUITE_P(Kinds, TextKindTest,
                         ::testing::Values(TitleCase{"image_viewer", 18, L"Image Viewer"},
                                           TitleCase{"file_manager", 19, L"File Manager"},
                                           TitleCase{"find_title_is_not_a_text_kind", 20, L""},
                                           TitleCase{"number_kind", 2, L""}),
                         [](const ::testing::TestParamInfo<TitleCase>& p) { return std::string(p.param.name); });

struct ActionCase {
  const char* name;
  int command;
  std::int32_t action;
};

class FindActionTest : public ::testing::TestWithParam<ActionCase> {};

// Maps a dialog command to a find action, or to -1 for commands that choose none.
TEST_P(FindActionTest, ChoosesAction) {
  const ActionCase& c = GetParam();
  EXPECT_EQ(findActionForCommand(c.command), c.action);
}

// Command 2 is Cancel or Escape; 1, edit notifications and the check box give -1.
INSTANTIATE_TEST_SUITE_P(
    Commands, FindActionTest,
    ::testing::Values(ActionCase{"find_button", IDC_FIND_FIND, kFindActionFind},
                      // The default button: Enter in the dialog filters.
                      ActionCase{"filter_button", IDC_FIND_FILTER, kFindActionFilter},
                      ActionCase{"exclude_button", IDC_FIND_EXCLUDE, kFindActionExclude},
                      ActionCase{"cancel_or_escape", 2, kFindActionCancelled},
                      ActionCase{"ok_is_no_button_here", 1, -1},
                      ActionCase{"edit_notification", IDC_DIALOG_EDIT, -1},
                      ActionCase{"check_box", IDC_FIND_FILENAME, -1}),
    [](const ::testing::TestParamInfo<ActionCase>& p) { return std::string(p.param.name); });

struct StoreCase {
  const char* name;
  std::int32_t kind;
  std::uint32_t answer;
  std::int32_t expected;
};

class StoreAnswerTest : public ::testing::TestWithParam<StoreCase> {};

// numberSettingForKind picks the Settings field as a pointer to member, and storeNumberAnswer
// writes the unsigned answer into it within that field's range.
TEST_P(StoreAnswerTest, StoresWithinRange) {
  const StoreCase& c = GetParam();
  Settings settings;
  std::int32_t Settings::*field = numberSettingForKind(c.kind);
  ASSERT_NE(field, nullptr);
  storeNumberAnswer(settings, field, c.answer);
  EXPECT_EQ(settings.*field, c.expected);
}

// Ranges shown by the cases: the timer is at most 86400000 ms, one day, so 3000000000, above
// 2147483647, is not stored as a negative; thumbnail size is at least 16, zoom step at least 1 and
// collage size at most 4096.
INSTANTIATE_TEST_SUITE_P(
    Answers, StoreAnswerTest,
    ::testing::Values(StoreCase{"timer_as_entered", 2, 1500, 1500},
                      StoreCase{"timer_zero", 2, 0, 0},
                      // Above the signed range: must not wrap to a negative period.
                      StoreCase{"timer_huge_kept_at_most_a_day", 2, 3000000000u, 86400000},
                      StoreCase{"thumbnail_size_as_entered", 8, 150, 150},
                      StoreCase{"thumbnail_size_zero_kept_at_smallest", 8, 0, 16},
                      StoreCase{"zoom_step_as_entered", 10, 25, 25},
                      StoreCase{"zoom_step_zero_kept_at_one", 10, 0, 1},
                      StoreCase{"collage_size_as_entered", 12, 300, 300},
                      StoreCase{"collage_size_huge_kept_at_largest", 12, 4294967295u, 4096}),
    [](const ::testing::TestParamInfo<StoreCase>& p) { return std::string(p.param.name); });

// Go To (6) and blend opacity (4) have no setting, so they return nullptr.
TEST(NumberSettingTest, EachKindEditsItsOwnSetting) {
  EXPECT_EQ(numberSettingForKind(2), &Settings::timer);
  EXPECT_EQ(numberSettingForKind(8), &Settings::thumbsize);
  EXPECT_EQ(numberSettingForKind(10), &Settings::zoomstep);
  EXPECT_EQ(numberSettingForKind(12), &Settings::collagesize);
  EXPECT_EQ(numberSettingForKind(6), nullptr);  // Go To edits the position, no setting
  EXPECT_EQ(numberSettingForKind(4), nullptr);
}

// Storing a zoom step leaves every other number setting at its default.
TEST(NumberSettingTest, OtherSettingsStayUntouched) {
  Settings settings;
  const Settings defaults;
  storeNumberAnswer(settings, numberSettingForKind(10), 42);
  EXPECT_EQ(settings.zoomstep, 42);
  EXPECT_EQ(settings.timer, defaults.timer);
  EXPECT_EQ(settings.thumbsize, defaults.thumbsize);
  EXPECT_EQ(settings.collagesize, defaults.collagesize);
}

}  // namespace
}  // namespace vistelo
