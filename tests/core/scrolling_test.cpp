/*
 * Tests the arithmetic behind scrolling a picture larger than its view. It covers the step chosen
 * by the modifier flags, how far the picture overflows the view on each axis, and clamping a
 * scroll position into that overflow. It also covers the frames of an automatic scroll that starts
 * from the origin, and gathering wheel deltas into whole notches.
 */
#include "view/scrolling.h"

#include <gtest/gtest.h>

namespace vistelo {
namespace {

TEST(ScrollStepTest, ModifierKeysChooseTheStep) {
  EXPECT_EQ(scrollStep(false, false, false), 100);
  EXPECT_EQ(scrollStep(true, false, false), 200);
  EXPECT_EQ(scrollStep(false, true, false), 500);
  EXPECT_EQ(scrollStep(false, false, true), 1);
  EXPECT_EQ(scrollStep(true, true, true), 200);  // Shift comes first
}

struct ClampCase {
  const char* name;
  Point32 wanted;
  Size32 overflow;
  Point32 expected;
};

class ClampScrollTest : public ::testing::TestWithParam<ClampCase> {};

TEST_P(ClampScrollTest, TheViewStaysOnThePicture) {
  // Each axis is clamped to the range 0 to overflow: 350 against 200 gives 200, and -30 gives 0.
  EXPECT_EQ(clampScroll(GetParam().wanted, GetParam().overflow), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ClampScrollTest,
    ::testing::Values(ClampCase{"inside", {50, 60}, {200, 100}, {50, 60}},
                      ClampCase{"past_the_right_edge", {350, 60}, {200, 100}, {200, 60}},
                      ClampCase{"before_the_left_edge", {-30, 60}, {200, 100}, {0, 60}},
                      ClampCase{"picture_narrower_than_the_view", {100, 100}, {0, 0}, {0, 0}},
                      ClampCase{"only_tall", {100, 500}, {0, 300}, {0, 300}}),
    [](const ::testing::TestParamInfo<ClampCase>& p) { return std::string(p.param.name); });

TEST(OverflowTest, OnlyWhatExceedsTheView) {
  EXPECT_EQ(overflowOf({3000, 2000}, {1000, 700}), (Size32{2000, 1300}));
  // Each axis is the picture minus the view, floored at 0: 3000 - 1000 = 2000, while 800 against
  // 1000 gives 0.
  EXPECT_EQ(overflowOf({800, 2000}, {1000, 700}), (Size32{0, 1300}));
}

struct AutoscrollCase {
  const char* name;
  Point32 target;
  Size32 overflow;
};

class AutoscrollTest : public ::testing::TestWithParam<AutoscrollCase> {};

TEST_P(AutoscrollTest, EndsOnTheTargetWithoutOvershooting) {
  const AutoscrollCase& c = GetParam();
  const std::vector<Point32> frames = autoscrollFrames(c.target, c.overflow);
  const Point32 end = clampScroll(c.target, c.overflow);
  ASSERT_FALSE(frames.empty());
  EXPECT_EQ(frames.back(), end);
  // Frames start from the origin, so each one must go no further back than the one before it and
  // no further on than the clamped end.
  Point32 previous{0, 0};
  for (const Point32& f : frames) {
    EXPECT_LE(f.x, end.x);
    EXPECT_LE(f.y, end.y);
    EXPECT_GE(f.x, previous.x);
    EXPECT_GE(f.y, previous.y);
    EXPECT_FALSE(f == previous);  // every frame moves
    previous = f;
  }
  EXPECT_LE(frames.size(), 102u);  // about a hundred frames whatever the size
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AutoscrollTest,
    ::testing::Values(AutoscrollCase{"to_the_centre", {1000, 650}, {2000, 1300}},
                      AutoscrollCase{"only_across", {1000, 0}, {2000, 0}},
                      AutoscrollCase{"only_down", {0, 3}, {0, 7}},
                      AutoscrollCase{"one_pixel", {1, 1}, {1, 1}},
                      AutoscrollCase{"huge", {50000, 40000}, {100000, 80000}},
                      AutoscrollCase{"target_past_the_edge", {5000, 5000}, {300, 200}}),
    [](const ::testing::TestParamInfo<AutoscrollCase>& p) { return std::string(p.param.name); });

TEST(AutoscrollTest, NothingToScrollNoFrames) {
  // There are no frames when the clamped end is the origin, either because the target is zero or
  // because there is no overflow to scroll into.
  EXPECT_TRUE(autoscrollFrames({0, 0}, {500, 500}).empty());
  EXPECT_TRUE(autoscrollFrames({300, 300}, {0, 0}).empty());
}

TEST(WheelNotchesTest, FinePiecesAddUpToWholeNotches) {
  WheelNotches wheel;
  // Deltas count 120 per notch, and a remainder is kept for the next call, so three 40s make one
  // notch.
  EXPECT_EQ(wheel.add(120), 1);
  EXPECT_EQ(wheel.add(-240), -2);
  EXPECT_EQ(wheel.add(40), 0);
  EXPECT_EQ(wheel.add(40), 0);
  EXPECT_EQ(wheel.add(40), 1);
  EXPECT_EQ(wheel.add(100), 0);
  EXPECT_EQ(wheel.add(-30), 0);  // turning back drops the 100 gathered forward
  // -30 and -90 gather to -120, which is one notch back.
  EXPECT_EQ(wheel.add(-90), -1);
  EXPECT_EQ(wheel.add(360), 3);
}

}  // namespace
}  // namespace vistelo
