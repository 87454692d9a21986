/*
 * Tests Exhibit, an ordered list of picture entries with a current position, and how removal,
 * insertion, lookup, save and restore keep that position valid. Removal by index is checked, and
 * so is removal by an EntryKey taken before the list changes in between. Lookups go through a
 * map-backed ShortcutResolver that sends .lnk paths to their targets and counts its calls. Smaller
 * tests cover path length limits, the clipboard pseudo-path and the check for a .lnk ending.
 */
#include "exhibit/exhibit_list.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace vistelo {
namespace {

// Shortcuts and their targets, as the shell would resolve them.
class FakeResolver : public ShortcutResolver {
 public:
  // Maps a shortcut path to its target; find matches exactly, so letter case matters.
  std::map<std::wstring, std::wstring> targets;
  // Counts every resolve attempt, so a test can show that none was made.
  int calls = 0;
  bool resolveTarget(const std::wstring& shortcut, std::wstring& target) override {
    ++calls;
    const auto it = targets.find(shortcut);
    // An unknown shortcut fails and leaves target as it was.
    if (it == targets.end()) return false;
    target = it->second;
    return true;
  }
};

// Only the path is set and the other three fields are value-initialised, so entries differ by path
// alone unless a test sets a stamp.
ExhibitEntry entry(const std::wstring& path) { return ExhibitEntry{path, {}, {}, {}}; }

Exhibit exhibitOf(std::initializer_list<const wchar_t*> paths) {
  Exhibit e;
  for (const wchar_t* p : paths) e.append(entry(p));
  return e;
}

// Same as exhibitOf, but takes a vector so a parameter struct can hold the list.
Exhibit listOf(const std::vector<const wchar_t*>& paths) {
  Exhibit e;
  for (const wchar_t* p : paths) e.append(entry(p));
  return e;
}

TEST(ExhibitTest, RemovingOnlyEntryLeavesEmptyListAtZero) {
  Exhibit e = exhibitOf({L"C:\\a.jpg"});
  e.removeCurrent();
  EXPECT_TRUE(e.empty());
  EXPECT_EQ(e.currentIndex, 0u);
  // Removing from an empty list must be harmless.
  e.removeCurrent();  // nothing left to remove
  EXPECT_TRUE(e.empty());
}

// Removing the last entry wraps the current position to the start rather than leaving it one past
// the end.
TEST(ExhibitTest, RemovingLastOfSeveralMakesFirstCurrent) {
  Exhibit e = exhibitOf({L"a", L"b", L"c"});
  e.currentIndex = 2;
  e.removeCurrent();
  EXPECT_EQ(e.currentIndex, 0u);
  EXPECT_EQ(e.count(), 2u);
}

TEST(ExhibitTest, RemovingMiddleKeepsPositionOnFollowingEntry) {
  Exhibit e = exhibitOf({L"a", L"b", L"c"});
  e.currentIndex = 1;
  e.removeCurrent();
  EXPECT_EQ(e.entries[e.currentIndex].path, L"c");
}

// A command names the entry it acts on before its question or dialog, and removes that
// entry afterwards whatever happened to the list meanwhile.
struct KeyedRemovalCase {
  const char* name;
  std::vector<const wchar_t*> list;
  std::uint32_t named;       // the entry named before the question
  // What happens during the question: entries removed, then the current position.
  std::vector<std::uint32_t> removedMeanwhile;
  // Where currentIndex stands when removeKeyed runs.
  std::uint32_t currentThen;
  // Whether removeKeyed reports that it found and removed the named entry.
  bool removed;
  // Paths left afterwards, then the path at the current position, which is empty for an empty
  // list.
  std::vector<std::wstring> after;
  std::wstring currentAfter;
};

class KeyedRemovalTest : public ::testing::TestWithParam<KeyedRemovalCase> {};

TEST_P(KeyedRemovalTest, RemovesTheEntryNamedAndNoOther) {
  const KeyedRemovalCase& c = GetParam();
  Exhibit e = listOf(c.list);
  // Entries of the same path but another file stamp are other files.
  for (ExhibitEntry& item : e.entries)
    if (item.path == L"twin") item.modified.low = static_cast<std::uint32_t>(&item - e.entries.data());
  e.currentIndex = c.named;
  // The key is taken before the list changes, as a command takes it before its dialog.
  const EntryKey key = e.keyOfCurrent();
  for (std::uint32_t index : c.removedMeanwhile) {
    e.currentIndex = index;
    e.removeCurrent();
  }
  e.currentIndex = c.currentThen;
  EXPECT_EQ(e.removeKeyed(key), c.removed);
  std::vector<std::wstring> paths;
  for (const ExhibitEntry& item : e.entries) paths.push_back(item.path);
  EXPECT_EQ(paths, c.after);
  EXPECT_EQ(e.empty() ? std::wstring() : e.entries[e.currentIndex].path, c.currentAfter);
}

// In duplicate_path the second x, named at 3, goes rather than the first, and current index 3 then
// wraps to a. In twin_moved the twin stamped 2 has moved from index 2 to 1, and it is still the
// one removed.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeyedRemovalTest,
    ::testing::Values(
        KeyedRemovalCase{"nothing_changed", {L"a", L"b", L"c"}, 1, {}, 1, true, {L"a", L"c"}, L"c"},
        KeyedRemovalCase{"last_wraps_to_first", {L"a", L"b", L"c"}, 2, {}, 2, true, {L"a", L"b"}, L"a"},
        // b is asked about; a picture awaited meanwhile (c) fails and is removed, and the
        // current position lands on d: b goes, d stays current.
        KeyedRemovalCase{"awaited_failure_during_the_question", {L"a", L"b", L"c", L"d"}, 1, {2}, 2, true,
                         {L"a", L"d"}, L"d"},
        // An entry before it went: it moved up one place.
        KeyedRemovalCase{"moved_up", {L"a", L"b", L"c", L"d"}, 2, {0}, 1, true, {L"b", L"d"}, L"d"},
        KeyedRemovalCase{"before_the_current_one", {L"a", L"b", L"c", L"d"}, 0, {}, 2, true, {L"b", L"c", L"d"},
                         L"c"},
        KeyedRemovalCase{"gone_meanwhile", {L"a", L"b", L"c"}, 1, {1}, 1, false, {L"a", L"c"}, L"c"},
        // The same path twice: the one named, found at its place; then by its stamp.
        KeyedRemovalCase{"duplicate_path", {L"a", L"x", L"b", L"x"}, 3, {}, 3, true, {L"a", L"x", L"b"}, L"a"},
        KeyedRemovalCase{"twin_moved", {L"twin", L"a", L"twin"}, 2, {1}, 0, true, {L"twin"}, L"twin"}),
    [](const ::testing::TestParamInfo<KeyedRemovalCase>& p) { return std::string(p.param.name); });

TEST(ExhibitTest, PathThatDoesNotFitIsRefused) {
  Exhibit e;
  // 259 characters is the longest path accepted. The calls that follow are refused: 260
  // characters, an empty path, an embedded null, and an insert position past the end, so only the
  // first entry remains.
  EXPECT_TRUE(e.append(entry(std::wstring(259, L'x'))));
  EXPECT_FALSE(e.append(entry(std::wstring(260, L'x'))));
  EXPECT_FALSE(e.append(entry(L"")));
  EXPECT_FALSE(e.insert(0, entry(std::wstring(L"a\0b", 3))));
  EXPECT_FALSE(e.insert(5, entry(L"past the end")));
  EXPECT_EQ(e.count(), 1u);
}

// insert puts the entry before the given index, and an index equal to the count appends.
TEST(ExhibitTest, InsertBeforePositionAndAtEnd) {
  Exhibit e = exhibitOf({L"a", L"c"});
  ASSERT_TRUE(e.insert(1, entry(L"b")));
  ASSERT_TRUE(e.insert(3, entry(L"d")));
  ASSERT_EQ(e.count(), 4u);
  EXPECT_EQ(e.entries[1].path, L"b");
  EXPECT_EQ(e.entries[3].path, L"d");
}

struct LookupCase {
  const char* name;
  const wchar_t* path;
  std::int32_t expected;
};

class LookupTest : public ::testing::TestWithParam<LookupCase> {};

TEST_P(LookupTest, IndexOfPath) {
  // a.jpg appears twice so that the first-match rule shows, and broken.lnk has no target in the
  // resolver.
  Exhibit e = exhibitOf({L"C:\\p\\a.jpg", L"C:\\p\\b.jpg", L"C:\\p\\a.jpg", L"C:\\p\\link to c.LNK", L"C:\\p\\broken.lnk"});
  FakeResolver resolver;
  resolver.targets[L"C:\\p\\link to c.LNK"] = L"C:\\q\\c.png";
  resolver.targets[L"C:\\desk\\b.lnk"] = L"C:\\p\\b.jpg";
  // A path matches an entry directly, through the target of a shortcut entry, or by resolving the
  // path itself when it is a shortcut; letter case must match exactly.
  EXPECT_EQ(e.indexOfPath(GetParam().path, resolver), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, LookupTest,
    ::testing::Values(LookupCase{"duplicate_gives_first", L"C:\\p\\a.jpg", 0},
                      LookupCase{"exact_letter_case", L"C:\\P\\a.jpg", -1},
                      LookupCase{"empty_path", L"", -1},
                      LookupCase{"image_found_through_shortcut_entry", L"C:\\q\\c.png", 3},
                      LookupCase{"shortcut_path_finds_its_target", L"C:\\desk\\b.lnk", 1},
                      LookupCase{"unresolvable_shortcut_matches_nothing", L"C:\\nowhere.lnk", -1},
                      LookupCase{"absent_image", L"C:\\p\\z.jpg", -1}),
    [](const ::testing::TestParamInfo<LookupCase>& p) { return std::string(p.param.name); });

TEST(ExhibitTest, EmptyListFindsNothingWithoutResolving) {
  Exhibit e;
  FakeResolver resolver;
  EXPECT_EQ(e.indexOfPath(L"C:\\x.lnk", resolver), -1);
  // Nothing is resolved when there are no entries to match against.
  EXPECT_EQ(resolver.calls, 0);
}

TEST(ExhibitTest, LocateCurrentPathThroughShortcut) {
  Exhibit e = exhibitOf({L"C:\\a.jpg", L"C:\\b.jpg"});
  FakeResolver resolver;
  resolver.targets[L"C:\\desk\\b.lnk"] = L"C:\\b.jpg";
  e.currentPath.assign(L"C:\\desk\\b.lnk");
  // The current path is a shortcut, and its target's entry becomes current.
  e.locateCurrentPath(resolver);
  EXPECT_EQ(e.currentIndex, 1u);
  e.currentPath.assign(L"C:\\gone.jpg");
  // An unknown path falls back to index 0, and so does an empty one below.
  e.locateCurrentPath(resolver);
  EXPECT_EQ(e.currentIndex, 0u);
  e.currentIndex = 1;
  e.currentPath.clear();
  e.locateCurrentPath(resolver);
  EXPECT_EQ(e.currentIndex, 0u);
}

TEST(ExhibitTest, RestoreClampsIndexToSavedList) {
  Exhibit e = exhibitOf({L"1", L"2", L"3", L"4", L"5", L"6", L"7", L"8"});
  e.currentIndex = 7;
  ExhibitView view;
  view.sortby = 4;
  // saveExhibit keeps a copy of the entries, the position and the view.
  e.saveExhibit(view);
  e.savedEntries.resize(5);  // the saved list lost entries meanwhile
  e.clear();
  e.filtered = true;
  ExhibitView restored;
  ASSERT_TRUE(e.restoreExhibit(restored));
  EXPECT_EQ(e.count(), 5u);
  // Saved index 7 is clamped to 4, the last of the five entries that remain.
  EXPECT_EQ(e.currentIndex, 4u);
  EXPECT_EQ(restored.sortby, 4);
  EXPECT_FALSE(e.filtered);
  EXPECT_EQ(e.savedEntries.size(), 5u);  // the saved copy stays
}

TEST(ExhibitTest, RestoreWithNothingSavedChangesNothing) {
  Exhibit e = exhibitOf({L"a", L"b"});
  e.currentIndex = 1;
  e.filtered = true;
  ExhibitView view;
  view.sort = 2;
  // With no saved copy, restoreExhibit returns false and leaves the list, position, filtered flag
  // and view as they were.
  EXPECT_FALSE(e.restoreExhibit(view));
  EXPECT_EQ(e.count(), 2u);
  EXPECT_EQ(e.currentIndex, 1u);
  EXPECT_TRUE(e.filtered);
  EXPECT_EQ(view.sort, 2);
}

TEST(ExhibitTest, ClipboardPseudoPath) {
  Exhibit e;
  e.currentPath.assign(kClipboardPath);
  EXPECT_TRUE(e.showsClipboardPicture());
  // Only the exact kClipboardPath counts, not a file path that looks like it.
  e.currentPath.assign(L"C:\\Clipboard_Image");
  EXPECT_FALSE(e.showsClipboardPicture());
}

// .lnk must end the path, in any letter case, and a bare "lnk" without a dot does not count.
TEST(ShortcutPathTest, LnkEndingInAnyCase) {
  EXPECT_TRUE(isShortcutPath(L"a.lnk"));
  EXPECT_TRUE(isShortcutPath(L"C:\\x\\B.LnK"));
  EXPECT_FALSE(isShortcutPath(L"lnk"));
  EXPECT_FALSE(isShortcutPath(L"a.lnk.jpg"));
}

}  // namespace
}  // namespace vistelo
