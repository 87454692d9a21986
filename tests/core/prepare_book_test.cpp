/*
 * Tests PrepareBook, which tracks pictures prepared per file and PrepareRule, and prefetchIndexes,
 * which picks the neighbours to prepare ahead. request returns a job with a nonzero id only when
 * work must start, and finished reports whether a result is still wanted, so the caller frees it
 * when not. take hands the ready picture over and removes the entry. forget, keepOnly, adopt and
 * clear collect in Released the job ids to drop and the picture handles the caller must free. An
 * entry asked for with forShow is one the window awaits, and it survives keepOnly whatever its
 * rule.
 */
#include "view/prepare_book.h"

#include <gtest/gtest.h>

namespace vistelo {
namespace {

// A rule for an 800 x 600 client area at the given zoom; kRule uses zoom 0.
PrepareRule ruleWithZoom(std::int32_t zoom) {
  PrepareRule rule;
  rule.view.client = {800, 600};
  rule.view.zoom = zoom;
  return rule;
}

const PrepareRule kRule = ruleWithZoom(0);

TEST(PrepareBookTest, APictureIsPreparedOnceAndTakenWhenReady) {
  PrepareBook book;
  const PrepareJob job = book.request(L"C:\\a.jpg", kRule, false);
  // An id of 0 means there is nothing to start.
  ASSERT_NE(job.id, 0u);
  EXPECT_FALSE(job.forShow);
  EXPECT_EQ(book.request(L"C:\\a.jpg", kRule, false).id, 0u);  // in the works already
  // Asked for showing meanwhile: the same job, now awaited.
  EXPECT_EQ(book.request(L"C:\\a.jpg", kRule, true).id, 0u);
  EXPECT_TRUE(book.find(L"C:\\a.jpg", kRule)->forShow);
  // true means the book kept the result, here picture handle 77.
  EXPECT_TRUE(book.finished(job.id, true, 77));
  EXPECT_EQ(book.find(L"C:\\a.jpg", kRule)->state, PreparedState::kReady);
  EXPECT_EQ(book.request(L"C:\\a.jpg", kRule, true).id, 0u);  // ready: nothing to do
  // take hands the picture over and forgets the entry, so a second take gives 0.
  EXPECT_EQ(book.take(L"C:\\a.jpg", kRule), 77u);
  EXPECT_EQ(book.find(L"C:\\a.jpg", kRule), nullptr);
  EXPECT_EQ(book.take(L"C:\\a.jpg", kRule), 0u);
}

// Entries are keyed by file and rule together, so one file can have several.
TEST(PrepareBookTest, ADifferentRuleIsADifferentPicture) {
  PrepareBook book;
  const PrepareJob fitted = book.request(L"C:\\a.jpg", kRule, true);
  const PrepareJob zoomed = book.request(L"C:\\a.jpg", ruleWithZoom(200), true);
  EXPECT_NE(fitted.id, 0u);
  EXPECT_NE(zoomed.id, 0u);
  EXPECT_NE(fitted.id, zoomed.id);
  // A picture that moves prepared still (Animate off) is another one than with frames.
  PrepareRule still = kRule;
  still.animate = false;
  const PrepareJob stillJob = book.request(L"C:\\a.jpg", still, true);
  EXPECT_NE(stillJob.id, 0u);
  EXPECT_NE(stillJob.id, fitted.id);
}

// Once forgotten, the unfinished job is released and its result, ready or failed, is no longer
// wanted.
TEST(PrepareBookTest, ResultsNobodyWantsAreRecognised) {
  PrepareBook book;
  const PrepareJob job = book.request(L"C:\\a.jpg", kRule, false);
  Released released;
  book.forget(L"C:\\a.jpg", released);  // the file changed while it was prepared
  EXPECT_EQ(released.jobs, (std::vector<std::uint32_t>{job.id}));
  EXPECT_FALSE(book.finished(job.id, true, 5));  // the caller frees picture 5
  EXPECT_FALSE(book.finished(999, true, 6));     // a job the book never gave
  EXPECT_FALSE(book.finished(job.id, false, 0));
  EXPECT_EQ(book.size(), 0u);
}

// keepOnly keeps the listed files at the given rule and every awaited entry. With kRule, a's ready
// picture 1 goes while b and c stay; with a new rule, b's picture 2 and c's unfinished job go,
// leaving only d.
TEST(PrepareBookTest, KeepsTheNeighboursAndWhatTheWindowWaitsFor) {
  PrepareBook book;
  const PrepareJob a = book.request(L"a", kRule, false);
  const PrepareJob b = book.request(L"b", kRule, false);
  const PrepareJob c = book.request(L"c", kRule, false);
  const PrepareJob shown = book.request(L"d", ruleWithZoom(300), true);
  book.finished(a.id, true, 1);
  book.finished(b.id, true, 2);
  Released released;
  book.keepOnly({L"b", L"c"}, kRule, released);
  EXPECT_EQ(released.pictures, (std::vector<std::uintptr_t>{1}));
  EXPECT_TRUE(released.jobs.empty());
  EXPECT_NE(book.find(L"d", ruleWithZoom(300)), nullptr);  // awaited, whatever its rule
  // A new rule (the window was resized): everything prepared ahead goes, and its
  // unfinished jobs may be dropped.
  Released again;
  book.keepOnly({L"b", L"c"}, ruleWithZoom(50), again);
  EXPECT_EQ(again.pictures, (std::vector<std::uintptr_t>{2}));
  EXPECT_EQ(again.jobs, (std::vector<std::uint32_t>{c.id}));
  EXPECT_EQ(book.size(), 1u);
  EXPECT_TRUE(book.finished(shown.id, true, 3));
}

// A failed file stays failed: asking again, even for showing, starts nothing. A shortcut that
// failed while prepared ahead gets one more try when shown.
TEST(PrepareBookTest, FailuresStandExceptShortcutsPreparedAhead) {
  PrepareBook book;
  const PrepareJob file = book.request(L"C:\\bad.jpg", kRule, false);
  const PrepareJob link = book.request(L"C:\\moved.lnk", kRule, false);
  book.finished(file.id, false, 0);
  book.finished(link.id, false, 0);
  EXPECT_EQ(book.request(L"C:\\bad.jpg", kRule, true).id, 0u);
  EXPECT_EQ(book.find(L"C:\\bad.jpg", kRule)->state, PreparedState::kFailed);
  // Shown, the shell may look for a target that has moved: one more try.
  const PrepareJob retry = book.request(L"C:\\moved.lnk", kRule, true);
  EXPECT_NE(retry.id, 0u);
  EXPECT_TRUE(retry.forShow);
  book.finished(retry.id, false, 0);
  EXPECT_EQ(book.request(L"C:\\moved.lnk", kRule, true).id, 0u);  // that failure stands
}

// A second adopt for the same file and rule releases the older picture 10 and keeps 11; clear
// releases every picture and every unfinished job.
TEST(PrepareBookTest, AdoptedPicturesComeBackAndReplaceOlderOnes) {
  PrepareBook book;
  Released released;
  book.adopt(L"a", kRule, 10, released);
  book.adopt(L"a", kRule, 11, released);
  EXPECT_EQ(released.pictures, (std::vector<std::uintptr_t>{10}));
  EXPECT_EQ(book.take(L"a", kRule), 11u);
  Released cleared;
  book.adopt(L"b", kRule, 12, cleared);
  const PrepareJob working = book.request(L"c", kRule, false);
  book.clear(cleared);
  EXPECT_EQ(cleared.pictures, (std::vector<std::uintptr_t>{12}));
  EXPECT_EQ(cleared.jobs, (std::vector<std::uint32_t>{working.id}));
}

struct PrefetchCase {
  const char* name;
  std::uint32_t count;
  std::uint32_t index;
  bool forward;
  std::vector<std::uint32_t> expected;
};

class PrefetchTest : public ::testing::TestWithParam<PrefetchCase> {};

// The neighbour in the direction of travel comes first, wrapping around the list; the shown index
// is never listed, and with two entries the only neighbour appears once. An index at or past count
// gives nothing.
TEST_P(PrefetchTest, NextInTheDirectionThenTheOtherSide) {
  const PrefetchCase& c = GetParam();
  EXPECT_EQ(prefetchIndexes(c.count, c.index, c.forward), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PrefetchTest,
    ::testing::Values(PrefetchCase{"forward", 10, 4, true, {5, 3}}, PrefetchCase{"backward", 10, 4, false, {3, 5}},
                      PrefetchCase{"wraps_at_the_end", 10, 9, true, {0, 8}},
                      PrefetchCase{"wraps_at_the_start", 10, 0, false, {9, 1}},
                      PrefetchCase{"two_entries_one_neighbour", 2, 0, true, {1}},
                      PrefetchCase{"one_entry_nothing", 1, 0, true, {}},
                      PrefetchCase{"empty_nothing", 0, 0, true, {}},
                      PrefetchCase{"index_past_the_end_nothing", 3, 3, true, {}}),
    [](const ::testing::TestParamInfo<PrefetchCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace vistelo
