/*
 * Checks planShowHide against a table of cases: each case pairs the six facts with the eight-part
 * plan they should produce, and one parameterised test compares the plan field by field. The cases
 * cover the window alone, the window with its catalog open and visible or hidden, wallpaper mode,
 * hiding the viewer and a modal pause, in both directions.
 */
#include "window/show_hide.h"

#include <gtest/gtest.h>

#include <string>

namespace vistelo {
namespace {

using F = ShowHideFront;

// One row of the table; name becomes the test's name through the generator at the end, so each
// must be unique and made only of letters, digits and underscores.
struct ShowHideCase {
  const char* name;
  ShowHideFacts facts;
  ShowHidePlan plan;
};

// Facts: main visible, catalog open, catalog visible, wallpaper, hide viewer, modal pause.
// Plan: suspend, hide main, hide catalog, invalidate, show main, show catalog, front, resume.
class ShowHideTest : public ::testing::TestWithParam<ShowHideCase> {};

// Each field is checked on its own so a failing case reports which step of the plan differs, not
// just that two plans are unequal.
TEST_P(ShowHideTest, Plans) {
  const ShowHideCase& c = GetParam();
  const ShowHidePlan plan = planShowHide(c.facts);
  EXPECT_EQ(plan.suspendClock, c.plan.suspendClock);
  EXPECT_EQ(plan.hideMain, c.plan.hideMain);
  EXPECT_EQ(plan.hideCatalog, c.plan.hideCatalog);
  EXPECT_EQ(plan.invalidateDesktop, c.plan.invalidateDesktop);
  EXPECT_EQ(plan.showMain, c.plan.showMain);
  EXPECT_EQ(plan.showCatalog, c.plan.showCatalog);
  EXPECT_EQ(plan.front, c.plan.front);
  EXPECT_EQ(plan.resumeClock, c.plan.resumeClock);
}

// Reading a row: a visible window with nothing else set is hidden, suspends the clock and
// invalidates the desktop; the same window hidden is shown, put in front and resumes the clock,
// but during a modal pause it does not resume. The two wallpaper rows expect the plan built from
// empty braces.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShowHideTest,
    ::testing::Values(
        ShowHideCase{"visible_window_hides_and_holds_the_clock",
                     {true, false, false, false, false, false},
                     {true, true, false, true, false, false, F::kNone, false}},
        ShowHideCase{"hidden_window_comes_back_in_front_and_counts_on",
                     {false, false, false, false, false, false},
                     {false, false, false, false, true, false, F::kMain, true}},
        ShowHideCase{"shown_during_a_dialog_leaves_the_dialog_its_pause",
                     {false, false, false, false, false, true},
                     {false, false, false, false, true, false, F::kMain, false}},
        ShowHideCase{"hidden_during_a_dialog_still_hides",
                     {true, false, false, false, false, true},
                     {true, true, false, true, false, false, F::kNone, false}},
        ShowHideCase{"wallpaper_without_catalog_does_nothing",
                     {false, false, false, true, false, false},
                     {}},
        ShowHideCase{"wallpaper_visible_flag_changes_nothing",
                     {true, false, false, true, false, false},
                     {}},
        ShowHideCase{"visible_catalog_goes_with_the_visible_window",
                     {true, true, true, false, false, false},
                     {false, true, true, true, false, false, F::kNone, false}},
        ShowHideCase{"visible_catalog_over_a_hidden_window_goes_alone",
                     {false, true, true, false, true, false},
                     {false, false, true, true, false, false, F::kNone, false}},
        ShowHideCase{"hidden_catalog_comes_back_with_the_window",
                     {false, true, false, false, false, false},
                     {false, false, false, false, true, true, F::kCatalog, false}},
        ShowHideCase{"hidden_catalog_with_hide_viewer_comes_back_alone",
                     {false, true, false, false, true, false},
                     {false, false, false, false, false, true, F::kCatalog, false}},
        ShowHideCase{"hidden_catalog_in_wallpaper_mode_comes_back_alone",
                     {false, true, false, true, false, false},
                     {false, false, false, false, false, true, F::kCatalog, false}},
        ShowHideCase{"hidden_catalog_during_a_dialog_comes_back_without_touching_the_clock",
                     {false, true, false, false, false, true},
                     {false, false, false, false, true, true, F::kCatalog, false}}),
    [](const ::testing::TestParamInfo<ShowHideCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace vistelo
