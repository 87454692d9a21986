/*
 * Drives SlideClock through FakeHost, whose public fields set what the clock reads and whose
 * vectors record every timer period, status text, shown entry and draw request. Each test calls
 * restart, tick, suspend, resume or the stop and abandon calls on the clock, then checks those
 * records, and tickUntilShown plays the timer firing. Because showCurrentForward restarts the
 * clock while slide is on, a successful advance always leaves one extra arm and text at the end of
 * the records. The suites cover how the countdown splits into ticks, the last entry under each
 * loop setting, the next index during scans and sorts, and which conditions let the timer run.
 */
#include "app/slide_clock_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <numeric>
#include <string>
#include <vector>

namespace vistelo {
namespace {

// The program around the clock: a timer that only records what it is asked, a status
// bar that keeps every text, and an exhibit of named entries.
class FakeHost : public SlideClockHost {
 public:
  // Starts with the slideshow on, a 2500 ms period and entries named p0, p1, ... so tests can tell
  // by name which entry came up; a count of 0 gives an empty exhibit.
  explicit FakeHost(SlideClock& clock, std::uint32_t count = 3) : clock_(clock) {
    settings.slide = true;
    settings.timer = 2500;
    for (std::uint32_t i = 0; i < count; ++i) entries.push_back(L"p" + std::to_wstring(i));
  }

  // Records each requested period so a countdown can be summed, and always reports success.
  bool armTimer(std::uint32_t ms) override {
    arms.push_back(ms);
    timerArmed = true;
    return true;
  }
  // Only clears the flag: earlier periods stay in arms, which lets tests compare its size across a
  // call.
  void killTimer() override { timerArmed = false; }
  bool hasStatusBar() const override { return statusBar; }
  // Texts are kept in call order for lastText and for size checks before and after a call.
  void writeStatus(const ShortText& text) override { texts.push_back(text.c_str()); }
  ClockSettings clockSettings() const override { return settings; }
  std::uint32_t entryCount() const override { return static_cast<std::uint32_t>(entries.size()); }
  std::uint32_t currentIndex() const override { return index; }
  void setCurrentIndex(std::uint32_t i) override { index = i; }
  bool windowVisible() const override { return visible; }
  std::int32_t windowMode() const override { return mode; }
  bool catalogOpen() const override { return catalog; }
  bool scanRunning() const override { return scan; }
  bool sortRunning() const override { return sorting; }
  // Reverses the list instead of drawing an order, so the result is known: p0, p1, p2 becomes p2,
  // p1, p0 and the new first entry is the old last.
  void shuffleExhibit() override {
    ++shuffles;
    std::reverse(entries.begin(), entries.end());
  }
  // Logs the highest index asked for and answers from the front of the draws queue; with the queue
  // empty it answers 0.
  std::uint32_t drawIndex(std::uint32_t highest) override {
    drawHighest.push_back(highest);
    const std::uint32_t value = draws.empty() ? 0 : draws.front();
    if (!draws.empty()) draws.pop_front();
    return value;
  }
  // With loads false or no entries nothing is shown, which tests use to make an advance fail. A
  // shown entry restarts the clock while slide is on, as a picture arriving on screen would, so
  // every advance ends with one restart's arm and text.
  void showCurrentForward() override {
    if (!loads || entries.empty()) return;
    shown.push_back(entries[index]);
    if (settings.slide) clock_.restart(*this);
  }
  // Tests set this together with loads false to model an advance whose picture has not arrived
  // yet.
  bool showPending() const override { return pending; }
  void endProgram() override { ++ended; }
  void trimWorkingSet() override { ++trims; }

  std::wstring lastText() const { return texts.empty() ? L"" : texts.back(); }

  ClockSettings settings;
  std::vector<std::wstring> entries;
  std::uint32_t index = 0;
  bool statusBar = true;
  bool visible = true;
  std::int32_t mode = 0;
  bool catalog = false;
  bool scan = false;
  bool sorting = false;
  bool loads = true;
  bool pending = false;  // the picture asked for is still being prepared
  // Answers for drawIndex, consumed front first.
  std::deque<std::uint32_t> draws;

  // Every period passed to armTimer, in order; timerArmed is true after an arm and false after a
  // kill.
  std::vector<std::uint32_t> arms;
  bool timerArmed = false;
  std::vector<std::wstring> texts;
  std::vector<std::wstring> shown;
  std::vector<std::uint32_t> drawHighest;
  int shuffles = 0;
  int ended = 0;
  int trims = 0;

 private:
  // Held by reference for the restart in showCurrentForward; every test declares the clock before
  // the host, so the clock outlives it.
  SlideClock& clock_;
};

// Ticks, as the timer would fire, until the clock has shown something new or stopped
// firing; never more than `limit` ticks.
void tickUntilShown(SlideClock& clock, FakeHost& host, int limit = 100) {
  // The loop also stops once the timer is off or the program has ended, since such a clock would
  // show nothing more; limit caps a clock that keeps arming without advancing. With 2500 ms it
  // takes three ticks: arms of 1000 and 500 ms follow the first two, and the third advances.
  const std::size_t before = host.shown.size();
  for (int i = 0; i < limit && host.timerArmed && host.shown.size() == before && host.ended == 0; ++i)
    clock.tick(host);
}

struct CountdownCase {
  const char* name;
  std::int32_t timer;
  std::vector<std::uint32_t> arms;   // from the restart to the advance
  std::vector<std::wstring> texts;   // likewise
};

class CountdownTest : public ::testing::TestWithParam<CountdownCase> {};

// Restarts with the case's period and ticks until an advance; the starting entry p0 gives way to
// p1.
TEST_P(CountdownTest, CountsDownAndAdvancesAfterTheWholePeriod) {
  const CountdownCase& c = GetParam();
  SlideClock clock;
  FakeHost host(clock);
  host.settings.timer = c.timer;
  clock.restart(host);
  tickUntilShown(clock, host);

  ASSERT_EQ(host.shown, std::vector<std::wstring>{L"p1"});
  EXPECT_EQ(host.index, 1u);
  // The arm and text of the restart that the new picture made come last.
  ASSERT_GE(host.arms.size(), 1u);
  ASSERT_GE(host.texts.size(), 1u);
  // Drops the arm and text added by the restart that showCurrentForward made for p1, leaving only
  // the countdown under test.
  const std::vector<std::uint32_t> arms(host.arms.begin(), host.arms.end() - 1);
  const std::vector<std::wstring> texts(host.texts.begin(), host.texts.end() - 1);
  EXPECT_EQ(arms, c.arms);
  EXPECT_EQ(texts, c.texts);
  // The picture stays exactly `timer`, not rounded up to whole seconds.
  EXPECT_EQ(std::accumulate(arms.begin(), arms.end(), 0u), static_cast<std::uint32_t>(std::max(c.timer, 0)));
  EXPECT_TRUE(host.timerArmed);
}

// Each tick arms the lesser of 1000 ms and the time left; the text is a tab and then the time left
// in seconds to two decimals, so 999 ms reads 1.00 and 1 ms reads 0.00. A zero period still arms
// once, for 0 ms.
INSTANTIATE_TEST_SUITE_P(
    Periods, CountdownTest,
    ::testing::Values(
        CountdownCase{"two_and_a_half_seconds", 2500, {1000, 1000, 500}, {L"\t2.50", L"\t1.50", L"\t0.50"}},
        CountdownCase{"one_and_a_half_seconds", 1500, {1000, 500}, {L"\t1.50", L"\t0.50"}},
        CountdownCase{"five_seconds", 5000, {1000, 1000, 1000, 1000, 1000},
                      {L"\t5.00", L"\t4.00", L"\t3.00", L"\t2.00", L"\t1.00"}},
        CountdownCase{"exactly_one_tick", 1000, {1000}, {L"\t1.00"}},
        CountdownCase{"two_whole_ticks", 2000, {1000, 1000}, {L"\t2.00", L"\t1.00"}},
        CountdownCase{"just_below_a_tick", 999, {999}, {L"\t1.00"}},
        CountdownCase{"half_a_tick", 500, {500}, {L"\t0.50"}},
        CountdownCase{"one_millisecond", 1, {1}, {L"\t0.00"}},
        CountdownCase{"zero", 0, {0}, {L"\t0.00"}},
        CountdownCase{"negative_acts_as_zero", -5, {0}, {L"\t0.00"}}),
    [](const ::testing::TestParamInfo<CountdownCase>& p) { return std::string(p.param.name); });

// By the case names, loop 0 wraps to the first entry, 1 pauses on the last showing dots, and 2
// ends the program; loopshuffle with sort 2 asks for a reshuffle at the wrap.
struct EndCase {
  const char* name;
  std::uint32_t count;
  std::uint32_t index;  // showing when the period ends
  std::int32_t loop;
  bool loopshuffle;
  std::int32_t sort;
  bool collage;
  const wchar_t* shownNext;  // nullptr: nothing new is shown
  const wchar_t* text;       // the clock's text afterwards
  int shuffles;
  int ended;
};

class EndOfExhibitTest : public ::testing::TestWithParam<EndCase> {};

// Starts each case on the given index with a 500 ms period, so one restart and one tick reach the
// end of the period.
TEST_P(EndOfExhibitTest, HandlesTheLastEntryByLoop) {
  const EndCase& c = GetParam();
  SlideClock clock;
  FakeHost host(clock, c.count);
  host.index = c.index;
  host.settings.timer = 500;
  host.settings.loop = c.loop;
  host.settings.loopshuffle = c.loopshuffle;
  host.settings.sort = c.sort;
  host.settings.collage = c.collage;
  clock.restart(host);
  tickUntilShown(clock, host);

  // When nothing is shown, the timer must be off and the index unchanged, so a stop at the end
  // leaves the last entry on screen.
  if (c.shownNext == nullptr) {
    EXPECT_TRUE(host.shown.empty());
    EXPECT_FALSE(host.timerArmed);
    EXPECT_EQ(host.index, c.index);
  } else {
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_EQ(host.shown[0], c.shownNext);
    // The index names the picture on screen.
    EXPECT_EQ(host.entries[host.index], c.shownNext);
    EXPECT_TRUE(host.timerArmed);
  }
  // The text is not compared once the program has ended.
  if (c.ended == 0) {
    EXPECT_EQ(std::wstring(clock.text().c_str()), c.text);
  }
  EXPECT_EQ(host.shuffles, c.shuffles);
  EXPECT_EQ(host.ended, c.ended);
  // Stopping at the end leaves the slideshow setting on in every case.
  EXPECT_TRUE(host.settings.slide);
}

// A reshuffle happens only when the show wraps from the last entry with loopshuffle and sort 2.
// With one entry and loop 0 the show stops unless collage is on, in which case the same entry is
// shown again; pause and exit still stop a single-entry collage.
INSTANTIATE_TEST_SUITE_P(
    Loops, EndOfExhibitTest,
    ::testing::Values(
        EndCase{"loop_wraps_to_first", 3, 2, 0, false, 0, false, L"p0", L"\t0.50", 0, 0},
        EndCase{"pause_stops_on_last", 3, 2, 1, false, 0, false, nullptr, L"\t...", 0, 0},
        EndCase{"exit_ends_program", 3, 2, 2, false, 0, false, nullptr, L"", 0, 1},
        EndCase{"pause_only_at_the_end", 3, 1, 1, false, 0, false, L"p2", L"\t0.50", 0, 0},
        EndCase{"exit_only_at_the_end", 3, 0, 2, false, 0, false, L"p1", L"\t0.50", 0, 0},
        // Reversal stands for the shuffle: the first of the new order is the old last.
        EndCase{"reshuffle_at_wrap_shows_new_first", 3, 2, 0, true, 2, false, L"p2", L"\t0.50", 1, 0},
        EndCase{"no_reshuffle_when_pausing", 3, 2, 1, true, 2, false, nullptr, L"\t...", 0, 0},
        EndCase{"no_reshuffle_when_exiting", 3, 2, 2, true, 2, false, nullptr, L"", 0, 1},
        EndCase{"no_reshuffle_unless_random_order", 3, 2, 0, true, 0, false, L"p0", L"\t0.50", 0, 0},
        EndCase{"no_reshuffle_mid_exhibit", 3, 0, 0, true, 2, false, L"p1", L"\t0.50", 0, 0},
        EndCase{"reshuffle_two_entries", 2, 1, 0, true, 2, false, L"p1", L"\t0.50", 1, 0},
        EndCase{"single_entry_stops", 1, 0, 0, false, 0, false, nullptr, L"\t...", 0, 0},
        EndCase{"single_entry_not_reshuffled", 1, 0, 0, true, 2, false, nullptr, L"\t...", 0, 0},
        EndCase{"single_entry_collage_piles_again", 1, 0, 0, false, 0, true, L"p0", L"\t0.50", 0, 0},
        EndCase{"single_entry_pause", 1, 0, 1, false, 0, true, nullptr, L"\t...", 0, 0},
        EndCase{"single_entry_exit", 1, 0, 2, false, 0, false, nullptr, L"", 0, 1}),
    [](const ::testing::TestParamInfo<EndCase>& p) { return std::string(p.param.name); });

// draws expects one drawIndex call with highest 4, the last index of the five entries; shuffles
// counts the expected shuffleExhibit calls.
struct BusyCase {
  const char* name;
  std::uint32_t index;
  bool scan;
  bool sorting;
  std::int32_t sort;
  bool loopshuffle;
  std::uint32_t drawn;        // what the generator answers
  std::uint32_t nextIndex;
  bool draws;                 // the generator is asked (for [0, 4])
  int shuffles;
};

class BusyExhibitTest : public ::testing::TestWithParam<BusyCase> {};

// Uses five entries and a zero period so the first tick advances; the starting order is saved to
// prove the list untouched when no shuffle is expected.
TEST_P(BusyExhibitTest, PicksTheNextEntry) {
  const BusyCase& c = GetParam();
  SlideClock clock;
  FakeHost host(clock, 5);
  const std::vector<std::wstring> order = host.entries;
  host.index = c.index;
  host.scan = c.scan;
  host.sorting = c.sorting;
  host.settings.sort = c.sort;
  host.settings.loopshuffle = c.loopshuffle;
  host.settings.timer = 0;
  host.draws.push_back(c.drawn);
  clock.restart(host);
  tickUntilShown(clock, host);

  ASSERT_EQ(host.shown.size(), 1u);
  EXPECT_EQ(host.index, c.nextIndex);
  EXPECT_EQ(host.shown[0], host.entries[c.nextIndex]);
  EXPECT_EQ(host.drawHighest, c.draws ? std::vector<std::uint32_t>{4} : std::vector<std::uint32_t>{});
  EXPECT_EQ(host.shuffles, c.shuffles);
  if (c.shuffles == 0) {
    EXPECT_EQ(host.entries, order);
  }
}

// During a scan with sort 2, the next index is drawn from [0, 4] and may repeat the current one;
// otherwise it steps to index + 1. At the last index with loopshuffle, a scan still draws, a
// running sort wraps to 0 without shuffling, and only an idle exhibit is reshuffled before index 0
// is shown.
INSTANTIATE_TEST_SUITE_P(
    ScanAndSort, BusyExhibitTest,
    ::testing::Values(
        BusyCase{"scan_random_order_draws", 1, true, false, 2, false, 3, 3, true, 0},
        BusyCase{"scan_random_order_may_draw_same", 1, true, false, 2, false, 1, 1, true, 0},
        BusyCase{"scan_other_order_steps_on", 1, true, false, 0, false, 3, 2, false, 0},
        BusyCase{"no_scan_random_order_steps_on", 1, false, false, 2, false, 3, 2, false, 0},
        BusyCase{"no_reshuffle_during_scan_draws_instead", 4, true, false, 2, true, 2, 2, true, 0},
        BusyCase{"no_reshuffle_during_sort", 4, false, true, 2, true, 2, 0, false, 0},
        BusyCase{"reshuffle_when_idle", 4, false, false, 2, true, 2, 0, false, 1}),
    [](const ::testing::TestParamInfo<BusyCase>& p) { return std::string(p.param.name); });

// By the case names, mode 0 is windowed, 1 full screen and 2 wallpaper.
struct RunCase {
  const char* name;
  bool slide;
  bool visible;
  std::int32_t mode;
  std::uint32_t count;
  bool armed;          // after a restart, and after a suspend and resume
  const wchar_t* text; // after the restart
};

class RunConditionTest : public ::testing::TestWithParam<RunCase> {};

// Whether or not it arms, restart sets the full 2500 ms as time left; suspend then always disarms,
// and resume re-arms under the same conditions as restart.
TEST_P(RunConditionTest, RestartAndResumeArmOnlyWhenTheShowCanRun) {
  const RunCase& c = GetParam();
  SlideClock clock;
  FakeHost host(clock, c.count);
  host.settings.slide = c.slide;
  host.visible = c.visible;
  host.mode = c.mode;
  clock.restart(host);
  EXPECT_EQ(host.timerArmed, c.armed);
  EXPECT_EQ(host.lastText(), c.text);
  EXPECT_EQ(clock.slideRemaining(), 2500u);

  clock.suspend(host, false);
  EXPECT_FALSE(host.timerArmed);
  clock.resume(host);
  EXPECT_EQ(host.timerArmed, c.armed);
}

// A hidden window keeps the clock off except in wallpaper mode; an empty exhibit shows dots and a
// slideshow turned off shows an exclamation mark, and neither arms.
INSTANTIATE_TEST_SUITE_P(
    Conditions, RunConditionTest,
    ::testing::Values(RunCase{"windowed_visible", true, true, 0, 3, true, L"\t2.50"},
                      RunCase{"windowed_hidden", true, false, 0, 3, false, L"\t2.50"},
                      RunCase{"fullscreen_visible", true, true, 1, 3, true, L"\t2.50"},
                      RunCase{"fullscreen_hidden", true, false, 1, 3, false, L"\t2.50"},
                      RunCase{"wallpaper_hidden_runs", true, false, 2, 3, true, L"\t2.50"},
                      RunCase{"empty_exhibit", true, true, 0, 0, false, L"\t..."},
                      RunCase{"slideshow_off", false, true, 0, 3, false, L"\t!"}),
    [](const ::testing::TestParamInfo<RunCase>& p) { return std::string(p.param.name); });

// Two ticks of a 5000 ms period leave 3000 ms.
TEST(SlideClockTest, SuspendKeepsTheTimeLeftAndResumeCountsOn) {
  SlideClock clock;
  FakeHost host(clock);
  host.settings.timer = 5000;
  clock.restart(host);
  clock.tick(host);
  clock.tick(host);
  EXPECT_EQ(host.lastText(), L"\t3.00");

  clock.suspend(host, false);
  // A tick already queued when the timer was killed changes nothing.
  const std::size_t textsBefore = host.texts.size();
  clock.tick(host);
  clock.tick(host);
  EXPECT_FALSE(host.timerArmed);
  EXPECT_EQ(clock.slideRemaining(), 3000u);
  EXPECT_EQ(host.texts.size(), textsBefore);

  clock.resume(host);
  EXPECT_TRUE(host.timerArmed);
  // Resume arms a full 1000 ms tick rather than part of a second, and three more ticks then reach
  // the advance.
  EXPECT_EQ(host.arms.back(), 1000u);
  clock.tick(host);
  EXPECT_EQ(host.lastText(), L"\t2.00");
  clock.tick(host);
  EXPECT_EQ(host.lastText(), L"\t1.00");
  EXPECT_TRUE(host.shown.empty());
  clock.tick(host);
  EXPECT_EQ(host.shown, std::vector<std::wstring>{L"p1"});
}

// After 2500 - 1000 - 1000 only 500 ms remain, so resume arms 500 rather than a full second.
TEST(SlideClockTest, ResumeArmsNoMoreThanTheTimeLeft) {
  SlideClock clock;
  FakeHost host(clock);
  clock.restart(host);  // 2500
  clock.tick(host);
  clock.tick(host);     // 500 left
  clock.suspend(host, true);
  clock.resume(host);
  EXPECT_EQ(host.arms.back(), 500u);
}

// A restart with the slideshow off shows the exclamation mark, and ticks left over from the
// earlier arm change nothing.
TEST(SlideClockTest, TickAfterTheSlideshowWasTurnedOffIsIgnored) {
  SlideClock clock;
  FakeHost host(clock);
  clock.restart(host);
  host.settings.slide = false;
  clock.restart(host);
  EXPECT_EQ(host.lastText(), L"\t!");
  for (int i = 0; i < 5; ++i) clock.tick(host);
  EXPECT_TRUE(host.shown.empty());
  EXPECT_EQ(host.lastText(), L"\t!");
  EXPECT_FALSE(host.timerArmed);
}

// suspend with true counts nested dialog pauses; each resume undoes one, and the timer arms only
// when the count is back at zero.
TEST(SlideClockTest, DialogPausesNest) {
  SlideClock clock;
  FakeHost host(clock);
  clock.restart(host);
  clock.suspend(host, true);   // a command with a dialog
  clock.suspend(host, true);   // a dialog opened from inside it
  EXPECT_TRUE(clock.modalPause());
  clock.resume(host);          // the inner dialog ends
  EXPECT_TRUE(clock.modalPause());
  EXPECT_FALSE(host.timerArmed);
  clock.resume(host);          // the outer command ends
  EXPECT_FALSE(clock.modalPause());
  EXPECT_TRUE(host.timerArmed);
  // One resume more than pauses (after a menu, say) arms without going below zero.
  clock.resume(host);
  EXPECT_TRUE(host.timerArmed);
  // The count stayed at zero, so a single pause makes modalPause true again.
  clock.suspend(host, true);
  EXPECT_TRUE(clock.modalPause());
}

// A restart during a dialog pause takes the new period and shows its text at once, but leaves the
// timer off until the dialog's resume.
TEST(SlideClockTest, RestartInsideADialogPauseWaitsForTheResume) {
  SlideClock clock;
  FakeHost host(clock);
  host.settings.timer = 5000;
  clock.restart(host);
  clock.tick(host);
  clock.suspend(host, true);  // the Timer dialog
  host.settings.timer = 3000;
  clock.restart(host);        // its new value
  EXPECT_FALSE(host.timerArmed);
  EXPECT_EQ(host.lastText(), L"\t3.00");
  clock.resume(host);
  EXPECT_TRUE(host.timerArmed);
  EXPECT_EQ(clock.slideRemaining(), 3000u);
}

// A tick while the catalog is open disarms without counting down or writing, so the full 2500 ms
// is kept; after resume, the next tick shows 1.50.
TEST(SlideClockTest, OpenCatalogStopsTheClockUntilResumed) {
  SlideClock clock;
  FakeHost host(clock);
  clock.restart(host);
  host.catalog = true;
  const std::size_t textsBefore = host.texts.size();
  clock.tick(host);
  EXPECT_FALSE(host.timerArmed);
  EXPECT_EQ(clock.slideRemaining(), 2500u);
  EXPECT_EQ(host.texts.size(), textsBefore);
  EXPECT_TRUE(host.shown.empty());

  host.catalog = false;
  clock.resume(host);
  clock.tick(host);
  EXPECT_EQ(host.lastText(), L"\t1.50");
}

// An exhibit emptied during the count stops on the next tick with no time left, shows dots and
// shows no entry.
TEST(SlideClockTest, ExhibitEmptiedWhileCountingStopsWithDots) {
  SlideClock clock;
  FakeHost host(clock);
  clock.restart(host);
  host.entries.clear();
  clock.tick(host);
  EXPECT_FALSE(host.timerArmed);
  EXPECT_EQ(clock.slideRemaining(), 0u);
  EXPECT_EQ(host.lastText(), L"\t...");
  EXPECT_TRUE(host.shown.empty());
}

// With a zero period the first tick advances; loads false with nothing pending makes that advance
// show nothing, so the clock stops with dots.
TEST(SlideClockTest, AdvanceThatShowsNothingStopsWithDots) {
  SlideClock clock;
  FakeHost host(clock);
  host.settings.timer = 0;
  clock.restart(host);
  host.loads = false;
  clock.tick(host);
  EXPECT_FALSE(host.timerArmed);
  EXPECT_EQ(host.lastText(), L"\t...");
}

TEST(SlideClockTest, AdvanceToAPictureStillBeingPreparedWaitsForIt) {
  // Not stopped with dots: the picture restarts the clock when it comes on screen.
  SlideClock clock;
  FakeHost host(clock);
  host.settings.timer = 0;
  clock.restart(host);
  host.loads = false;
  host.pending = true;
  const std::size_t textsBefore = host.texts.size();
  clock.tick(host);
  EXPECT_FALSE(host.timerArmed);
  // The index has already moved to 1, while no text is written and the timer stays off; the
  // restart below plays the picture's arrival.
  EXPECT_EQ(host.index, 1u);
  EXPECT_EQ(host.texts.size(), textsBefore);
  host.pending = false;
  clock.restart(host);
  EXPECT_TRUE(host.timerArmed);
}

// An auto refresh empties the list and fills it again while the show runs: a tick that
// comes in between waits for the new list instead of stopping the show for good.
TEST(SlideClockTest, ATickWhileTheListIsBuiltAgainWaitsForIt) {
  // Scan true with an empty list keeps the timer armed without dots; once the entries are back,
  // the next advance shows p1, the entry after the starting index 0.
  SlideClock clock;
  FakeHost host(clock);
  host.settings.timer = 0;
  clock.restart(host);
  const std::vector<std::wstring> list = host.entries;
  host.entries.clear();
  host.scan = true;
  clock.tick(host);
  EXPECT_TRUE(host.timerArmed);
  EXPECT_NE(host.lastText(), L"\t...");
  host.entries = list;  // the walk's first pictures are in
  tickUntilShown(clock, host);
  EXPECT_EQ(host.shown, std::vector<std::wstring>{L"p1"});
  EXPECT_TRUE(host.timerArmed);
}

// The picture the clock moved to is given up (the list is rebuilt while it is prepared):
// the show counts on instead of waiting for a picture that will not come. A clock that
// was not waiting for one is left as it is.
TEST(SlideClockTest, APictureGivenUpWhileAwaitedRestartsTheCountdown) {
  // After the pending advance has moved the index to 1, showAbandoned re-arms and the next advance
  // shows p2. A suspended clock that was not waiting gets no new arm from it.
  SlideClock clock;
  FakeHost host(clock);
  host.settings.timer = 0;
  clock.restart(host);
  host.loads = false;
  host.pending = true;
  clock.tick(host);
  ASSERT_FALSE(host.timerArmed);
  host.pending = false;
  clock.showAbandoned(host);
  EXPECT_TRUE(host.timerArmed);
  host.loads = true;
  tickUntilShown(clock, host);
  EXPECT_EQ(host.shown, std::vector<std::wstring>{L"p2"});

  const std::size_t armsBefore = host.arms.size();
  clock.suspend(host, false);
  clock.showAbandoned(host);
  EXPECT_FALSE(host.timerArmed);
  EXPECT_EQ(host.arms.size(), armsBefore);
}

// stopForNothingShown disarms, shows dots and trims once; with the slideshow off it shows the
// exclamation mark instead.
TEST(SlideClockTest, NothingLoadableStopsTheShow) {
  SlideClock clock;
  FakeHost host(clock);
  clock.restart(host);
  const int trimsBefore = host.trims;
  clock.stopForNothingShown(host);
  EXPECT_FALSE(host.timerArmed);
  EXPECT_EQ(host.lastText(), L"\t...");
  EXPECT_EQ(host.trims, trimsBefore + 1);

  host.settings.slide = false;
  clock.restart(host);
  clock.stopForNothingShown(host);
  EXPECT_EQ(host.lastText(), L"\t!");
}

// Mode 2 with the window hidden still counts down and advances to p1.
TEST(SlideClockTest, WallpaperModeAdvancesWhileHidden) {
  SlideClock clock;
  FakeHost host(clock);
  host.visible = false;
  host.mode = 2;
  clock.restart(host);
  tickUntilShown(clock, host);
  EXPECT_EQ(host.shown, std::vector<std::wstring>{L"p1"});
  EXPECT_TRUE(host.timerArmed);
}

TEST(SlideClockTest, WithoutAStatusBarTheTextIsKeptForLater) {
  SlideClock clock;
  FakeHost host(clock);
  host.statusBar = false;
  clock.restart(host);
  clock.tick(host);
  EXPECT_TRUE(host.texts.empty());
  EXPECT_STREQ(clock.text().c_str(), L"\t1.50");
}

// restart and suspend each trim once; the resume and tick after them leave the count at 2.
TEST(SlideClockTest, EveryStopAndStartTrimsTheWorkingSet) {
  SlideClock clock;
  FakeHost host(clock);
  clock.restart(host);
  EXPECT_EQ(host.trims, 1);
  clock.suspend(host, false);
  EXPECT_EQ(host.trims, 2);
  clock.resume(host);
  clock.tick(host);
  EXPECT_EQ(host.trims, 2);
}

}  // namespace
}  // namespace vistelo
