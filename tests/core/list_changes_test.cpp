#include "exhibit/list_changes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vistelo {
namespace {

// A list from letters; an upper-case letter is a file of the same name as its lower-case
// one made anew meanwhile (another stamp): the same path, another file.
Exhibit listOf(const std::wstring& letters, std::uint32_t current) {
  Exhibit e;
  for (wchar_t c : letters) {
    ExhibitEntry item;
    const bool remade = c >= L'A' && c <= L'Z';
    item.path = std::wstring(1, remade ? static_cast<wchar_t>(c - L'A' + L'a') : c);
    item.modified.low = remade ? 2 : 1;
    e.append(item);
  }
  e.currentIndex = current;
  return e;
}

std::wstring lettersOf(const Exhibit& e) {
  std::wstring out;
  for (const ExhibitEntry& item : e.entries)
    out += item.modified.low == 2 ? static_cast<wchar_t>(item.path[0] - L'a' + L'A') : item.path[0];
  return out;
}

// The key of entry `letter` as the command took it before its dialog, at `position`.
EntryKey keyOf(wchar_t letter, std::uint32_t position) {
  EntryKey key;
  key.path = std::wstring(1, letter);
  key.modified.low = 1;
  key.position = position;
  return key;
}

ExhibitEntry fileAt(wchar_t letter) {
  ExhibitEntry item;
  item.path = std::wstring(1, letter);
  item.modified.low = 1;
  return item;
}

// Which paths the walk's list loses when it replaces this one.
std::wstring lostByWalk(const WalkChanges& walk) {
  std::vector<ExhibitEntry> all;
  for (wchar_t c = L'a'; c <= L'z'; ++c) all.push_back(fileAt(c));
  walk.applyTo(all);
  std::wstring lost;
  std::size_t i = 0;
  for (wchar_t c = L'a'; c <= L'z'; ++c) {
    if (i < all.size() && all[i].path[0] == c) {
      ++i;
    } else {
      lost += c;
    }
  }
  return lost;
}

TEST(LeaveVerdictTest, TheEntryLeavesOnlyWhenTheFileIsGone) {
  struct Case {
    const char* what;
    bool stillThere;
    bool declined;
    LeaveVerdict verdict;
  };
  const Case cases[] = {
      {"recycled", false, false, LeaveVerdict::kRemove},
      // Whatever the shell said, the disk decides.
      {"gone although the shell said cancelled", false, true, LeaveVerdict::kRemove},
      {"the user declined the shell's question", true, true, LeaveVerdict::kKeep},
      {"the shell failed", true, false, LeaveVerdict::kKeepAndReport},
  };
  for (const Case& c : cases) EXPECT_EQ(recycleVerdict(c.stillThere, c.declined), c.verdict) << c.what;
  EXPECT_EQ(archiveVerdict(true), LeaveVerdict::kRemove);
  EXPECT_EQ(archiveVerdict(false), LeaveVerdict::kKeepAndReport);
}

TEST(RemoveEntryNotedTest, NamesTheEntryByPathAndStampNeverByAnIndexReadAfterTheDialog) {
  struct Case {
    const char* what;
    std::wstring list;    // as it is when the dialog closes
    std::uint32_t current;
    EntryKey key;         // taken before the dialog
    bool scanning;
    bool removed;
    std::wstring after;
    std::wstring walkLoses;
  };
  const Case cases[] = {
      {"nothing changed", L"abc", 1, keyOf(L'b', 1), false, true, L"ac", L""},
      {"an entry before it left meanwhile", L"bc", 0, keyOf(L'b', 1), false, true, L"c", L""},
      {"it left meanwhile: nothing else goes", L"ac", 1, keyOf(L'b', 1), false, false, L"ac", L""},
      {"a file of its name made anew stays", L"aBc", 1, keyOf(L'b', 1), false, false, L"aBc", L""},
      {"the walk's list must not bring it back", L"abc", 0, keyOf(L'b', 1), true, true, L"ac", L"b"},
      {"nothing noted for an entry not removed", L"ac", 0, keyOf(L'b', 1), true, false, L"ac", L""},
  };
  for (const Case& c : cases) {
    Exhibit e = listOf(c.list, c.current);
    e.scanBusy = c.scanning;
    WalkChanges walk;
    EXPECT_EQ(removeEntryNoted(e, walk, c.key), c.removed) << c.what;
    EXPECT_EQ(lettersOf(e), c.after) << c.what;
    EXPECT_EQ(lostByWalk(walk), c.walkLoses) << c.what;
  }
}

TEST(RemoveCurrentNotedTest, NotesThePathOnlyWhileAWalkRuns) {
  Exhibit e = listOf(L"abc", 1);
  WalkChanges walk;
  removeCurrentNoted(e, walk);
  EXPECT_EQ(lettersOf(e), L"ac");
  EXPECT_EQ(lostByWalk(walk), L"");
  e.scanBusy = true;
  removeCurrentNoted(e, walk);
  EXPECT_EQ(lettersOf(e), L"a");
  EXPECT_EQ(lostByWalk(walk), L"c");
  Exhibit empty;
  removeCurrentNoted(empty, walk);
  EXPECT_TRUE(empty.empty());
}

TEST(PlaceMovedEntryTest, TheMovedFileKeepsItsPlaceAndAReplacedOneLeaves) {
  struct Case {
    const char* what;
    std::wstring list;  // when the move is done
    std::uint32_t current;
    EntryKey moved;     // taken before the dialog
    wchar_t target;
    bool readable;      // the file at its new path could be read
    std::wstring after;
    std::uint32_t currentAfter;
  };
  const Case cases[] = {
      {"renamed to a name not listed", L"abc", 1, keyOf(L'b', 1), L'x', true, L"axc", 1},
      {"replaced a listed file after it", L"abc", 1, keyOf(L'b', 1), L'c', true, L"ac", 1},
      {"replaced a listed file before it", L"abc", 1, keyOf(L'b', 1), L'a', true, L"ac", 0},
      {"the last entry, renamed", L"abc", 2, keyOf(L'c', 2), L'x', true, L"abx", 2},
      {"an entry before it left during the dialog", L"bc", 0, keyOf(L'b', 1), L'x', true, L"xc", 0},
      // Its entry is gone; a file of its old name made anew is another file and stays.
      {"it left the list during the dialog", L"aBc", 2, keyOf(L'b', 1), L'x', true, L"aBxc", 2},
      {"the new file cannot be read", L"abc", 1, keyOf(L'b', 1), L'x', false, L"ac", 1},
      {"the only entry cannot be read", L"b", 0, keyOf(L'b', 0), L'x', false, L"", 0},
  };
  for (const Case& c : cases) {
    Exhibit e = listOf(c.list, c.current);
    WalkChanges walk;
    const ExhibitEntry renamed = fileAt(c.target);
    placeMovedEntry(e, walk, c.moved, renamed.path, c.readable ? &renamed : nullptr);
    EXPECT_EQ(lettersOf(e), c.after) << c.what;
    EXPECT_EQ(e.currentIndex, c.currentAfter) << c.what;
  }
}

TEST(PlaceMovedEntryTest, AWalkRunningForgetsTheOldPathAndTheReplacedOne) {
  Exhibit e = listOf(L"abc", 1);
  e.scanBusy = true;
  WalkChanges walk;
  const ExhibitEntry renamed = fileAt(L'c');
  placeMovedEntry(e, walk, keyOf(L'b', 1), renamed.path, &renamed);
  // The walk lists c again under the new file; b does not come back. (The walk sees the
  // disk, where c is the moved file now.)
  EXPECT_EQ(lostByWalk(walk), L"bc");
}

TEST(PlaceCopiedEntryTest, TheCopyComesBeforeItsOriginalAndBecomesCurrent) {
  struct Case {
    const char* what;
    std::wstring list;
    std::uint32_t current;
    EntryKey original;
    wchar_t copy;
    bool placed;
    std::wstring after;
    std::uint32_t currentAfter;
  };
  const Case cases[] = {
      {"the original in its place", L"abc", 1, keyOf(L'b', 1), L'x', true, L"axbc", 1},
      {"the original moved up during the dialog", L"bc", 1, keyOf(L'b', 1), L'x', true, L"xbc", 0},
      {"the original left: at the current place", L"ac", 1, keyOf(L'b', 1), L'x', true, L"axc", 1},
      {"the copy is listed already", L"abx", 1, keyOf(L'b', 1), L'x', false, L"abx", 1},
      {"an empty list", L"", 0, keyOf(L'b', 0), L'x', true, L"x", 0},
  };
  for (const Case& c : cases) {
    Exhibit e = listOf(c.list, c.current);
    EXPECT_EQ(copyNeedsEntry(e, std::wstring(1, c.copy)), c.placed) << c.what;
    EXPECT_EQ(placeCopiedEntry(e, c.original, fileAt(c.copy)), c.placed) << c.what;
    EXPECT_EQ(lettersOf(e), c.after) << c.what;
    EXPECT_EQ(e.currentIndex, c.currentAfter) << c.what;
  }
}

TEST(AutofindTest, TheLatestBecomesCurrentAndThePictureOnScreenStaysWhenItIsThatOne) {
  struct Case {
    const char* what;
    std::int32_t kind;
    const wchar_t* shown;  // null: nothing on screen
    std::uint32_t currentAfter;
    bool keeps;
  };
  // Created times: b is the latest; modified: c; accessed: none set (a, the first).
  const Case cases[] = {
      {"the latest created is on screen", 1, L"b", 1, true},
      {"another picture on screen", 1, L"a", 1, false},
      {"nothing on screen", 1, nullptr, 1, false},
      {"the latest modified", 2, L"b", 2, false},
      {"no autofind: the current entry stays", 0, L"a", 0, true},
  };
  for (const Case& c : cases) {
    Exhibit e = listOf(L"abc", 0);
    e.entries[1].created.low = 9;
    e.entries[2].modified.low = 9;
    const std::wstring shown = c.shown != nullptr ? c.shown : L"";
    EXPECT_EQ(autofindKeepsPicture(e, c.kind, c.shown != nullptr ? &shown : nullptr), c.keeps) << c.what;
    EXPECT_EQ(e.currentIndex, c.currentAfter) << c.what;
  }
  Exhibit empty;
  const std::wstring shown = L"a";
  EXPECT_FALSE(autofindKeepsPicture(empty, 1, &shown));
}

}  // namespace
}  // namespace vistelo
