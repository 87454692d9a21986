/*
 * Tests for planTransition, which builds a TransitionPlan of steps for a screen transition effect,
 * and applyTransitionStep, which applies one step from a source view onto the frame and returns
 * the changed rectangle. Each step carries area copies, a blend alpha and a pause. Plans draw
 * their random choices from a passed function, so tests use either a seeded LCG for repeatable
 * variety or a function returning one fixed value. runEffect plays a whole plan onto a blank
 * frame. The checks cover the bounds of every copy, the pause limits, the exact final frame, and
 * the step counts and pauses of particular effects.
 */
#include "view/transitions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace vistelo {
namespace {

// A repeatable stand-in for the C runtime's rand(): a plain LCG over 0..32767.
std::uint32_t randomState = 1;
// Returns bits 16 to 30 of the new state. Tests store a seed in randomState before planning, so
// the same seed yields the same plan.
int seededRandom() {
  randomState = randomState * 1103515245u + 12345u;
  return static_cast<int>((randomState >> 16) & 0x7FFF);
}

// Always the same value, for plans whose random choices a test fixes.
int fixedValue = 0;
// Every random draw in a plan gets this value, so derived numbers such as the blade width or
// dissolve block size can be worked out by hand.
int fixedRandom() { return fixedValue; }

struct Frame {
  // pixelCount treats negative sides as zero, so a Frame can be built for any Size32; the vector
  // holds width * height copies of fill.
  Frame(Size32 size, std::uint32_t fill) : width(size.width), height(size.height), pixels(pixelCount(size), fill) {}
  static std::size_t pixelCount(Size32 s) {
    return static_cast<std::size_t>(s.width > 0 ? s.width : 0) * static_cast<std::size_t>(s.height > 0 ? s.height : 0);
  }
  // Rows are packed: the stride equals the width and is counted in pixels.
  PixelTarget target() { return {pixels.data(), width, height, width}; }
  std::int32_t width;
  std::int32_t height;
  std::vector<std::uint32_t> pixels;
};

// Every pixel different, and none equal to the old frame's fill.
Frame newView(Size32 size) {
  Frame f(size, 0);
  // Every value is odd because of the | 1u, so none equals the 0 fill that runEffect's frame
  // starts with, and any pixel left uncopied shows in the comparison.
  for (std::size_t i = 0; i < f.pixels.size(); ++i) f.pixels[i] = static_cast<std::uint32_t>(i + 1) * 2654435761u | 1u;
  return f;
}

// A span passes only if it is nonempty and lies within [0, limit). With a zero side no copy can
// pass, so plans for empty areas must carry none.
bool inside(std::int32_t from, std::int32_t length, std::int32_t limit) {
  return from >= 0 && length > 0 && from + length <= limit;
}

// The final copy of a plan: the whole new view.
void copyWholeFrame(const PixelTarget& source, const PixelTarget& frame) {
  // Each target is indexed by its own stride, so source and frame may differ in row layout.
  for (std::int32_t y = 0; y < frame.height; ++y)
    for (std::int32_t x = 0; x < frame.width; ++x)
      frame.rows[static_cast<std::ptrdiff_t>(y) * frame.stride + x] =
          source.rows[static_cast<std::ptrdiff_t>(y) * source.stride + x];
}

struct RunResult {
  Frame frame;
  TransitionPlan plan;
};

// The seed is set before planning so that the plan depends only on it. The whole-view copy runs
// only when the plan asks for it, so effects without it must reach every pixel through their steps
// alone.
RunResult runEffect(std::int32_t effect, Size32 size, std::uint32_t seed, TransitionLatencies latencies = {}) {
  randomState = seed;
  Frame source = newView(size);
  RunResult run{Frame(size, 0), planTransition(effect, size, latencies, &seededRandom)};
  for (const TransitionStep& step : run.plan.steps) applyTransitionStep(step, source.target(), run.frame.target());
  if (run.plan.finalCopy) copyWholeFrame(source.target(), run.frame.target());
  return run;
}

struct SizeCase {
  const char* name;
  Size32 size;
};

const SizeCase kSizes[] = {
    {"empty", {0, 0}},       {"no_width", {0, 40}},     {"no_height", {40, 0}},   {"one_pixel", {1, 1}},
    {"one_column", {1, 37}}, {"one_row", {37, 1}},      {"two_by_three", {2, 3}}, {"odd_sides", {101, 77}},
    {"even_sides", {100, 80}}, {"wide_strip", {1000, 100}}, {"full_hd", {1920, 1080}},
};

class EveryEffectTest : public ::testing::TestWithParam<std::tuple<std::int32_t, SizeCase>> {};

// Each copy lies inside the area on both sides; the last frame is the new view exactly,
// also for the effects that end without a copy of the whole view.
TEST_P(EveryEffectTest, StaysInsideAndEndsOnTheNewView) {
  const std::int32_t effect = std::get<0>(GetParam());
  const Size32 size = std::get<1>(GetParam()).size;
  // Full HD runs one seed: the plans there are large, and the smaller sizes vary more.
  const std::vector<std::uint32_t> seeds =
      size.width >= 1920 ? std::vector<std::uint32_t>{7} : std::vector<std::uint32_t>{1, 2, 99, 12345};
  for (std::uint32_t seed : seeds) {
    const RunResult run = runEffect(effect, size, seed);
    for (const TransitionStep& step : run.plan.steps) {
      for (const AreaCopy& c : step.copies) {
        ASSERT_TRUE(inside(c.sourceX, c.width, size.width) && inside(c.x, c.width, size.width) &&
                    inside(c.sourceY, c.height, size.height) && inside(c.y, c.height, size.height))
            << "seed " << seed << ": " << c.sourceX << "," << c.sourceY << " " << c.width << "x" << c.height
            << " to " << c.x << "," << c.y;
      }
      // No single pause may exceed 2000 ms, and the sum must stay within
      // kMostTransitionMilliseconds.
      ASSERT_LE(step.sleepMilliseconds, 2000u);
    }
    ASSERT_LE(run.plan.sleepTotal(), kMostTransitionMilliseconds);
    ASSERT_EQ(run.frame.pixels, newView(size).pixels) << "seed " << seed;
  }
}

// This runs effects 0 to 14 over every size in kSizes, and each test name joins the effect and the
// size so a failure names the pair.
INSTANTIATE_TEST_SUITE_P(AllSizes, EveryEffectTest,
                         ::testing::Combine(::testing::Range(0, 15), ::testing::ValuesIn(kSizes)),
                         [](const ::testing::TestParamInfo<EveryEffectTest::ParamType>& p) {
                           return "effect" + std::to_string(std::get<0>(p.param)) + "_" +
                                  std::get<1>(p.param).name;
                         });

// finalCopy is false exactly for effect numbers up to kWipeUpDown, and every effect plans steps at
// 64 x 48.
TEST(TransitionPlanTest, EffectsWithoutAFinalCopyAreTheShuttersAndWipes) {
  for (std::int32_t effect = 0; effect < 15; ++effect) {
    randomState = 3;
    const TransitionPlan plan = planTransition(effect, {64, 48}, {}, &seededRandom);
    EXPECT_EQ(plan.finalCopy, effect > kWipeUpDown) << effect;
    EXPECT_FALSE(plan.steps.empty()) << effect;
  }
}

TEST(TransitionPlanTest, UnknownEffectsAndEmptyAreasOnlyCopy) {
  // Numbers outside 0..14 give a plan with no steps, only the final copy, and so does a zero
  // width.
  for (std::int32_t effect : {-1, 15, 1000}) {
    const TransitionPlan plan = planTransition(effect, {64, 48}, {}, &seededRandom);
    EXPECT_TRUE(plan.steps.empty());
    EXPECT_TRUE(plan.finalCopy);
  }
  EXPECT_TRUE(planTransition(kDissolve, {0, 48}, {}, &seededRandom).steps.empty());
}

TEST(TransitionPlanTest, AreasTooSmallForTheHalvesOnlyCopy) {
  // Effects that split the area into halves plan no steps when the side they split is 1 pixel.
  EXPECT_TRUE(planTransition(kQuadrantSlide, {1, 400}, {}, &seededRandom).steps.empty());
  EXPECT_TRUE(planTransition(kQuadrantWipe, {400, 1}, {}, &seededRandom).steps.empty());
  EXPECT_TRUE(planTransition(kQuadrantPeel, {1, 1}, {}, &seededRandom).steps.empty());
  EXPECT_TRUE(planTransition(kHorizontalSlide, {400, 1}, {}, &seededRandom).steps.empty());
  EXPECT_TRUE(planTransition(kVerticalSlide, {1, 400}, {}, &seededRandom).steps.empty());
}

struct ShutterCase {
  const char* name;
  int random;  // m = random mod 80 + 2
  std::int32_t effect;
  Size32 area;
  std::size_t pauses;
  std::uint32_t sleep;
};

class ShutterPauseTest : public ::testing::TestWithParam<ShutterCase> {};

// Narrow blades (m up to 10) pause after every other pass, wider ones after each; the
// shutter latency is spread over the passes.
TEST_P(ShutterPauseTest, PausesFollowTheBladeWidth) {
  const ShutterCase& c = GetParam();
  // Setting fixedValue makes every draw the same, so each case fixes m.
  fixedValue = c.random;
  const TransitionPlan plan = planTransition(c.effect, c.area, {}, &fixedRandom);
  std::size_t pauses = 0;
  for (const TransitionStep& step : plan.steps) {
    if (step.sleepMilliseconds == 0) continue;
    EXPECT_EQ(step.sleepMilliseconds, c.sleep);
    ++pauses;
  }
  EXPECT_EQ(pauses, c.pauses);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShutterPauseTest,
    ::testing::Values(
        // m = 5: n = 100 / 5 + 5 = 25 passes, sleeping after the 13 even ones for 500 / 25 ms.
        ShutterCase{"right_narrow", 3, kShuttersRight, {100, 60}, 13, 20},
        ShutterCase{"left_narrow", 3, kShuttersLeft, {100, 60}, 12, 20},  // passes 25 down to 1: 12 even
        // m = 12: n = 13 passes, each followed by 500 / 13 + 1 ms.
        ShutterCase{"right_wide", 10, kShuttersRight, {100, 60}, 13, 39},
        ShutterCase{"down_wide", 10, kShuttersDown, {60, 100}, 13, 39},
        ShutterCase{"up_wide", 10, kShuttersUp, {60, 100}, 13, 39}),
    [](const ::testing::TestParamInfo<ShutterCase>& p) { return std::string(p.param.name); });

TEST(TransitionPlanTest, CrossfadeBlendsFiftyTimesEvenWithoutLatency) {
  TransitionLatencies latencies;
  latencies.crossfade = 0;
  fixedValue = 0;
  const TransitionPlan plan = planTransition(kCrossfade, {320, 200}, latencies, &fixedRandom);
  // Even with the crossfade latency at 0 there are 50 steps with alphas 2 through 51, each pausing
  // 1 ms and copying nothing. The final copy then lands the exact new view.
  ASSERT_EQ(plan.steps.size(), 50u);
  for (std::size_t i = 0; i < plan.steps.size(); ++i) {
    EXPECT_EQ(plan.steps[i].blendAlpha, static_cast<std::int32_t>(i) + 2);
    EXPECT_EQ(plan.steps[i].sleepMilliseconds, 1u);
    EXPECT_TRUE(plan.steps[i].copies.empty());
  }
  EXPECT_TRUE(plan.finalCopy);
}

// A white source is blended over a black frame, so the blue channel never falls from step to step;
// after the last blend it is above 200 but still short of 255.
TEST(TransitionPlanTest, CrossfadeFadesTheOldViewGradually) {
  const Size32 size{4, 2};
  Frame source(size, 0x00FFFFFFu);
  Frame frame(size, 0);
  fixedValue = 0;
  const TransitionPlan plan = planTransition(kCrossfade, size, {}, &fixedRandom);
  std::uint32_t previous = 0;
  for (const TransitionStep& step : plan.steps) {
    applyTransitionStep(step, source.target(), frame.target());
    const std::uint32_t blue = frame.pixels[0] & 0xFFu;
    EXPECT_GE(blue, previous);
    previous = blue;
  }
  // Before the final copy the old view still shows through, but only faintly.
  EXPECT_GT(previous, 200u);
  EXPECT_LT(previous, 255u);
}

// Every channel of every pixel is the rounded mix, as the screen's alpha blend makes it.
TEST(TransitionStepTest, BlendMixesEachChannelRounded) {
  const Size32 size{3, 1};
  Frame source(size, 0);
  Frame frame(size, 0);
  source.pixels = {0xFF804000u, 0x00000000u, 0x12345678u};
  frame.pixels = {0x00000000u, 0xFFFFFFFFu, 0x87654321u};
  TransitionStep step;
  step.blendAlpha = 51;
  applyTransitionStep(step, source.target(), frame.target());
  for (int i = 0; i < 3; ++i) {
    const std::uint32_t over = i == 0 ? 0xFF804000u : i == 1 ? 0u : 0x12345678u;
    const std::uint32_t under = i == 0 ? 0u : i == 1 ? 0xFFFFFFFFu : 0x87654321u;
    for (int shift = 0; shift < 32; shift += 8) {
      const std::uint32_t o = (over >> shift) & 0xFF;
      const std::uint32_t u = (under >> shift) & 0xFF;
      // 204 is 255 - 51, the weight left for the frame, and + 127 rounds to the nearest value. For
      // the first pixel's top byte, (255 * 51 + 127) / 255 = 51. The loop covers all four bytes,
      // the top one included.
      const std::uint32_t wanted = (o * 51 + u * 204 + 127) / 255;
      EXPECT_EQ((frame.pixels[i] >> shift) & 0xFF, wanted) << i << " " << shift;
    }
  }
}

TEST(TransitionPlanTest, DissolveCopiesOneBlockPerRowEachPass) {
  fixedValue = 250;  // l = 250 / 100 + 2 = 4: 20 / 4 + 60 = 65 passes of blocks 4 + 2 wide
  TransitionLatencies latencies;
  latencies.dissolve = 2;
  const TransitionPlan plan = planTransition(kDissolve, {300, 90}, latencies, &fixedRandom);
  ASSERT_EQ(plan.steps.size(), 65u);
  for (const TransitionStep& step : plan.steps) {
    // Each pass makes one copy per row of the 90-row area. Its block is 300 / 120 + 4 = 6 wide and
    // 90 / 120 + 4 = 4 tall.
    ASSERT_EQ(step.copies.size(), 90u);
    EXPECT_EQ(step.copies[0].width, 300 / 120 + 4);
    EXPECT_EQ(step.copies[0].height, 90 / 120 + 4);
    // The 2 ms latency becomes a 3 ms pause per pass, just as 0 gives 1 ms in the crossfade test
    // and 10 gives 11 ms in the quadrant slide.
    EXPECT_EQ(step.sleepMilliseconds, 3u);
  }
}

TEST(TransitionPlanTest, QuadrantSlideStepsUntilTheHalvesAreIn) {
  fixedValue = 0;
  TransitionLatencies latencies;
  latencies.quadrantSlide = 10;
  // sx = 400 / 80 + 1 = 6: steps k = 0 .. 33 while 6k < 200, 11 ms each.
  const TransitionPlan plan = planTransition(kQuadrantSlide, {400, 300}, latencies, &fixedRandom);
  EXPECT_EQ(plan.steps.size(), 34u);
  EXPECT_EQ(plan.sleepTotal(), 34u * 11u);
}

// Latencies up to the settings' limit would keep the window from input for minutes;
// the pauses are shortened together, the frames stay the same.
TEST(TransitionPlanTest, LongLatenciesAreShortenedInProportion) {
  TransitionLatencies slow;
  slow.wipe = 2000;
  fixedValue = 0;
  // 2000 ms per wipe step would far exceed kMostTransitionMilliseconds. The scaled plan must land
  // in the top tenth of that limit while copying the same areas, step for step, as the plan with
  // the default latencies.
  const TransitionPlan bounded = planTransition(kWipeRightLeft, {1920, 1080}, slow, &fixedRandom);
  const TransitionPlan usual = planTransition(kWipeRightLeft, {1920, 1080}, {}, &fixedRandom);
  EXPECT_LE(bounded.sleepTotal(), kMostTransitionMilliseconds);
  EXPECT_GT(bounded.sleepTotal(), kMostTransitionMilliseconds * 9 / 10);
  ASSERT_EQ(bounded.steps.size(), usual.steps.size());
  for (std::size_t i = 0; i < usual.steps.size(); ++i)
    ASSERT_EQ(bounded.steps[i].copies.size(), usual.steps[i].copies.size());
}

TEST(TransitionStepTest, ChangedBoundsCoverEveryCopy) {
  const Size32 size{50, 40};
  Frame source = newView(size);
  Frame frame(size, 0);
  TransitionStep step;
  // As the checks below show, the 2 x 3 block at (0, 0) lands at (10, 5), and the 5 x 5 block
  // stays at (40, 30).
  step.copies = {{0, 0, 2, 3, 10, 5}, {40, 30, 5, 5, 40, 30}};
  const Rect32 changed = applyTransitionStep(step, source.target(), frame.target());
  // changed is the union of the destination rectangles with right and bottom exclusive: left
  // min(10, 40) = 10, top min(5, 30) = 5, right max(12, 45) = 45, bottom max(8, 35) = 35.
  EXPECT_EQ(changed, (Rect32{10, 5, 45, 35}));
  EXPECT_EQ(frame.pixels[5 * 50 + 10], source.pixels[0]);
  // Row 9 lies below the 3-row block, which covers rows 5 to 7, so it stays 0.
  EXPECT_EQ(frame.pixels[9 * 50 + 10], 0u);
  // A default step changes nothing and returns an empty Rect32.
  EXPECT_EQ(applyTransitionStep(TransitionStep(), source.target(), frame.target()), Rect32());
}

}  // namespace
}  // namespace vistelo
