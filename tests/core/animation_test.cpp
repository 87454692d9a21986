// Pictures that move: when each frame is due, how frames are composed over each other,
// and what the frames may take of memory.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "view/animation_frames.h"
#include "view/animation_timing.h"
#include "view/frame_composer.h"

namespace vistelo {
namespace {

// Delays come in hundredths and are multiplied by ten, except 0 and 1, which become 100 ms. 65535
// gives 655350, which still fits in 32 bits.
TEST(FrameDelayTest, HundredthsToMillisecondsWithBrowsersFloor) {
  const std::uint32_t cases[][2] = {{0, 100}, {1, 100}, {2, 20}, {5, 50}, {10, 100}, {65535, 655350}};
  for (const auto& c : cases) EXPECT_EQ(frameDelayMilliseconds(c[0]), c[1]) << c[0];
}

// A loop count of n plays n + 1 times and 0 plays for ever. Without a loop block the count is
// ignored. 65535 gives 65536, more than 16 bits hold.
TEST(PlaysTest, LoopCountToPlays) {
  EXPECT_EQ(playsOf(false, 0), 1u);   // no loop block: once
  EXPECT_EQ(playsOf(false, 7), 1u);
  EXPECT_EQ(playsOf(true, 0), 0u);    // for ever
  EXPECT_EQ(playsOf(true, 1), 2u);
  EXPECT_EQ(playsOf(true, 65535), 65536u);
}

struct PositionCase {
  std::uint64_t elapsed;
  std::uint32_t frame;
  bool ended;
  std::uint64_t nextChange;
};

// One play lasts 100 + 50 + 200 = 350 ms, and two plays last 700 ms. Elapsed 350 starts frame 0
// again with its change at 450. From 700 the timeline has ended on the last frame, and nextChange
// is checked only before that.
TEST(AnimationTimelineTest, FrameDueAtEachMoment) {
  // Three frames of 100, 50 and 200 ms, played twice.
  const AnimationTimeline timeline({100, 50, 200}, 2);
  const PositionCase cases[] = {
      {0, 0, false, 100},   {99, 0, false, 100},  {100, 1, false, 150},  {149, 1, false, 150},
      {150, 2, false, 350}, {349, 2, false, 350}, {350, 0, false, 450},  {450, 1, false, 500},
      {699, 2, false, 700}, {700, 2, true, 0},    {100000, 2, true, 0},
  };
  for (const PositionCase& c : cases) {
    const FramePosition p = timeline.at(c.elapsed);
    EXPECT_EQ(p.frame, c.frame) << c.elapsed;
    EXPECT_EQ(p.ended, c.ended) << c.elapsed;
    if (!c.ended) {
      EXPECT_EQ(p.nextChange, c.nextChange) << c.elapsed;
    }
  }
}

// A play is 20 ms, and 10'000'000'000 is a whole number of plays. So 10'000'000'005 is 5 ms into
// frame 0, and its change comes at ...010: times past 32 bits work.
TEST(AnimationTimelineTest, ForEverNeverEnds) {
  const AnimationTimeline timeline({10, 10}, 0);
  const FramePosition p = timeline.at(10'000'000'005ull);
  EXPECT_FALSE(p.ended);
  EXPECT_EQ(p.frame, 0u);
  EXPECT_EQ(p.nextChange, 10'000'000'010ull);
}

// Zero delays count as 1 ms each here: three frames make a play of 3, and elapsed 4 is frame 1 of
// the next play. With no frames, the timeline has ended at once.
TEST(AnimationTimelineTest, ZeroDelaysAndNoFramesDoNotHang) {
  const AnimationTimeline zero({0, 0, 0}, 0);
  EXPECT_EQ(zero.playLength(), 3u);
  EXPECT_EQ(zero.at(4).frame, 1u);
  EXPECT_TRUE(AnimationTimeline({}, 0).at(5).ended);
}

// With 20 ms frames, 100003 is 3 ms into frame 5000, and 200000 is exactly the end of the single
// play.
TEST(AnimationTimelineTest, TenThousandFrames) {
  std::vector<std::uint32_t> delays(10000, 20);
  const AnimationTimeline timeline(delays, 1);
  EXPECT_EQ(timeline.at(20 * 5000 + 3).frame, 5000u);
  EXPECT_TRUE(timeline.at(20 * 10000).ended);
}

// Started at 1000, the clock is 120 ms in at 1120: frame 1, which runs from 100 to 150. After
// resuming at 9000, frame 1 gets its whole 50 ms again. Frame 2 comes at 9050, and its change is
// given in timeline time (350), not in clock time.
TEST(AnimationClockTest, StopsOnTheFrameShownAndGoesOnFromItsStart) {
  const AnimationTimeline timeline({100, 50, 200}, 0);
  AnimationClock clock;
  clock.start(1000);
  EXPECT_EQ(clock.position(1120, timeline).frame, 1u);
  ASSERT_TRUE(clock.stop(1120, timeline));
  EXPECT_FALSE(clock.running());
  // Stopped, it stays on the frame however long it waits.
  EXPECT_EQ(clock.position(9000, timeline).frame, 1u);
  clock.resume(9000, timeline);
  // The frame gets its whole delay again.
  EXPECT_EQ(clock.position(9049, timeline).frame, 1u);
  EXPECT_EQ(clock.position(9050, timeline).frame, 2u);
  EXPECT_EQ(clock.position(9050, timeline).nextChange, 350u);
  // Of two stops in a row, at most one succeeds.
  EXPECT_FALSE(clock.stop(9050, timeline) && clock.stop(9050, timeline));
}

// Played once, two 100 ms frames end at 200. Resumed after the end, the clock begins again at
// frame 0, so 50 ms later frame 0 shows and the timeline runs.
TEST(AnimationClockTest, OneThatHasEndedPlaysAgainFromTheStart) {
  const AnimationTimeline timeline({100, 100}, 1);
  AnimationClock clock;
  clock.start(0);
  EXPECT_TRUE(clock.position(500, timeline).ended);
  clock.stop(500, timeline);
  clock.resume(600, timeline);
  const FramePosition p = clock.position(650, timeline);
  EXPECT_EQ(p.frame, 0u);
  EXPECT_FALSE(p.ended);
}

// Elapsed 350 is 150 ms into the second play of 200 ms, on frame 1. Resumed at 1000, frame 1 runs
// its whole 100 ms to 1100, the third play runs from 1100 to 1300, and then the timeline ends.
TEST(AnimationClockTest, StopInTheSecondPlayKeepsThePlay) {
  const AnimationTimeline timeline({100, 100}, 3);
  AnimationClock clock;
  clock.start(0);
  clock.stop(350, timeline);  // second play, frame 1
  clock.resume(1000, timeline);
  // Frame 1 of the second play, then the third play from frame 0, then the end.
  EXPECT_EQ(clock.position(1099, timeline).frame, 1u);
  EXPECT_EQ(clock.position(1100, timeline).frame, 0u);
  EXPECT_FALSE(clock.position(1299, timeline).ended);
  EXPECT_TRUE(clock.position(1300, timeline).ended);
}

// Compositions on a 4 x 2 screen. Colours are premultiplied BGRA.
constexpr std::uint32_t R = 0xFFFF0000;
// Constants read as 0xAARRGGBB, so R, G and B are opaque red, green and blue.
constexpr std::uint32_t G = 0xFF00FF00;
constexpr std::uint32_t B = 0xFF0000FF;
constexpr std::uint32_t T = 0x00000000;  // transparent: lets the canvas through
constexpr std::uint32_t H = 0x80800000;  // half-covering red

struct Frame {
  FrameRect at;
  std::vector<std::uint32_t> pixels;
  Disposal disposal;
};

struct CompositionCase {
  const char* name;
  std::vector<Frame> frames;
  std::vector<std::vector<std::uint32_t>> expected;  // the canvas after each frame
};

// A disposal acts when the next frame is added. A kBackground or kPrevious frame is still seen on
// the canvas after its own add, and it is cleared or put back before the next frame is drawn.
class FrameComposerTest : public ::testing::TestWithParam<CompositionCase> {};

// Each case runs twice with the same expectations, the second time after restart, so restart must
// bring the canvas back to where the first pass began.
TEST_P(FrameComposerTest, CanvasAfterEachFrame) {
  const CompositionCase& c = GetParam();
  FrameComposer composer;
  ASSERT_TRUE(composer.start({4, 2}));
  for (int pass = 0; pass < 2; ++pass) {  // and once more after a restart
    for (std::size_t i = 0; i < c.frames.size(); ++i) {
      const Frame& f = c.frames[i];
      // The stride is the frame's own width, since its pixels are packed row after row.
      ASSERT_TRUE(composer.add(f.at, f.pixels.data(), f.at.width, f.disposal));
      const std::vector<std::uint32_t> canvas(composer.canvas(), composer.canvas() + 8);
      EXPECT_EQ(canvas, c.expected[i]) << "frame " << i << " pass " << pass;
    }
    composer.restart();
  }
}

// In half_cover_blends_over, H keeps red 0x80, and blue becomes 0xFF * (255 - 128) / 255 = 0x7F,
// giving 0xFF80007F. In the cut case, only the corner of each frame that overlaps the 4 x 2 screen
// lands, at index 7 and then at index 0, and a frame at x 70000 changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Disposals, FrameComposerTest,
    ::testing::Values(
        CompositionCase{"keep_draws_over_what_is_left",
                        {{{0, 0, 4, 2}, {R, R, R, R, R, R, R, R}, Disposal::kKeep},
                         {{1, 0, 2, 1}, {G, T}, Disposal::kKeep},
                         {{2, 1, 2, 1}, {B, B}, Disposal::kKeep}},
                        {{R, R, R, R, R, R, R, R}, {R, G, R, R, R, R, R, R}, {R, G, R, R, R, R, B, B}}},
        CompositionCase{"background_clears_the_rectangle_to_transparent",
                        {{{0, 0, 4, 2}, {R, R, R, R, R, R, R, R}, Disposal::kKeep},
                         {{0, 0, 2, 2}, {G, G, G, G}, Disposal::kBackground},
                         {{3, 0, 1, 1}, {B}, Disposal::kKeep}},
                        {{R, R, R, R, R, R, R, R}, {G, G, R, R, G, G, R, R}, {T, T, R, B, T, T, R, R}}},
        CompositionCase{"previous_puts_back_what_was_under_it",
                        {{{0, 0, 4, 2}, {R, R, R, R, R, R, R, R}, Disposal::kKeep},
                         {{1, 0, 2, 2}, {G, G, G, G}, Disposal::kPrevious},
                         {{0, 1, 1, 1}, {B}, Disposal::kKeep}},
                        {{R, R, R, R, R, R, R, R}, {R, G, G, R, R, G, G, R}, {R, R, R, R, B, R, R, R}}},
        CompositionCase{"previous_on_the_first_frame_leaves_transparency",
                        {{{0, 0, 2, 1}, {R, R}, Disposal::kPrevious}, {{2, 0, 1, 1}, {G}, Disposal::kKeep}},
                        {{R, R, T, T, T, T, T, T}, {T, T, G, T, T, T, T, T}}},
        CompositionCase{"half_cover_blends_over",
                        {{{0, 0, 4, 2}, {B, B, B, B, B, B, B, B}, Disposal::kKeep},
                         {{0, 0, 1, 1}, {H}, Disposal::kKeep}},
                        {{B, B, B, B, B, B, B, B}, {0xFF80007F, B, B, B, B, B, B, B}}},
        CompositionCase{"frames_reaching_past_the_screen_are_cut",
                        {{{3, 1, 2, 2}, {R, G, B, B}, Disposal::kBackground},
                         {{-1, -1, 2, 2}, {G, G, G, B}, Disposal::kKeep},
                         {{70000, 0, 1, 1}, {R}, Disposal::kKeep}},
                        {{T, T, T, T, T, T, T, R}, {B, T, T, T, T, T, T, T}, {B, T, T, T, T, T, T, T}}}),
    [](const ::testing::TestParamInfo<CompositionCase>& p) { return std::string(p.param.name); });

// Zero or negative sizes and 65535 squared are refused, and a composer that has not started takes
// no frames. 4096 squared is accepted.
TEST(FrameComposerTest, RefusesScreensItCannotHold) {
  FrameComposer composer;
  EXPECT_FALSE(composer.start({0, 10}));
  EXPECT_FALSE(composer.start({10, -1}));
  EXPECT_FALSE(composer.start({65535, 65535}));
  EXPECT_FALSE(composer.started());
  EXPECT_FALSE(composer.add({0, 0, 1, 1}, &R, 1, Disposal::kKeep));
  EXPECT_TRUE(composer.start({4096, 4096}));
}

// 60 + 41 is over 100, but 60 + 40 fits exactly. After 60 is released, 40 stays used, and
// UINT64_MAX is refused even with 60 free.
TEST(FrameBudgetTest, TakesUpToItsLimitFromAnyFrames) {
  FrameBudget budget(100);
  EXPECT_TRUE(budget.reserve(60));
  EXPECT_FALSE(budget.reserve(41));
  EXPECT_TRUE(budget.reserve(40));
  EXPECT_FALSE(budget.reserve(1));
  budget.release(60);
  EXPECT_EQ(budget.used(), 40u);
  EXPECT_FALSE(budget.reserve(UINT64_MAX));
}

TEST(AnimationFramesTest, KeepsWhatTheBudgetAllowsAndGivesItBack) {
  // Frames of 3 x 2 pixels take 24 bytes each: a budget of 60 keeps two.
  FrameBudget budget(60);
  {
    AnimationFrames frames(AnimationTimeline({10, 10, 10, 10}, 0), {3, 2}, budget);
    std::uint32_t* first = frames.keepNext();
    ASSERT_NE(first, nullptr);
    // A newly kept frame starts at zero; index 5 is the last of its six pixels.
    EXPECT_EQ(first[5], 0u);
    EXPECT_NE(frames.keepNext(), nullptr);
    EXPECT_EQ(frames.keepNext(), nullptr);
    EXPECT_EQ(frames.keptCount(), 2u);
    EXPECT_FALSE(frames.allKept());
    EXPECT_EQ(budget.used(), 48u);
    frames.dropLast();
    EXPECT_EQ(budget.used(), 24u);
    {
      // With one frame given back, 24 of 60 are used. This frame takes 24 more, which leaves 12:
      // too few for another frame of either animation.
      AnimationFrames other(AnimationTimeline({10}, 0), {3, 2}, budget);
      EXPECT_NE(other.keepNext(), nullptr);
      EXPECT_EQ(other.keepNext(), nullptr);  // all of its one frame is kept
      EXPECT_TRUE(other.allKept());
      EXPECT_EQ(frames.keepNext(), nullptr);  // the budget is spent for the first
    }
    EXPECT_NE(frames.keepNext(), nullptr);
  }
  // Leaving each scope gives its frames' bytes back to the shared budget.
  EXPECT_EQ(budget.used(), 0u);
}

// Marks belong to kept frames. Marking index 2, which was never kept, changes nothing, and
// dropping frame 1 clears its mark, so the frame kept again in its place starts unmarked.
TEST(AnimationFramesTest, EachKeptFrameSaysWhetherItLetsTheBackgroundThrough) {
  FrameBudget budget(1000);
  AnimationFrames frames(AnimationTimeline({10, 10, 10}, 0), {2, 2}, budget);
  ASSERT_NE(frames.keepNext(), nullptr);
  ASSERT_NE(frames.keepNext(), nullptr);
  frames.setTranslucent(1, true);
  frames.setTranslucent(2, true);  // not kept: nothing to mark
  EXPECT_FALSE(frames.translucent(0));
  EXPECT_TRUE(frames.translucent(1));
  EXPECT_FALSE(frames.translucent(2));
  // The one given back takes its mark with it.
  frames.dropLast();
  ASSERT_NE(frames.keepNext(), nullptr);
  EXPECT_FALSE(frames.translucent(1));
}

}  // namespace
}  // namespace vistelo
