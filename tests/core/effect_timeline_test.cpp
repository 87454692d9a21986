/*
 * Checks that EffectTimeline, built from a list of per-step pauses, reports through positionAt how
 * many steps are due at an elapsed time, whether the effect has ended, and how long to wait until
 * the next change. A table of single instants pins down the boundaries. A loop then drives the
 * timeline with steady and late clock ticks. A last test ties timelineOf to the pause total and
 * step count of each planned transition.
 */
#include "view/effect_timeline.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vistelo {
namespace {

// One instant on a timeline: the pauses that build it, the elapsed time asked about, and the step
// count, ended flag and wait expected back.
struct PositionCase {
  const char* name;
  std::vector<std::uint32_t> pauses;
  std::uint64_t elapsed;
  std::size_t stepsDue;
  bool ended;
  std::uint64_t wait;
};

class EffectPositionTest : public ::testing::TestWithParam<PositionCase> {};

TEST_P(EffectPositionTest, StepsDueAndTheWaitToTheNext) {
  const PositionCase& c = GetParam();
  // A step is due at the sum of the pauses before it, and wait counts down to the next step or,
  // after the last one, to the end. For example, at 29 with pauses 10, 20, 5 the third step at 30
  // is 1 away.
  const EffectPosition at = EffectTimeline(c.pauses).positionAt(c.elapsed);
  EXPECT_EQ(at.stepsDue, c.stepsDue);
  EXPECT_EQ(at.ended, c.ended);
  EXPECT_EQ(at.wait, c.wait);
}

// Pauses 10, 20, 5: steps due at 0, 10 and 30; the end at 35.
const std::vector<std::uint32_t> kThree = {10, 20, 5};

// Each case is named by its first field, so a failure reports which instant broke.
INSTANTIATE_TEST_SUITE_P(
    Cases, EffectPositionTest,
    ::testing::Values(PositionCase{"first_step_at_once", kThree, 0, 1, false, 10},
                      PositionCase{"just_before_the_second", kThree, 9, 1, false, 1},
                      PositionCase{"second_exactly_on_time", kThree, 10, 2, false, 20},
                      PositionCase{"inside_the_long_pause", kThree, 29, 2, false, 1},
                      PositionCase{"last_step_then_its_pause", kThree, 30, 3, false, 5},
                      PositionCase{"one_before_the_end", kThree, 34, 3, false, 1},
                      PositionCase{"ends_when_every_pause_has_passed", kThree, 35, 3, true, 0},
                      PositionCase{"a_late_tick_finds_everything_due", kThree, 5000, 3, true, 0},
                      // Steps without a pause come together with the next one.
                      PositionCase{"unpaused_steps_come_together", {0, 0, 7, 0}, 0, 3, false, 7},
                      PositionCase{"unpaused_last_step_ends_with_it", {0, 0, 7, 0}, 7, 4, true, 0},
                      PositionCase{"no_pause_at_all_ends_at_once", {0, 0, 0}, 0, 3, true, 0},
                      PositionCase{"no_step_ends_at_once", {}, 0, 0, true, 0},
                      PositionCase{"one_long_pause", {4000}, 3999, 1, false, 1}),
    [](const ::testing::TestParamInfo<PositionCase>& p) { return std::string(p.param.name); });

// However the clock ticks, every step comes once, in order, and never before its time:
// ticks every 10 ms, every 16 ms, and one that comes very late.
TEST(EffectTimelineTest, EveryStepComesOnceWhateverTheTicks) {
  std::vector<std::uint32_t> pauses;
  // Every third step has a pause of 0 and the others pause 3 to 9, so each unpaused step falls due
  // at the same instant as the step after it.
  for (std::uint32_t i = 0; i < 50; ++i) pauses.push_back(i % 3 == 0 ? 0 : 3 + i % 7);
  const EffectTimeline timeline(pauses);
  // A 97 ms tick is longer than any pause here, so several steps come due in one call.
  for (std::uint64_t tick : {10u, 16u, 97u}) {
    std::size_t drawn = 0;
    std::uint64_t starts = 0;
    std::vector<std::uint64_t> dueAt;
    // dueAt rebuilds each step's start as the running sum of the earlier pauses, the same rule the
    // table above encodes.
    for (std::uint32_t p : pauses) dueAt.push_back(starts), starts += p;
    std::uint64_t now = 0;
    for (;; now += tick) {
      const EffectPosition at = timeline.positionAt(now);
      ASSERT_GE(at.stepsDue, drawn);
      // Each newly due step is counted exactly once, and only if its start has already passed.
      for (; drawn < at.stepsDue; ++drawn) ASSERT_LE(dueAt[drawn], now);
      if (at.ended) break;
      // Until the end the wait must be positive, so a caller that sleeps for it always moves time
      // forward.
      ASSERT_GT(at.wait, 0u);
    }
    EXPECT_EQ(drawn, pauses.size());
    // The loop must stop on the first tick at or after the total length, not a whole tick later.
    EXPECT_GE(now, timeline.length());
    EXPECT_LT(now, timeline.length() + tick);
  }
}

// A transition takes as long as its plan pauses, whatever its steps draw.
TEST(EffectTimelineTest, TransitionLengthIsItsPauses) {
  // A source that always returns 7 makes each plan the same on every run.
  const RandomSource fixed = [] { return 7; };
  // Effects 0 to 14 are each planned for a 640 by 480 area.
  for (std::int32_t effect = 0; effect < 15; ++effect) {
    const TransitionPlan plan = planTransition(effect, {640, 480}, {}, fixed);
    const EffectTimeline timeline = timelineOf(plan);
    EXPECT_EQ(timeline.length(), plan.sleepTotal()) << effect;
    EXPECT_EQ(timeline.stepCount(), plan.steps.size()) << effect;
  }
}

}  // namespace
}  // namespace vistelo
