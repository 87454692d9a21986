/*
 * Tests ShowSearch, a search that does no loading itself: begin and each answer return the next
 * step, and while that step is kLoadCurrent the caller loads the current entry and reports back
 * with loaded, giving the picture's size, or with failed, after removing or stepping past the
 * entry itself. The drive helper plays that caller in a loop until another step comes, then checks
 * the search is no longer active. The tables check first-loadable and shape cases through this
 * interface, and further tests cover a long run of failures and answers arriving after the search
 * has ended.
 */
#include "view/show_search.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace vistelo {
namespace {

// Drives a search to its end the way the window does, answering each load at once:
// paths starting with "bad" do not load and are removed or stepped past; the first
// letter of the others gives the shape ("l" wide, "p" high, anything else square).
struct Drive {
  // kLoadCurrent is only the starting value; drive overwrites it with the step that ended the
  // loop.
  SearchStep outcome = SearchStep::kLoadCurrent;
  int loads = 0;
  std::wstring lastLoaded;
};

// With an empty good set the bad-prefix rule decides which paths load; with a non-empty one only
// its members load.
Drive drive(Exhibit& exhibit, bool forward, bool remove, ShapeFilter filter, const std::set<std::wstring>& good = {}) {
  Drive d;
  ShowSearch search;
  SearchStep step = search.begin(exhibit, forward, remove, filter);
  while (step == SearchStep::kLoadCurrent) {
    ++d.loads;
    const std::wstring path = exhibit.entries[exhibit.currentIndex].path;
    const bool loads = good.empty() ? path.rfind(L"bad", 0) != 0 : good.count(path) != 0;
    if (loads) {
      d.lastLoaded = path;
      // Width is 30 for a p path and 40 otherwise, height 30 for an l path and 40 otherwise, so p
      // is high, l wide and the rest square.
      step = search.loaded(exhibit, path[0] == L'p' ? 30 : 40, path[0] == L'l' ? 30 : 40);
    } else {
      if (remove) {
        exhibit.removeCurrent();
      } else {
        // Modulo wraps the step; count() is not zero here since the failed entry is still in the
        // list.
        exhibit.currentIndex = (exhibit.currentIndex + 1) % exhibit.count();
      }
      // failed is called after the removal or step, so the search sees the exhibit as it now
      // stands.
      step = search.failed(exhibit);
    }
  }
  // Whatever step ended the loop, the search must have finished.
  EXPECT_FALSE(search.active());
  d.outcome = step;
  return d;
}

Exhibit exhibitOf(const std::vector<const wchar_t*>& paths, std::uint32_t current) {
  Exhibit e;
  for (const wchar_t* p : paths) e.append({p, {}, {}, {}});
  e.currentIndex = current;
  return e;
}

struct ShowCase {
  const char* name;
  std::vector<const wchar_t*> paths;
  std::vector<const wchar_t*> good;
  std::uint32_t start;
  bool remove;
  SearchStep outcome;
  const wchar_t* shown;  // the current entry afterwards (null: none)
  std::uint32_t countAfter;
};

class ShowSearchTest : public ::testing::TestWithParam<ShowCase> {};

TEST_P(ShowSearchTest, ShowsTheFirstLoadablePicture) {
  const ShowCase& c = GetParam();
  Exhibit exhibit = exhibitOf(c.paths, c.start);
  const std::set<std::wstring> good(c.good.begin(), c.good.end());
  // An empty good list becomes the set holding only "-", which matches no path, so nothing loads;
  // passing the empty set would fall back to the prefix rule, under which b1, b2 and b3 would all
  // load.
  const Drive d = drive(exhibit, true, c.remove, ShapeFilter::None, good.empty() ? std::set<std::wstring>{L"-"} : good);
  EXPECT_EQ(d.outcome, c.outcome);
  EXPECT_EQ(exhibit.count(), c.countAfter);
  if (c.shown != nullptr) {
    EXPECT_EQ(exhibit.entries[exhibit.currentIndex].path, c.shown);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShowSearchTest,
    ::testing::Values(
        ShowCase{"bad_then_good_removing", {L"bad", L"good"}, {L"good"}, 0, true, SearchStep::kShow, L"good", 1},
        ShowCase{"bad_then_good_stepping", {L"bad", L"good"}, {L"good"}, 0, false, SearchStep::kShow, L"good", 2},
        ShowCase{"many_bad_before_good_removing", {L"b1", L"b2", L"b3", L"good"}, {L"good"}, 0, true,
                 SearchStep::kShow, L"good", 1},
        ShowCase{"wraps_to_good_before_start", {L"good", L"bad1", L"bad2"}, {L"good"}, 1, false, SearchStep::kShow,
                 L"good", 3},
        ShowCase{"removing_past_the_end_wraps", {L"good", L"bad"}, {L"good"}, 1, true, SearchStep::kShow, L"good", 1},
        ShowCase{"nothing_loads_removing_empties", {L"b1", L"b2", L"b3"}, {}, 0, true, SearchStep::kEmpty, nullptr, 0},
        ShowCase{"nothing_loads_stepping_one_round", {L"b1", L"b2", L"b3"}, {}, 1, false, SearchStep::kNoneLoaded,
                 L"b2", 3},
        ShowCase{"empty_exhibit", {}, {}, 0, true, SearchStep::kEmpty, nullptr, 0}),
    [](const ::testing::TestParamInfo<ShowCase>& p) { return std::string(p.param.name); });

TEST(ShowSearchTest, SteppingTriesEachEntryOnce) {
  Exhibit exhibit = exhibitOf({L"b1", L"b2", L"b3", L"b4"}, 0);
  EXPECT_EQ(drive(exhibit, true, false, ShapeFilter::None, {L"-"}).loads, 4);
}

// With removal on, each of the thousand failures costs one load and one removal, so the search
// makes 1001 loads and only good remains; the whole run goes through the loop one answer at a
// time.
TEST(ShowSearchTest, AThousandFailuresInARowAreCountedNotRecursed) {
  std::vector<std::wstring> names;
  for (int i = 0; i < 1000; ++i) names.push_back(L"bad" + std::to_wstring(i));
  names.push_back(L"good");
  Exhibit exhibit;
  for (const std::wstring& n : names) exhibit.append({n, {}, {}, {}});
  const Drive removing = drive(exhibit, true, true, ShapeFilter::None);
  EXPECT_EQ(removing.outcome, SearchStep::kShow);
  EXPECT_EQ(exhibit.count(), 1u);
  EXPECT_EQ(removing.loads, 1001);
}

struct ShapeCase {
  const char* name;
  std::vector<const wchar_t*> paths;
  std::uint32_t start;
  ShapeFilter filter;
  bool forward;
  bool remove;
  SearchStep outcome;
  const wchar_t* shown;
  int loads;  // every load the search made, the first one included
};

class ShapeSearchTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeSearchTest, FindsTheNextPictureOfTheShape) {
  const ShapeCase& c = GetParam();
  Exhibit exhibit = exhibitOf(c.paths, c.start);
  // One drive covers both the first load and the shape search, so loads here include any failures
  // met before the first picture.
  const Drive d = drive(exhibit, c.forward, c.remove, c.filter);
  EXPECT_EQ(d.outcome, c.outcome);
  if (c.shown != nullptr) {
    EXPECT_EQ(exhibit.entries[exhibit.currentIndex].path, c.shown);
    // The picture loaded last is always the current entry's.
    EXPECT_EQ(d.lastLoaded, c.shown);
  }
  EXPECT_EQ(d.loads, c.loads);
}

// first_entry_fails_then_shape_search: bad0 fails and is removed, p1 loads but is not landscape,
// l2 loads and matches, three loads in all. failure_removed_search_goes_on runs p1, bad2
// (removed), l3, also three.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShapeSearchTest,
    ::testing::Values(
        ShapeCase{"next_landscape", {L"p1", L"l2"}, 0, ShapeFilter::Landscape, true, true, SearchStep::kShow, L"l2", 2},
        ShapeCase{"square_passes_portrait", {L"l1", L"s2"}, 0, ShapeFilter::Portrait, true, true, SearchStep::kShow,
                  L"s2", 2},
        // Every entry is looked at once; the search ends on the entry it began at.
        ShapeCase{"no_match_back_at_start", {L"p1", L"p2", L"p3"}, 1, ShapeFilter::Landscape, true, false,
                  SearchStep::kShow, L"p2", 4},
        ShapeCase{"backward", {L"l1", L"p2", L"p3"}, 2, ShapeFilter::Landscape, false, false, SearchStep::kShow,
                  L"l1", 3},
        // A failure on the way is removed and the search goes on.
        ShapeCase{"failure_removed_search_goes_on", {L"p1", L"bad2", L"l3"}, 0, ShapeFilter::Landscape, true, true,
                  SearchStep::kShow, L"l3", 3},
        ShapeCase{"failure_stepped_no_match", {L"p1", L"bad2", L"p3"}, 0, ShapeFilter::Landscape, true, false,
                  SearchStep::kShow, L"p1", 4},
        ShapeCase{"only_failures_besides_start", {L"p1", L"bad2"}, 0, ShapeFilter::Landscape, true, true,
                  SearchStep::kShow, L"p1", 4},
        ShapeCase{"first_entry_fails_then_shape_search", {L"bad0", L"p1", L"l2"}, 0, ShapeFilter::Landscape, true,
                  true, SearchStep::kShow, L"l2", 3}),
    [](const ::testing::TestParamInfo<ShapeCase>& p) { return std::string(p.param.name); });

TEST(ShapeFilterRule, SquarePicturesPassBoth) {
  EXPECT_TRUE(passesShapeFilter(ShapeFilter::Landscape, 10, 10));
  EXPECT_TRUE(passesShapeFilter(ShapeFilter::Portrait, 10, 10));
  EXPECT_FALSE(passesShapeFilter(ShapeFilter::Landscape, 9, 10));
  EXPECT_FALSE(passesShapeFilter(ShapeFilter::Portrait, 10, 9));
  EXPECT_TRUE(passesShapeFilter(ShapeFilter::None, 1, 100000));
}

// After kShow the search is over: a further loaded or failed answers kNoneLoaded and leaves the
// current index where it was.
TEST(ShowSearchTest, AnswersAfterTheEndChangeNothing) {
  Exhibit exhibit = exhibitOf({L"a"}, 0);
  ShowSearch search;
  ASSERT_EQ(search.begin(exhibit, true, true, ShapeFilter::None), SearchStep::kLoadCurrent);
  ASSERT_EQ(search.loaded(exhibit, 10, 10), SearchStep::kShow);
  EXPECT_FALSE(search.active());
  // A late or doubled answer: the search is over and says so.
  EXPECT_EQ(search.loaded(exhibit, 10, 10), SearchStep::kNoneLoaded);
  EXPECT_EQ(search.failed(exhibit), SearchStep::kNoneLoaded);
  EXPECT_EQ(exhibit.currentIndex, 0u);
}

}  // namespace
}  // namespace vistelo
