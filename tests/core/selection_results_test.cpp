/*
 * Tests the bookkeeping after an operation on selected catalog files. removeEntriesNamed drops the
 * entries of files that are gone and reports their indices, and focusAfterRemoval moves a list's
 * focus past the removed rows. It also tests the task name, progress and report texts. Entries
 * match only by exact path and stamp, and each named file takes at most one entry.
 */
#include "catalog/selection_results.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace vistelo {
namespace {

std::vector<ExhibitEntry> entriesOf(const std::vector<std::wstring>& paths) {
  std::vector<ExhibitEntry> entries;
  for (const std::wstring& path : paths) {
    ExhibitEntry entry;
    entry.path = path;
    entries.push_back(entry);
  }
  return entries;
}

std::vector<std::wstring> pathsOf(const std::vector<ExhibitEntry>& entries) {
  std::vector<std::wstring> paths;
  for (const ExhibitEntry& entry : entries) paths.push_back(entry.path);
  return paths;
}

std::vector<SelectionItem> itemsOf(const std::vector<std::wstring>& paths) {
  std::vector<SelectionItem> items;
  // The items have default stamps, which match the entries made by entriesOf, whose stamps are
  // default too.
  for (const std::wstring& path : paths) items.push_back({path, {}, {}});
  return items;
}

TEST(SelectionResultsTest, EntriesOfTheFilesGoneLeaveAndTheCurrentOneFollowsItsEntry) {
  struct Case {
    const char* what;
    std::vector<std::wstring> gone;
    std::uint32_t current;
    std::vector<std::wstring> left;
    std::uint32_t currentAfter;
    std::vector<std::uint32_t> removed;
  };
  const std::vector<std::wstring> list = {L"a", L"b", L"c", L"d", L"e"};
  const Case cases[] = {
      {"nothing gone", {}, 2, list, 2, {}},
      {"before the current one", {L"a", L"b"}, 3, {L"c", L"d", L"e"}, 1, {0, 1}},
      {"after the current one", {L"e"}, 1, {L"a", L"b", L"c", L"d"}, 1, {4}},
      {"the current one: the next takes its place", {L"c"}, 2, {L"a", L"b", L"d", L"e"}, 2, {2}},
      {"the current one, the last: the first", {L"d", L"e"}, 4, {L"a", L"b", L"c"}, 0, {3, 4}},
      {"all of them", {L"e", L"a", L"c", L"b", L"d"}, 3, {}, 0, {0, 1, 2, 3, 4}},
      {"a file the list does not hold", {L"x", L"b"}, 0, {L"a", L"c", L"d", L"e"}, 0, {1}},
      {"paths differ in letter case: another file", {L"B"}, 0, list, 0, {}},
  };
  for (const Case& c : cases) {
    std::vector<ExhibitEntry> entries = entriesOf(list);
    std::uint32_t current = c.current;
    // The returned indices are positions in the list before removal, in ascending order, whatever
    // order the gone files were named in.
    EXPECT_EQ(removeEntriesNamed(entries, current, itemsOf(c.gone)), c.removed) << c.what;
    EXPECT_EQ(pathsOf(entries), c.left) << c.what;
    // The current index moves back one for each removed entry before it. If its own entry goes,
    // the next entry takes that index, and if there is none it becomes 0, as when d and e are
    // removed while current is 4.
    EXPECT_EQ(current, c.currentAfter) << c.what;
  }
}

TEST(SelectionResultsTest, AnEntryOfTheSamePathButAnotherStampStays) {
  // A file made anew under the old name while the operation ran is another entry.
  std::vector<ExhibitEntry> entries = entriesOf({L"a", L"b"});
  entries[1].modified = {7, 1};
  std::uint32_t current = 0;
  std::vector<SelectionItem> gone = itemsOf({L"a", L"b"});
  EXPECT_EQ(removeEntriesNamed(entries, current, gone), std::vector<std::uint32_t>({0}));
  EXPECT_EQ(pathsOf(entries), std::vector<std::wstring>({L"b"}));
  // Now the item carries b's stamp, so b goes; after the first call it sits at index 0.
  gone[1].modified = {7, 1};
  EXPECT_EQ(removeEntriesNamed(entries, current, gone), std::vector<std::uint32_t>({0}));
  EXPECT_TRUE(entries.empty());
}

TEST(SelectionResultsTest, AFileNamedOnceTakesOneEntryOfItsPath) {
  std::vector<ExhibitEntry> entries = entriesOf({L"a", L"b", L"a"});
  std::uint32_t current = 2;
  // Only the first a, at index 0, goes; current 2 pointed at the second a, which is now at 1.
  EXPECT_EQ(removeEntriesNamed(entries, current, itemsOf({L"a"})), std::vector<std::uint32_t>({0}));
  EXPECT_EQ(pathsOf(entries), std::vector<std::wstring>({L"b", L"a"}));
  EXPECT_EQ(current, 1u);
}

TEST(SelectionResultsTest, TheFocusStaysOnItsItemOrTheOneThatTookItsPlace) {
  struct Case {
    std::int32_t focused;
    std::vector<std::uint32_t> removed;
    std::uint32_t countAfter;
    std::int32_t focus;
  };
  const Case cases[] = {
      {3, {0, 1}, 8, 1},  // two before it
      {3, {3}, 9, 3},     // itself: the next one
      {3, {5, 6}, 8, 3},  // after it
      {9, {9}, 9, 8},     // itself, the last: the one before
      {4, {0, 1, 2, 3, 4}, 0, -1},
      {-1, {0}, 4, 0},    // no focus: the first
  };
  // Focus 3 with rows 0 and 1 removed becomes 1. A removed last row passes focus to the row before
  // it, an emptied list gives -1, and no focus gives the first row.
  for (const Case& c : cases)
    EXPECT_EQ(focusAfterRemoval(c.focused, c.removed, c.countAfter), c.focus) << c.focused << " " << c.countAfter;
}

TEST(SelectionResultsTest, TheTaskIsNamedAsTheCatalogMenuNamesIt) {
  LangTable table;
  EXPECT_EQ(selectionTaskName(table, SelectionTask::kArchive), L"Archive");
  EXPECT_EQ(selectionTaskName(table, SelectionTask::kRecycle), L"Recycle");
  for (const auto& item : {std::make_pair(1151, L"Fa&vorit\tF8"), std::make_pair(1161, L"Archiv\tF9")}) {
    LangEntry entry{item.first, -1, {}};
    // Menu texts carry an & mark, and a tab followed by the key.
    entry.text.assign(item.second);
    table.catalogMenuItems.push_back(entry);
  }
  // The menu text takes the place of the built-in name, with the & removed and everything from the
  // tab onward dropped.
  EXPECT_EQ(selectionTaskName(table, SelectionTask::kFavorite), L"Favorit");
  EXPECT_EQ(selectionTaskName(table, SelectionTask::kArchive), L"Archiv");
  // The task name, a space, then done/total.
  EXPECT_EQ(selectionProgress(L"Archiv", 12, 10000), L"Archiv 12/10000");
}

TEST(SelectionResultsTest, OneReportListsTheFailuresHowManyAndAnUnwrittenLog) {
  // The title, a blank line, one failed path per line, another blank line, then the failed count
  // over the total.
  EXPECT_EQ(selectionReport(L"Create shortcut failed", {L"C:\\a.jpg", L"C:\\b.jpg"}, 5, L"", L"Save failed"),
            L"Create shortcut failed\n\nC:\\a.jpg\nC:\\b.jpg\n\n2/5");
  std::vector<std::wstring> many;
  for (int i = 0; i < 40; ++i) many.push_back(L"p" + std::to_wstring(i));
  const std::wstring report = selectionReport(L"Create shortcut failed", many, 40, L"", L"Save failed");
  // At most ten paths are listed, p0 to p9, followed by a line of three dots before the count.
  EXPECT_NE(report.find(L"\np9\n...\n\n40/40"), std::wstring::npos) << "ten listed, then the count";
  EXPECT_EQ(report.find(L"p10"), std::wstring::npos);
  // A non-empty log path means the log could not be saved: its message and path close the report,
  // and they stand alone when nothing failed.
  EXPECT_EQ(selectionReport(L"Archive operation failed", {}, 3, L"C:\\archived.log", L"Save failed"),
            L"Save failed\nC:\\archived.log");
  EXPECT_EQ(selectionReport(L"Archive operation failed", {L"a"}, 3, L"C:\\archived.log", L"Save failed"),
            L"Archive operation failed\n\na\n\n1/3\n\nSave failed\nC:\\archived.log");
  // No failures and no unsaved log give an empty report.
  EXPECT_EQ(selectionReport(L"Recycle failed", {}, 3, L"", L"Save failed"), L"");
}

}  // namespace
}  // namespace vistelo
