/*
 * Tests loadFirstLoadable and loadFirstOfShape through two fake loaders that answer by path
 * instead of reading files. Each fake records the path it tries in the exhibit's currentPath, and
 * on a failure either removes the current entry or steps to the next one, wrapping at the end, as
 * set by the same remove flag passed to the search. The table cases check the outcome, the entry
 * left current and how many entries remain; the shape cases also count every load, the first one
 * included.
 */
#include "view/show_loop.h"

#include <gtest/gtest.h>

#include <set>

namespace vistelo {
namespace {

// Loads the entries whose paths are "good"; handles failures as the program does.
class FakeLoader : public EntryLoader {
 public:
  // The flag should match the one given to the search, since here the fake, not the search,
  // carries out the removing or stepping.
  FakeLoader(Exhibit& exhibit, bool remove) : exhibit_(exhibit), remove_(remove) {}
  int tries = 0;
  std::set<std::wstring> good;

  bool loadCurrent() override {
    ++tries;
    // Each try records its path in currentPath, whether or not it then loads.
    const std::wstring path = exhibit_.entries[exhibit_.currentIndex].path;
    exhibit_.currentPath.assign(path);
    if (good.count(path)) return true;
    if (remove_) {
      exhibit_.removeCurrent();
    } else {
      // Wraps with the modulo: from the last of three entries, (2 + 1) % 3 gives 0; count() is at
      // least one here because an entry was just read.
      exhibit_.currentIndex = (exhibit_.currentIndex + 1) % exhibit_.count();
    }
    return false;
  }

 private:
  Exhibit& exhibit_;
  bool remove_;
};

// Builds an exhibit from paths, with the other entry fields empty and the given entry made
// current.
Exhibit exhibitOf(std::initializer_list<const wchar_t*> paths, std::uint32_t current = 0) {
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
  ShowOutcome outcome;
  const wchar_t* shown;  // the current entry afterwards (null: none)
  std::uint32_t countAfter;
};

class ShowLoopTest : public ::testing::TestWithParam<ShowCase> {};

TEST_P(ShowLoopTest, ShowsTheFirstLoadablePicture) {
  const ShowCase& c = GetParam();
  Exhibit exhibit;
  for (const wchar_t* p : c.paths) exhibit.append({p, {}, {}, {}});
  exhibit.currentIndex = c.start;
  FakeLoader loader(exhibit, c.remove);
  for (const wchar_t* g : c.good) loader.good.insert(g);
  EXPECT_EQ(loadFirstLoadable(exhibit, loader, c.remove), c.outcome);
  EXPECT_EQ(exhibit.count(), c.countAfter);
  // Cases ending empty have no entry to look at, so the current path is only checked when one is
  // named.
  if (c.shown != nullptr) {
    EXPECT_EQ(exhibit.entries[exhibit.currentIndex].path, c.shown);
  }
}

// Trace of wraps_to_good_before_start: starting at bad1 (index 1), bad1 fails and steps to 2, bad2
// fails and wraps to 0, good loads; nothing is removed, so three entries remain.
// nothing_loads_stepping_one_round makes three tries and ends back on b2 with NoneLoaded.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShowLoopTest,
    ::testing::Values(
        ShowCase{"bad_then_good_removing", {L"bad", L"good"}, {L"good"}, 0, true, ShowOutcome::Loaded, L"good", 1},
        ShowCase{"bad_then_good_stepping", {L"bad", L"good"}, {L"good"}, 0, false, ShowOutcome::Loaded, L"good", 2},
        ShowCase{"many_bad_before_good_removing", {L"b1", L"b2", L"b3", L"good"}, {L"good"}, 0, true,
                 ShowOutcome::Loaded, L"good", 1},
        ShowCase{"wraps_to_good_before_start", {L"good", L"bad1", L"bad2"}, {L"good"}, 1, false, ShowOutcome::Loaded,
                 L"good", 3},
        ShowCase{"removing_past_the_end_wraps", {L"good", L"bad"}, {L"good"}, 1, true, ShowOutcome::Loaded, L"good", 1},
        ShowCase{"nothing_loads_removing_empties", {L"b1", L"b2", L"b3"}, {}, 0, true, ShowOutcome::Empty, nullptr, 0},
        ShowCase{"nothing_loads_stepping_one_round", {L"b1", L"b2", L"b3"}, {}, 1, false, ShowOutcome::NoneLoaded,
                 L"b2", 3},
        ShowCase{"empty_exhibit", {}, {}, 0, true, ShowOutcome::Empty, nullptr, 0}),
    [](const ::testing::TestParamInfo<ShowCase>& p) { return std::string(p.param.name); });

// Without removal, a list where nothing loads is tried once per entry, four tries for four
// entries, and not gone round again.
TEST(ShowLoopTest, SteppingTriesEachEntryOnce) {
  Exhibit exhibit = exhibitOf({L"b1", L"b2", L"b3", L"b4"});
  FakeLoader loader(exhibit, false);
  loadFirstLoadable(exhibit, loader, false);
  EXPECT_EQ(loader.tries, 4);
}

}  // namespace
}  // namespace vistelo

namespace vistelo {
namespace {

// Pictures by path: "l" wide, "p" high, "s" square, "bad" does not load.
class ShapeFake : public ShapeLoader {
 public:
  ShapeFake(Exhibit& exhibit, bool remove) : exhibit_(exhibit), remove_(remove) {}
  int loads = 0;
  std::wstring held;

  bool loadCurrent() override {
    ++loads;
    const std::wstring path = exhibit_.entries[exhibit_.currentIndex].path;
    exhibit_.currentPath.assign(path);
    // True unless the path begins with bad, since rfind at position 0 only matches a prefix. held
    // is set only here, so it names the last picture that loaded.
    if (path.rfind(L"bad", 0) != 0) {
      held = path;
      return true;
    }
    if (remove_) {
      exhibit_.removeCurrent();
    } else {
      exhibit_.currentIndex = (exhibit_.currentIndex + 1) % exhibit_.count();
    }
    return false;
  }
  // Shapes by first letter: p gives 30 by 40 (high), l gives 40 by 30 (wide), anything else 40 by
  // 40 (square).
  void orientHeld(std::int32_t& width, std::int32_t& height) override {
    width = held[0] == L'p' ? 30 : 40;
    height = held[0] == L'l' ? 30 : 40;
  }

 private:
  Exhibit& exhibit_;
  bool remove_;
};

struct ShapeCase {
  const char* name;
  std::vector<const wchar_t*> paths;
  std::uint32_t start;
  ShapeFilter filter;
  bool forward;
  bool remove;
  ShowOutcome outcome;
  const wchar_t* shown;
  int loads;  // every load the search made, the first one included
};

class ShapeSearch : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeSearch, FindsTheNextPictureOfTheShape) {
  const ShapeCase& c = GetParam();
  Exhibit exhibit;
  for (const wchar_t* p : c.paths) exhibit.append({p, {}, {}, {}});
  exhibit.currentIndex = c.start;
  ShapeFake loader(exhibit, c.remove);
  // The shape search starts from a picture already loaded, so the first load is made here and
  // counted in loads.
  ASSERT_EQ(loadFirstLoadable(exhibit, loader, c.remove), ShowOutcome::Loaded);
  EXPECT_EQ(loadFirstOfShape(exhibit, loader, c.remove, c.filter, c.forward), c.outcome);
  if (c.shown != nullptr) {
    EXPECT_EQ(exhibit.entries[exhibit.currentIndex].path, c.shown);
    // The picture held is always the current entry's.
    EXPECT_EQ(loader.held, c.shown);
  }
  EXPECT_EQ(loader.loads, c.loads);
}

// Counting no_match_back_at_start: p2 is loaded first, then p3, p1 and p2 again, four loads,
// ending on p2 with no landscape found. backward from p3 loads p2 then l1, three in all.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShapeSearch,
    ::testing::Values(
        ShapeCase{"next_landscape", {L"p1", L"l2"}, 0, ShapeFilter::Landscape, true, true, ShowOutcome::Loaded, L"l2", 2},
        ShapeCase{"square_passes_portrait", {L"l1", L"s2"}, 0, ShapeFilter::Portrait, true, true, ShowOutcome::Loaded,
                  L"s2", 2},
        // Every entry is looked at once; the search ends on the entry it began at.
        ShapeCase{"no_match_back_at_start", {L"p1", L"p2", L"p3"}, 1, ShapeFilter::Landscape, true, false,
                  ShowOutcome::Loaded, L"p2", 4},
        ShapeCase{"backward", {L"l1", L"p2", L"p3"}, 2, ShapeFilter::Landscape, false, false, ShowOutcome::Loaded,
                  L"l1", 3},
        // A failure on the way is removed and the search goes on.
        ShapeCase{"failure_removed_search_goes_on", {L"p1", L"bad2", L"l3"}, 0, ShapeFilter::Landscape, true, true,
                  ShowOutcome::Loaded, L"l3", 3},
        ShapeCase{"failure_stepped_no_match", {L"p1", L"bad2", L"p3"}, 0, ShapeFilter::Landscape, true, false,
                  ShowOutcome::Loaded, L"p1", 4},
        ShapeCase{"only_failures_besides_start", {L"p1", L"bad2"}, 0, ShapeFilter::Landscape, true, true,
                  ShowOutcome::Loaded, L"p1", 4}),
    [](const ::testing::TestParamInfo<ShapeCase>& p) { return std::string(p.param.name); });

// Ties pass either filter, so a square counts as both landscape and portrait, while a shape
// strictly the other way round fails; None passes anything.
TEST(ShapeFilterRule, SquarePicturesPassBoth) {
  EXPECT_TRUE(passesShapeFilter(ShapeFilter::Landscape, 10, 10));
  EXPECT_TRUE(passesShapeFilter(ShapeFilter::Portrait, 10, 10));
  EXPECT_FALSE(passesShapeFilter(ShapeFilter::Landscape, 9, 10));
  EXPECT_FALSE(passesShapeFilter(ShapeFilter::Portrait, 10, 9));
  EXPECT_TRUE(passesShapeFilter(ShapeFilter::None, 1, 100000));
}

}  // namespace
}  // namespace vistelo
