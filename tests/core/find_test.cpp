/*
 * Checks the find logic: matchesFind tests one path against a FindRecord, findMatch searches an
 * Exhibit from a starting index with wrap-around, and narrowExhibit keeps or drops entries while
 * saving the earlier list for restoreExhibit. Helpers build records and exhibits so each test can
 * state its list and current entry directly, and pathsOf reduces a list to its paths for
 * comparison.
 */
#include "exhibit/find.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vistelo {
namespace {

// Defaults to a whole-path, case-insensitive search, which most table rows and the findMatch tests
// rely on.
FindRecord search(const wchar_t* text, bool filenameOnly = false, bool matchCase = false) {
  FindRecord record;
  record.text.assign(text);
  record.filenameOnly = filenameOnly;
  record.matchCase = matchCase;
  return record;
}

// Each entry carries only its path and the other three fields stay default; current must index
// paths when paths is non-empty, because currentPath is copied from that entry.
Exhibit exhibitOf(std::vector<std::wstring> paths, std::uint32_t current = 0) {
  Exhibit exhibit;
  for (const std::wstring& path : paths) exhibit.append({path, {}, {}, {}});
  exhibit.currentIndex = current;
  // An empty list gets an empty currentPath instead of reading paths[0].
  exhibit.currentPath.assign(paths.empty() ? L"" : paths[current].c_str());
  return exhibit;
}

std::vector<std::wstring> pathsOf(const std::vector<ExhibitEntry>& entries) {
  std::vector<std::wstring> out;
  for (const ExhibitEntry& e : entries) out.push_back(e.path);
  return out;
}

struct MatchCase {
  const wchar_t* text;
  bool filenameOnly;
  bool matchCase;
  const wchar_t* path;
  bool matches;
};

class MatchTest : public ::testing::TestWithParam<MatchCase> {};

TEST_P(MatchTest, SubstringOfPathOrBareName) {
  const MatchCase& c = GetParam();
  EXPECT_EQ(matchesFind(search(c.text, c.filenameOnly, c.matchCase), c.path), c.matches);
}

// The match is a plain substring, case-insensitive unless matchCase is set, and folds accented
// capitals too. With filenameOnly the text must fall inside the name without its folders and last
// extension, so a.b matches a.b.jpg and jpg matches cat.jpg.lnk, whose bare name is cat.jpg. Empty
// text matches nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, MatchTest,
    ::testing::Values(MatchCase{L"cat", false, false, L"C:\\pics\\Catalina.jpg", true},
                      MatchCase{L"cat", false, true, L"C:\\pics\\Catalina.jpg", false},
                      MatchCase{L"Cat", false, true, L"C:\\pics\\Catalina.jpg", true},
                      // The extension and the folders are not part of the bare name.
                      MatchCase{L"jpg", true, false, L"C:\\pics\\a.jpg", false},
                      MatchCase{L"jpg", false, false, L"C:\\pics\\a.jpg", true},
                      MatchCase{L"pics", true, false, L"C:\\pics\\a.jpg", false},
                      MatchCase{L"a.b", true, false, L"C:\\pics\\a.b.jpg", true},
                      MatchCase{L"lnk", true, false, L"C:\\links\\cat.jpg.lnk", false},
                      MatchCase{L"jpg", true, false, L"C:\\links\\cat.jpg.lnk", true},
                      // No wildcards: a star is a star.
                      MatchCase{L"*.jpg", false, false, L"C:\\pics\\a.jpg", false},
                      MatchCase{L"\u00c9T\u00c9", false, false, L"C:\\pics\\\u00e9t\u00e9.png", true},
                      MatchCase{L"", false, false, L"C:\\pics\\a.jpg", false}));

// The third argument is where the search starts, and that entry is tried first. A start equal to
// the count wraps to index 0, and both a missing match and an empty exhibit give kNotFound.
TEST(FindMatch, StartsAtTheGivenEntryAndWrapsRound) {
  const Exhibit exhibit = exhibitOf({L"C:\\p\\cat1.jpg", L"C:\\p\\dog.jpg", L"C:\\p\\cat2.jpg"});
  const FindRecord cat = search(L"cat");
  EXPECT_EQ(findMatch(exhibit, cat, 0), 0);  // Find keeps a matching current entry
  EXPECT_EQ(findMatch(exhibit, cat, 1), 2);  // Find Next from the first entry
  EXPECT_EQ(findMatch(exhibit, cat, 3), 0);  // Find Next from the last entry wraps
  EXPECT_EQ(findMatch(exhibit, search(L"dog"), 2), 1);
  EXPECT_EQ(findMatch(exhibit, search(L"bird"), 0), Exhibit::kNotFound);
  EXPECT_EQ(findMatch(exhibitOf({}), cat, 0), Exhibit::kNotFound);
}

// Starting at 2 with the only match at 1, the search runs off the end, wraps and returns 1 instead
// of kNotFound.
TEST(FindMatch, FindNextOnTheOnlyMatchComesBackToIt) {
  const Exhibit exhibit = exhibitOf({L"C:\\p\\a.jpg", L"C:\\p\\cat.jpg", L"C:\\p\\b.jpg"}, 1);
  EXPECT_EQ(findMatch(exhibit, search(L"cat"), 2), 1);
}

// The search text backslash-c keeps cat1, cat2 and cow but not dog, and the current entry cat2
// moves from index 2 to 1. The second narrowing does not overwrite what was saved, so the restore
// brings back the four entries, index 2 and the first call's view.
TEST(Narrow, FilterTwiceThenRestoreBringsBackTheFirstListAndPlace) {
  Exhibit exhibit = exhibitOf({L"C:\\p\\cat1.jpg", L"C:\\p\\dog.jpg", L"C:\\p\\cat2.jpg", L"C:\\p\\cow.jpg"}, 2);
  ExhibitView view;
  view.sort = 1;
  // true keeps matching entries; the view given here is what restoreExhibit hands back later.
  narrowExhibit(exhibit, search(L"\\c"), true, view);
  EXPECT_EQ(pathsOf(exhibit.entries),
            (std::vector<std::wstring>{L"C:\\p\\cat1.jpg", L"C:\\p\\cat2.jpg", L"C:\\p\\cow.jpg"}));
  EXPECT_TRUE(exhibit.filtered);
  EXPECT_EQ(exhibit.currentIndex, 1u);  // cat2, still on screen

  // The view given on this second call is not kept: restored.sort below is still 1.
  narrowExhibit(exhibit, search(L"cow"), true, ExhibitView{});
  EXPECT_EQ(pathsOf(exhibit.entries), (std::vector<std::wstring>{L"C:\\p\\cow.jpg"}));
  EXPECT_EQ(exhibit.currentIndex, 0u);  // cat2 is gone: the first entry

  ExhibitView restored;
  ASSERT_TRUE(exhibit.restoreExhibit(restored));
  EXPECT_EQ(exhibit.count(), 4u);
  EXPECT_EQ(exhibit.currentIndex, 2u);
  EXPECT_EQ(restored.sort, 1);
  EXPECT_FALSE(exhibit.filtered);
}

// Passing false drops the matches, so excluding jpg empties the list and currentIndex falls to 0,
// while the saved index 1 survives for the restore.
TEST(Narrow, ExcludeOfEverythingEmptiesTheListAndRestoreRefillsIt) {
  Exhibit exhibit = exhibitOf({L"C:\\p\\a.jpg", L"C:\\p\\b.jpg"}, 1);
  narrowExhibit(exhibit, search(L"jpg"), false, ExhibitView{});
  EXPECT_TRUE(exhibit.empty());
  EXPECT_EQ(exhibit.currentIndex, 0u);
  ExhibitView view;
  ASSERT_TRUE(exhibit.restoreExhibit(view));
  EXPECT_EQ(exhibit.count(), 2u);
  EXPECT_EQ(exhibit.currentIndex, 1u);
}

TEST(Narrow, AnotherFolderSavedKeepsItsListButTakesTheNewPlace) {
  // The main list was saved when another folder was opened; narrowing that folder's
  // list keeps the saved main list and only remembers nothing new.
  Exhibit exhibit = exhibitOf({L"C:\\p\\a.jpg", L"C:\\p\\b.jpg", L"C:\\p\\c.jpg"}, 2);
  exhibit.savedEntries = {{L"C:\\main\\x.jpg", {}, {}, {}}, {L"C:\\main\\y.jpg", {}, {}, {}}};
  exhibit.savedIndex = 0;
  narrowExhibit(exhibit, search(L"b"), false, ExhibitView{});
  EXPECT_EQ(exhibit.savedEntries.size(), 2u);
  // The saved place becomes this list's current index, 2, even though the saved entries still
  // belong to the main list.
  EXPECT_EQ(exhibit.savedIndex, 2u);
}

}  // namespace
}  // namespace vistelo
