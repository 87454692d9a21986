/*
 * Tests RefreshKeeping, which decides whether news from a folder watcher still counts and whether
 * a waiting refresh should run. Each watcherStarted call gives out the next generation, and counts
 * accepts a generation as long as every start since then was on the same folder. wait marks a
 * refresh as pending for a folder. stillWanted, built and tryNow then keep or drop it, given the
 * folder viewed now, the auto refresh setting, whether the program is closing and whether
 * something holds the list.
 */
#include "exhibit/refresh_keeping.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vistelo {
namespace {

// Whose news counts, after the watchers started so far.
TEST(RefreshKeepingTest, NewsCountsFromEveryWatcherOfTheFolderWatchedNow) {
  struct Case {
    const char* what;
    std::vector<std::wstring> started;  // the folders watchers were started on, in order
    std::uint32_t generation;           // of the news
    bool counts;
  };
  // Generation 1 belongs to the first watcher started; restarts on the same folder keep it
  // counting, but a start on another folder in between ends it for good.
  const Case cases[] = {
      {"no watcher yet", {}, 0, false},
      {"the running watcher", {L"C:\\a"}, 1, true},
      // Stopped around a file command and started again on the same folder.
      {"a stopped watcher of the same folder", {L"C:\\a", L"C:\\a", L"C:\\a"}, 1, true},
      {"a watcher of the folder viewed before", {L"C:\\a", L"C:\\b"}, 1, false},
      {"a watcher of the same folder before another one", {L"C:\\a", L"C:\\b", L"C:\\a"}, 1, false},
      {"the folder is not there: nothing is watched", {L"C:\\a", L""}, 1, false},
      {"a generation not given out yet", {L"C:\\a"}, 2, false},
  };
  for (const Case& c : cases) {
    // A fresh object for each case, so no generation carries over.
    RefreshKeeping keeping;
    for (const std::wstring& folder : c.started) keeping.watcherStarted(folder);
    EXPECT_EQ(keeping.counts(c.generation), c.counts) << c.what;
  }
}

// A restart on the same folder, as around a file command, must not lose the pending refresh.
TEST(RefreshKeepingTest, AWaitingRefreshOutlivesAStopOfTheWatcherAroundAFileCommand) {
  RefreshKeeping keeping;
  keeping.watcherStarted(L"C:\\a");
  keeping.wait(L"C:\\a");
  // Recycle: the watcher is stopped and started again on the same folder.
  keeping.watcherStarted(L"C:\\a");
  EXPECT_TRUE(keeping.waiting());
  EXPECT_TRUE(keeping.stillWanted(L"C:\\a", true));
  EXPECT_TRUE(keeping.stillWanted(L"C:\\a", true)) << "asking does not use it up";
}

// A pending refresh is dropped once it is no longer wanted: auto refresh off, another folder
// viewed, or the same folder rebuilt meanwhile. waiting afterwards equals the answer, so
// stillWanted itself drops an unwanted one.
TEST(RefreshKeepingTest, AWaitingRefreshIsDroppedWhenNoLongerWanted) {
  struct Case {
    const char* what;
    std::wstring viewed;
    bool autorefresh;
    bool builtMeanwhile;
    bool wanted;
  };
  const Case cases[] = {
      {"nothing changed", L"C:\\a", true, false, true},
      {"auto refresh was switched off", L"C:\\a", false, false, false},
      {"another folder is viewed now", L"C:\\b", true, false, false},
      {"the folder was built for another reason", L"C:\\a", true, true, false},
  };
  for (const Case& c : cases) {
    RefreshKeeping keeping;
    keeping.watcherStarted(L"C:\\a");
    keeping.wait(L"C:\\a");
    if (c.builtMeanwhile) keeping.built(L"C:\\a");
    EXPECT_EQ(keeping.stillWanted(c.viewed, c.autorefresh), c.wanted) << c.what;
    EXPECT_EQ(keeping.waiting(), c.wanted) << c.what;
  }
  RefreshKeeping keeping;
  // wait works without any watcher started.
  keeping.wait(L"C:\\a");
  keeping.built(L"C:\\b");
  EXPECT_TRUE(keeping.waiting()) << "a build of another folder is no refresh of this one";
}

// A waiting refresh is tried again until it runs or is no longer wanted.
TEST(RefreshKeepingTest, AWaitingRefreshRunsWhenNothingHoldsTheListAndIsDroppedWhenUnwanted) {
  struct Case {
    const char* what;
    bool waiting;
    const wchar_t* viewed;
    bool autorefresh;
    bool closing;
    bool busy;
    RefreshStep step;
    bool waitingAfter;
  };
  // kRunNow and the closing case both leave the refresh pending, while an unwanted one is dropped
  // and cleared even while busy, so being unwanted is checked before busy.
  const Case cases[] = {
      {"nothing holds the list", true, L"C:\\a", true, false, false, RefreshStep::kRunNow, true},
      {"a command, dialog or walk holds it", true, L"C:\\a", true, false, true, RefreshStep::kRetryLater, true},
      {"the program is ending", true, L"C:\\a", true, true, false, RefreshStep::kDrop, true},
      {"auto refresh was switched off meanwhile", true, L"C:\\a", false, false, true, RefreshStep::kDrop, false},
      {"another folder is viewed now", true, L"C:\\b", true, false, false, RefreshStep::kDrop, false},
      {"nothing waits", false, L"C:\\a", true, false, false, RefreshStep::kDrop, false},
  };
  for (const Case& c : cases) {
    RefreshKeeping keeping;
    keeping.watcherStarted(L"C:\\a");
    if (c.waiting) keeping.wait(L"C:\\a");
    EXPECT_EQ(keeping.tryNow(c.viewed, c.autorefresh, c.closing, c.busy), c.step) << c.what;
    EXPECT_EQ(keeping.waiting(), c.waitingAfter) << c.what;
  }
}

}  // namespace
}  // namespace vistelo
