/*
 * Tests for the sizing of the view and the prepared picture. viewClientSize and viewDrawnSize size
 * the window and the picture from a ViewRule, either wrapped to the picture within a fixed area or
 * inside a fixed client. combineTurns folds two RotateFlip operations into one, checked pixel by
 * pixel through turnPixels. planPreparation picks the turn, the sizes and whether the picture is
 * reduced by its own reduction. cappedPreparedSize and smallerPreparedSize keep prepared sizes
 * within the side and pixel limits.
 */
#include "view/view_rule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "view/pixel_scaler.h"

namespace vistelo {
namespace {

// As the cases below show, kSqueeze fits the whole picture inside the room, while kShrinkOnly
// fills the room's height and lets the width run over.
constexpr FitModes kSqueeze{true, true, false};
constexpr FitModes kShrinkOnly{false, true, false};

ViewRule wrapped(FitModes modes, std::int32_t zoom = 0, bool clamp = true) {
  ViewRule rule;
  rule.wrap = true;
  rule.wrapArea = {10, 40, 1010, 840};  // 1000 x 800 of room
  rule.clampToArea = clamp;
  rule.zoom = zoom;
  rule.modes = modes;
  return rule;
}

ViewRule windowed(Size32 client, FitModes modes, std::int32_t zoom = 0) {
  ViewRule rule;
  rule.client = client;
  rule.zoom = zoom;
  rule.modes = modes;
  return rule;
}

struct RuleCase {
  const char* name;
  Size32 image;
  ViewRule rule;
  Size32 client;
  Size32 drawn;
};

class ViewRuleTest : public ::testing::TestWithParam<RuleCase> {};

TEST_P(ViewRuleTest, GivesTheClientAndTheDrawnSize) {
  const RuleCase& c = GetParam();
  EXPECT_EQ(viewClientSize(c.image, c.rule), c.client);
  const DrawnSize drawn = viewDrawnSize(c.image, c.rule);
  EXPECT_EQ((Size32{drawn.width, drawn.height}), c.drawn);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ViewRuleTest,
    ::testing::Values(
        RuleCase{"wrap_fits_a_large_picture", {4000, 3000}, wrapped(kSqueeze), {1000, 750}, {1000, 750}},
        RuleCase{"wrap_keeps_a_small_one", {300, 200}, wrapped(kSqueeze), {300, 200}, {300, 200}},
        // The window is cut to the room; the picture still covers it.
        RuleCase{"wrap_shrink_only_covers", {4000, 3000}, wrapped(kShrinkOnly), {1000, 800}, {1066, 800}},
        RuleCase{"wrap_at_100_percent_is_cut", {4000, 3000}, wrapped(kSqueeze, 100), {1000, 800}, {4000, 3000}},
        RuleCase{"wrap_unclamped_takes_the_zoom", {400, 300}, wrapped(kSqueeze, 50, false), {200, 150}, {200, 150}},
        RuleCase{"windowed_fits_the_client", {4000, 3000}, windowed({800, 800}, kSqueeze), {800, 800}, {800, 600}},
        RuleCase{"windowed_zoom", {400, 300}, windowed({800, 800}, kSqueeze, 25), {800, 800}, {100, 75}},
        RuleCase{"no_room", {400, 300}, windowed({0, 500}, kSqueeze), {0, 500}, {0, 0}}),
    [](const ::testing::TestParamInfo<RuleCase>& p) { return std::string(p.param.name); });

// Rules count as equal when they differ only in a field their mode ignores: the client under wrap,
// or the wrap area without it. A change to a field in use, such as the wrap area or the modes,
// makes them differ.
TEST(ViewRuleTest, ComparesOnlyWhatTheRuleUses) {
  ViewRule a = wrapped(kSqueeze);
  ViewRule b = a;
  b.client = {5, 5};  // not used with Wrap
  EXPECT_EQ(a, b);
  b.wrapArea.right += 1;
  EXPECT_NE(a, b);
  ViewRule c = windowed({800, 600}, kSqueeze);
  ViewRule d = c;
  d.wrapArea = {1, 2, 3, 4};
  EXPECT_EQ(c, d);
  d.modes.stretch = true;
  EXPECT_NE(c, d);
}

std::vector<std::uint32_t> turned(const std::vector<std::uint32_t>& pixels, std::int32_t& width,
                                  std::int32_t& height, RotateFlip operation) {
  // turnPixels writes into a buffer with the same pixel count; for quarter turns the sides are
  // swapped afterwards, so the next call reads the right shape.
  std::vector<std::uint32_t> out(pixels.size());
  turnPixels(pixels.data(), width, height, operation, out.data());
  if (swapsSides(operation)) std::swap(width, height);
  return out;
}

TEST(CombineTurnsTest, OneTurnDoesWhatTheTwoDo) {
  const std::vector<std::uint32_t> image = {1, 2, 3, 4, 5, 6};  // 3 x 2
  // All 64 ordered pairs of the eight RotateFlip values are applied to a 3 x 2 image of distinct
  // pixels, so any difference in placement or shape shows.
  for (int a = 0; a < 8; ++a) {
    for (int b = 0; b < 8; ++b) {
      std::int32_t w1 = 3, h1 = 2, w2 = 3, h2 = 2;
      const auto first = static_cast<RotateFlip>(a);
      const auto then = static_cast<RotateFlip>(b);
      const std::vector<std::uint32_t> twoSteps = turned(turned(image, w1, h1, first), w1, h1, then);
      const std::vector<std::uint32_t> oneStep = turned(image, w2, h2, combineTurns(first, then));
      EXPECT_EQ(twoSteps, oneStep) << a << " then " << b;
    }
  }
}

PrepareRule ruleFor(std::int32_t interpolation, FitModes modes = kSqueeze) {
  PrepareRule rule;
  rule.view = wrapped(modes);
  rule.aspectArea = {1024, 768};
  rule.interpolation = interpolation;
  return rule;
}

TEST(PlanPreparationTest, TurnsFitsAndChoosesTheScaler) {
  // A photo stored lying on its side (EXIF 6) stands up, then fits the room.
  const PreparePlan upright = planPreparation({4000, 3000}, 6, ruleFor(0));
  EXPECT_EQ(upright.turn, RotateFlip::Rotate90FlipNone);
  EXPECT_EQ(upright.turned, (Size32{3000, 4000}));
  // The turned 3000 x 4000 picture meets the 800-high room: a scale of 0.2 gives 600 x 800.
  // beforeTurn is the same scale applied before turning, 800 x 600.
  EXPECT_EQ((Size32{upright.drawn.width, upright.drawn.height}), (Size32{600, 800}));
  EXPECT_EQ(upright.beforeTurn, (Size32{800, 600}));
  EXPECT_TRUE(upright.ownReduction);

  // ownReduction follows the interpolation for reductions: true with 0, false with 7. A stretch
  // enlargement of 100 x 80, ten times each way, is false, while a picture kept at its own size is
  // true.
  EXPECT_FALSE(planPreparation({4000, 3000}, 1, ruleFor(7)).ownReduction);  // the chosen quality
  FitModes stretch = kSqueeze;
  stretch.stretch = true;
  const PreparePlan enlarged = planPreparation({100, 80}, 1, ruleFor(0, stretch));
  EXPECT_EQ((Size32{enlarged.drawn.width, enlarged.drawn.height}), (Size32{1000, 800}));
  EXPECT_FALSE(enlarged.ownReduction);
  EXPECT_TRUE(planPreparation({100, 80}, 1, ruleFor(0)).ownReduction);  // its own size: a copy
}

TEST(PlanPreparationTest, TheUsersTurnComesAfterTheRotationLock) {
  PrepareRule rule = ruleFor(0);
  rule.turning.lock.rotation = 90;
  rule.turning.lock.rotateaspect = false;
  rule.userTurn = RotateFlip::Rotate90FlipNone;
  const PreparePlan plan = planPreparation({400, 300}, 3, rule);  // EXIF 3: upside down
  EXPECT_EQ(plan.lockRotation, 90);
  // The turns compose in order: EXIF 3 (Rotate180FlipNone), then the lock's 90 degrees, then the
  // user's turn. The two quarter turns swap the sides back, so 400 x 300 stays.
  EXPECT_EQ(plan.turn, combineTurns(combineTurns(RotateFlip::Rotate180FlipNone, RotateFlip::Rotate90FlipNone),
                                    RotateFlip::Rotate90FlipNone));
  EXPECT_EQ(plan.turned, (Size32{400, 300}));
}

// A zoom lock of 400 % over a 12-megapixel photo asks for 16000 x 12000, beyond what Zoom
// In goes to: the picture is made at its own size and drawn scaled up, and the zoom stays
// the one asked for. Within the limits an enlargement is made at the size shown.
TEST(PlanPreparationTest, AnEnlargementBeyondTheZoomLimitsIsMadeAtItsOwnSize) {
  PrepareRule rule = ruleFor(0, FitModes{});
  rule.view.zoom = 400;
  const PreparePlan plan = planPreparation({4000, 3000}, 6, rule);  // lying on its side
  EXPECT_EQ(plan.drawn.zoom, 400);
  // The turned 3000 x 4000 picture at 400 % is drawn 12000 x 16000, but prepared at its own 4000 x
  // 3000 before the turn.
  EXPECT_EQ((Size32{plan.drawn.width, plan.drawn.height}), (Size32{12000, 16000}));
  EXPECT_EQ(plan.beforeTurn, (Size32{4000, 3000}));
  EXPECT_TRUE(plan.ownReduction);
  rule.view.zoom = 200;
  const PreparePlan within = planPreparation({2000, 1500}, 1, rule);
  // 2000 x 1500 at 200 % is 4000 x 3000, within the limits, so it is prepared at that size and not
  // by its own reduction.
  EXPECT_EQ(within.beforeTurn, (Size32{4000, 3000}));
  EXPECT_FALSE(within.ownReduction);
  // A picture larger than the limits at its own size is made within them.
  rule.view.zoom = 100;
  const PreparePlan huge = planPreparation({20000, 20000}, 1, rule);
  // 20000 x 20000 at 100 % is prepared at 8192 x 8192.
  EXPECT_EQ(huge.beforeTurn, (Size32{8192, 8192}));
}

struct CapCase {
  const char* name;
  Size32 asked;
  Size32 capped;
};

class CappedSizeTest : public ::testing::TestWithParam<CapCase> {};

TEST_P(CappedSizeTest, KeepsWithinBothLimits) {
  const Size32 got = cappedPreparedSize(GetParam().asked);
  EXPECT_EQ(got, GetParam().capped);
  // Both caps are checked in every case, whatever size it expects.
  EXPECT_LE(got.width, kMaxDrawnSide);
  EXPECT_LE(got.height, kMaxDrawnSide);
  EXPECT_LE(static_cast<std::int64_t>(got.width) * got.height, kMaxDrawnPixels);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CappedSizeTest,
    ::testing::Values(CapCase{"within", {1920, 1080}, {1920, 1080}},
                      CapCase{"at_the_side_limit", {16384, 4096}, {16384, 4096}},
                      CapCase{"long_strip", {60000, 1}, {16384, 1}},
                      CapCase{"tall_strip", {3, 100000}, {1, 16384}},
                      CapCase{"too_many_pixels", {16000, 12000}, {9459, 7094}},
                      CapCase{"both", {40000, 30000}, {9459, 7094}},
                      CapCase{"no_room", {0, 600}, {1, 1}}),
    [](const ::testing::TestParamInfo<CapCase>& p) { return std::string(p.param.name); });

TEST(CappedSizeTest, EachSmallerSizeHalvesThePixelsDownToOne) {
  Size32 size{9459, 7094};
  int steps = 0;
  // Starting from the capped 9459 x 7094, each smaller size may have at most half the pixels, plus
  // up to width + height for rounding, and must shrink at least one side. 1 x 1 must be reached in
  // under 40 steps, and the 64-step cap ends the loop if sizes stop shrinking.
  while (!(size == Size32{1, 1}) && steps < 64) {
    const Size32 next = smallerPreparedSize(size);
    EXPECT_LE(static_cast<std::int64_t>(next.width) * next.height,
              static_cast<std::int64_t>(size.width) * size.height / 2 + size.width + size.height);
    EXPECT_TRUE(next.width < size.width || next.height < size.height);
    size = next;
    ++steps;
  }
  EXPECT_EQ(size, (Size32{1, 1}));
  EXPECT_LT(steps, 40);
}

}  // namespace
}  // namespace vistelo
