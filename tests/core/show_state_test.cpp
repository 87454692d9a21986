#include "view/show_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace vistelo {
namespace {

// The window's side, with a worker whose jobs the test finishes by hand. Entries named
// "bad..." do not load; every picture is 100 x 80 unless `sizes` says otherwise.
class FakeHost : public ShowHost {
 public:
  struct Job {
    std::uint32_t id;
    std::wstring path;
    bool forShow;
    PrepareRule rule;
  };

  Exhibit list;
  bool removes = true;
  ShapeFilter filter = ShapeFilter::None;
  std::int32_t shownZoom = 0;  // the zoom the picture on screen needs now
  std::map<std::wstring, Size32> sizes;
  std::set<std::wstring> changedFiles;

  std::vector<Job> jobs;        // every job handed to the worker, in order
  std::vector<std::uint32_t> promoted;  // jobs prepared ahead, then awaited
  std::set<std::uint32_t> cancelled;
  std::set<std::uintptr_t> freed;
  std::uintptr_t shown = 0;
  std::vector<std::wstring> shownPaths;  // every picture put on screen as a new one
  int layouts = 0;
  int failures = 0;
  SearchStep nothing = SearchStep::kLoadCurrent;
  bool waits = false;

  explicit FakeHost(std::initializer_list<const wchar_t*> names) {
    for (const wchar_t* n : names) list.append({n, {}, {}, {}});
  }

  Exhibit& exhibit() override { return list; }
  PrepareRule rule(bool forShownPicture) const override {
    PrepareRule r;
    r.view.client = {800, 600};
    r.view.zoom = forShownPicture ? shownZoom : 0;
    return r;
  }
  bool removesFailures() const override { return removes; }
  ShapeFilter shapeFilter() const override { return filter; }
  Size32 turnedSize(std::uintptr_t picture) const override {
    const auto it = sizes.find(pictures_.at(picture).path);
    return it != sizes.end() ? it->second : Size32{100, 80};
  }
  bool fileUnchanged(std::uintptr_t picture) override {
    return changedFiles.count(pictures_.at(picture).path) == 0;
  }
  bool shownPicture(std::wstring& path, PrepareRule& rule) const override {
    if (shown == 0) return false;
    path = pictures_.at(shown).path;
    rule = pictures_.at(shown).rule;
    return true;
  }
  void submit(const PrepareJob& job) override {
    if (job.id != 0) jobs.push_back({job.id, job.path, job.forShow, job.rule});
  }
  void promote(std::uint32_t job) override { promoted.push_back(job); }
  void release(Released& released) override {
    cancelled.insert(released.jobs.begin(), released.jobs.end());
    freed.insert(released.pictures.begin(), released.pictures.end());
  }
  void entryFailed(bool forward) override {
    ++failures;
    if (removes) {
      list.removeCurrent();
    } else if (forward) {
      list.currentIndex = (list.currentIndex + 1) % list.count();
    } else {
      list.currentIndex = list.currentIndex == 0 ? list.count() - 1 : list.currentIndex - 1;
    }
  }
  std::uintptr_t putOnScreen(std::uintptr_t picture, bool newPicture) override {
    const std::uintptr_t old = shown;
    shown = picture;
    if (newPicture) shownPaths.push_back(pictures_.at(picture).path);
    return old;
  }
  void pictureShown(bool) override { ++layouts; }
  void nothingToShow(SearchStep why) override { nothing = why; }
  void waitingChanged(bool waiting) override { waits = waiting; }

  // The worker finishes a job: a picture for a good file, nothing for a bad one.
  void finish(ShowState& show, std::uint32_t id) {
    const Job& job = jobOf(id);
    const bool good = job.path.rfind(L"bad", 0) != 0;
    std::uintptr_t picture = 0;
    if (good) {
      picture = nextPicture_++;
      pictures_[picture] = {job.path, job.rule};
    }
    show.resultArrived(*this, id, good, picture);
    show.resultsTaken(*this);
  }
  // Finishes every job not cancelled, oldest first, until none is left.
  void finishAll(ShowState& show) {
    for (std::size_t i = 0; i < jobs.size(); ++i)
      if (cancelled.count(jobs[i].id) == 0 && finished_.insert(jobs[i].id).second) finish(show, jobs[i].id);
  }
  const Job& jobOf(std::uint32_t id) const {
    return *std::find_if(jobs.begin(), jobs.end(), [id](const Job& j) { return j.id == id; });
  }
  const Job* lastJobFor(const std::wstring& path) const {
    for (auto it = jobs.rbegin(); it != jobs.rend(); ++it)
      if (it->path == path) return &*it;
    return nullptr;
  }
  std::wstring shownPath() const { return shown != 0 ? pictures_.at(shown).path : std::wstring(); }
  std::vector<std::wstring> jobPaths(std::size_t from = 0) const {
    std::vector<std::wstring> out;
    for (std::size_t i = from; i < jobs.size(); ++i) out.push_back(jobs[i].path + (jobs[i].forShow ? L"!" : L""));
    return out;
  }

 private:
  struct Made {
    std::wstring path;
    PrepareRule rule;
  };
  std::map<std::uintptr_t, Made> pictures_;
  std::uintptr_t nextPicture_ = 100;
  std::set<std::uint32_t> finished_;
};

using Paths = std::vector<std::wstring>;

TEST(ShowStateTest, AsksForTheCurrentEntryThenPreparesTheNextAndThePrevious) {
  FakeHost host({L"a", L"b", L"c", L"d", L"e"});
  ShowState show;
  show.showCurrent(host, true);
  EXPECT_EQ(host.jobPaths(), (Paths{L"a!"}));  // "!": awaited for showing
  EXPECT_TRUE(host.waits);
  EXPECT_EQ(host.shown, 0u);
  host.finish(show, host.jobs[0].id);
  EXPECT_EQ(host.shownPath(), L"a");
  EXPECT_FALSE(host.waits);
  EXPECT_EQ(host.layouts, 1);
  EXPECT_EQ(host.jobPaths(1), (Paths{L"b", L"e"}));
}

struct StepCase {
  const char* name;
  std::uint32_t from;
  std::uint32_t to;
  bool forward;
  bool showsAtOnce;      // the picture stepped to was prepared ahead
  Paths preparedAfter;   // the jobs handed out once it is on screen
};

class ShowStepTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(ShowStepTest, PreparesWhatComesNextInTheDirectionOfTheStep) {
  const StepCase& c = GetParam();
  FakeHost host({L"a", L"b", L"c", L"d", L"e", L"f", L"g"});
  host.list.currentIndex = c.from;
  ShowState show;
  show.showCurrent(host, true);
  host.finishAll(show);
  const std::size_t before = host.jobs.size();
  host.list.currentIndex = c.to;
  show.showCurrent(host, c.forward);
  if (c.showsAtOnce) {
    EXPECT_EQ(host.shownPath(), host.list.entries[c.to].path);
  } else {
    ASSERT_EQ(host.jobs.size(), before + 1);
    EXPECT_TRUE(host.jobs.back().forShow);
    host.finish(show, host.jobs.back().id);
  }
  EXPECT_EQ(host.shownPath(), host.list.entries[c.to].path);
  const std::size_t shownAt = c.showsAtOnce ? before : before + 1;
  EXPECT_EQ(host.jobPaths(shownAt), c.preparedAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, ShowStepTest,
    ::testing::Values(
        // From c (d and b prepared): the one left behind is kept, so only e is new.
        StepCase{"next", 2, 3, true, true, {L"e"}},
        StepCase{"previous_keeps_direction", 2, 1, false, true, {L"a"}},
        // Shift+Page Down: five on, where nothing was prepared; g was, as a's previous.
        StepCase{"multiplier", 0, 5, true, false, {L"e"}},
        StepCase{"wraps_at_the_end", 6, 0, true, true, {L"b"}},
        StepCase{"wraps_at_the_start", 0, 6, false, true, {L"f"}},
        StepCase{"first", 3, 0, false, false, {L"g", L"b"}}),
    [](const ::testing::TestParamInfo<StepCase>& p) { return std::string(p.param.name); });

TEST(ShowStateTest, AStepWhileWaitingDropsThePictureNoLongerWanted) {
  FakeHost host({L"a", L"b", L"c", L"d", L"e", L"f"});
  ShowState show;
  show.showCurrent(host, true);
  host.finishAll(show);
  host.list.currentIndex = 3;  // d, not prepared
  show.showCurrent(host, true);
  const std::uint32_t dJob = host.jobs.back().id;
  host.list.currentIndex = 4;  // e, before d came
  show.showCurrent(host, true);
  EXPECT_TRUE(host.cancelled.count(dJob));
  host.finish(show, dJob);  // late: its picture is freed, not shown
  EXPECT_EQ(host.shownPath(), L"a");
  EXPECT_EQ(host.freed.size(), 1u);
  host.finish(show, host.lastJobFor(L"e")->id);
  EXPECT_EQ(host.shownPath(), L"e");
}

TEST(ShowStateTest, AResultOfNoJobItGaveIsFreed) {
  FakeHost host({L"a"});
  ShowState show;
  show.resultArrived(host, 4242, true, 7);
  EXPECT_EQ(host.freed, (std::set<std::uintptr_t>{7}));
}

struct FailureCase {
  const char* name;
  bool removes;
  std::uint32_t countAfter;
};

class ShowFailuresTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(ShowFailuresTest, ARunOfUnloadableEntriesEndsOnTheNextGoodOne) {
  FakeHost host({L"a", L"bad1", L"bad2", L"bad3", L"z"});
  host.removes = GetParam().removes;
  ShowState show;
  show.showCurrent(host, true);
  host.finish(show, host.jobs[0].id);
  host.list.currentIndex = 1;
  show.showCurrent(host, true);
  for (int i = 0; i < 10 && host.shownPath() != L"z"; ++i) host.finishAll(show);
  EXPECT_EQ(host.shownPath(), L"z");
  EXPECT_EQ(host.failures, 3);
  EXPECT_EQ(host.list.count(), GetParam().countAfter);
  EXPECT_EQ(host.list.entries[host.list.currentIndex].path, L"z");
}

INSTANTIATE_TEST_SUITE_P(Cases, ShowFailuresTest,
                         ::testing::Values(FailureCase{"removed", true, 2}, FailureCase{"stepped_over", false, 5}),
                         [](const ::testing::TestParamInfo<FailureCase>& p) { return std::string(p.param.name); });

TEST(ShowStateTest, AFailurePreparedAheadIsTakenAtOnceWhenSteppedOnto) {
  FakeHost host({L"a", L"bad", L"c"});
  ShowState show;
  show.showCurrent(host, true);
  host.finishAll(show);  // a shown; "bad" (ahead) failed, c ready
  const std::size_t before = host.jobs.size();
  host.list.currentIndex = 1;
  show.showCurrent(host, true);
  EXPECT_EQ(host.failures, 1);
  EXPECT_EQ(host.shownPath(), L"c");
  EXPECT_EQ(host.jobs.size(), before);  // no worker trip for either
}

// Go To a far picture, then Previous: the picture stepped to is being prepared ahead,
// behind the next one. It is not asked for twice, and the worker is told to take it first.
TEST(ShowStateTest, APictureBeingPreparedAheadIsMovedFirstWhenSteppedOnto) {
  FakeHost host({L"a", L"b", L"c", L"d", L"e"});
  ShowState show;
  host.list.currentIndex = 2;
  show.showCurrent(host, true);
  host.finish(show, host.jobs.back().id);  // c on screen; d, then b, prepared ahead
  ASSERT_EQ(host.jobPaths(1), (Paths{L"d", L"b"}));
  const std::uint32_t aheadB = host.lastJobFor(L"b")->id;
  host.list.currentIndex = 1;
  show.showCurrent(host, false);
  EXPECT_EQ(host.jobPaths(1), (Paths{L"d", L"b"}));  // no second job for b
  EXPECT_EQ(host.promoted, (std::vector<std::uint32_t>{aheadB}));
  EXPECT_TRUE(show.waiting());
  host.finish(show, aheadB);
  EXPECT_EQ(host.shownPath(), L"b");
  // A picture already awaited is not moved again.
  host.promoted.clear();
  host.list.currentIndex = 4;
  show.showCurrent(host, true);
  show.showCurrent(host, true);
  EXPECT_TRUE(host.promoted.empty());
}

TEST(ShowStateTest, NothingLoadsOrNothingIsLeft) {
  FakeHost stepping({L"bad1", L"bad2"});
  stepping.removes = false;
  ShowState show;
  show.showCurrent(stepping, true);
  stepping.finishAll(show);
  stepping.finishAll(show);
  EXPECT_EQ(stepping.nothing, SearchStep::kNoneLoaded);
  EXPECT_FALSE(stepping.waits);

  FakeHost removing({L"bad1", L"bad2"});
  ShowState again;
  again.showCurrent(removing, true);
  removing.finishAll(again);
  removing.finishAll(again);
  EXPECT_EQ(removing.nothing, SearchStep::kEmpty);
  EXPECT_EQ(removing.list.count(), 0u);

  FakeHost empty({});
  ShowState none;
  none.showCurrent(empty, true);
  EXPECT_EQ(empty.nothing, SearchStep::kEmpty);
  EXPECT_TRUE(empty.jobs.empty());
}

TEST(ShowStateTest, TheListChangingUnderTheSearchStartsItAgainFromTheCurrentEntry) {
  FakeHost host({L"a", L"b", L"c"});
  ShowState show;
  show.showCurrent(host, true);
  host.finishAll(show);  // a shown, b and c ready
  host.list.currentIndex = 2;
  host.list.entries[2].path = L"x";  // (an entry the search will wait for)
  show.showCurrent(host, true);
  const std::uint32_t xJob = host.jobs.back().id;
  // The walk's sorted list arrives: x has left, b is current now.
  host.list.entries.erase(host.list.entries.begin() + 2);
  host.list.currentIndex = 1;
  host.finish(show, xJob);
  EXPECT_EQ(host.shownPath(), L"b");
  EXPECT_FALSE(show.waiting());
}

TEST(ShowStateTest, AFileChangedSinceItWasPreparedIsReadAgain) {
  FakeHost host({L"a", L"b"});
  ShowState show;
  show.showCurrent(host, true);
  host.finishAll(show);
  host.changedFiles.insert(L"b");
  host.list.currentIndex = 1;
  show.showCurrent(host, true);
  EXPECT_EQ(host.shownPath(), L"a");
  ASSERT_TRUE(host.jobs.back().forShow);
  EXPECT_EQ(host.jobs.back().path, L"b");
  EXPECT_EQ(host.freed.size(), 1u);  // the old picture of b
}

TEST(ShowStateTest, AChangedViewPreparesThePictureOnScreenAgainOnce) {
  FakeHost host({L"a", L"b"});
  ShowState show;
  show.showCurrent(host, true);
  host.finishAll(show);
  const std::uintptr_t fitted = host.shown;
  show.viewChanged(host);  // nothing changed
  const std::size_t before = host.jobs.size();
  EXPECT_EQ(host.jobs.size(), before);
  host.shownZoom = 200;
  show.viewChanged(host);
  host.shownZoom = 300;  // zoomed again before the first came: that one is dropped
  show.viewChanged(host);
  ASSERT_EQ(host.jobs.size(), before + 2);
  EXPECT_TRUE(host.cancelled.count(host.jobs[before].id));
  host.finish(show, host.jobs.back().id);
  EXPECT_NE(host.shown, fitted);
  EXPECT_EQ(host.shownPaths, (Paths{L"a"}));  // the same picture, not a new one
  EXPECT_TRUE(host.freed.count(fitted));
  EXPECT_EQ(host.layouts, 2);
}

TEST(ShowStateTest, ShapeFilterSkipsPicturesAsTheyCome) {
  FakeHost host({L"a", L"tall", L"wide"});
  host.sizes[L"tall"] = {50, 100};
  host.filter = ShapeFilter::Landscape;
  ShowState show;
  host.list.currentIndex = 1;
  show.showCurrent(host, true);
  for (int i = 0; i < 5 && host.shown == 0; ++i) host.finishAll(show);
  EXPECT_EQ(host.shownPath(), L"wide");
}

}  // namespace
}  // namespace vistelo
