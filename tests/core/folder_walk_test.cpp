/*
 * Drives FolderWalk over a MemoryTree, an in-memory folder tree that counts list and resolve calls
 * and can raise a cancel flag while a folder is being listed. The walk helper calls listNextFolder
 * until it returns false, so entries pile up in one vector, and it notes what that vector held
 * after the first call that produced pictures. Table cases check breadth-first order, the rules
 * for hidden, recycler, reparse and unreadable folders, picture formats, shortcut following and
 * deduplication, and path lengths. Separate tests cover cancellation and the extension and path
 * helpers.
 */
#include "exhibit/folder_walk.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>

#include "memory_tree.h"

namespace vistelo {
namespace {

struct WalkResult {
  std::vector<std::wstring> paths;       // every entry, in walk order
  std::vector<std::wstring> firstBatch;  // the entries present after the first fruitful folder
};

// found is shared across calls, so each call appends one folder's pictures to what earlier calls
// gave; firstBatch is copied once, from the first call that leaves found non-empty, and paths
// comes from the final contents.
WalkResult walk(MemoryTree& tree, const WalkRules& rules, std::vector<std::wstring> roots) {
  FolderWalk folderWalk(tree, rules, roots);
  std::vector<ExhibitEntry> found;
  WalkResult result;
  while (folderWalk.listNextFolder(found)) {
    if (result.firstBatch.empty() && !found.empty()) {
      for (const ExhibitEntry& e : found) result.firstBatch.push_back(e.path);
    }
  }
  for (const ExhibitEntry& e : found) result.paths.push_back(e.path);
  return result;
}

using Paths = std::vector<std::wstring>;

// A null rules function keeps the default WalkRules, and an empty expectedFirst skips the
// first-batch check.
struct WalkCase {
  const char* name;
  std::function<void(MemoryTree&)> build;
  std::function<void(WalkRules&)> rules;
  Paths expected;
  Paths expectedFirst;
};

class WalkTest : public ::testing::TestWithParam<WalkCase> {};

TEST_P(WalkTest, FindsPicturesInWalkOrder) {
  MemoryTree tree;
  GetParam().build(tree);
  WalkRules rules;
  if (GetParam().rules) GetParam().rules(rules);
  const WalkResult result = walk(tree, rules, {L"C:\\p"});
  EXPECT_EQ(result.paths, GetParam().expected);
  if (!GetParam().expectedFirst.empty()) {
    EXPECT_EQ(result.firstBatch, GetParam().expectedFirst);
  }
}

const std::wstring kLong(251, L'n');  // "C:\\p\\" + 251 + ".jpg" is 260 units

INSTANTIATE_TEST_SUITE_P(
    Scenarios, WalkTest,
    ::testing::Values(
        WalkCase{"breadth_first_and_first_result_after_first_fruitful_folder",
                 [](MemoryTree& tree) {
                   // The root holds only a text file, so a is the first fruitful folder; b is
                   // listed before a\deep because the walk finishes one level before going down to
                   // the next.
                   tree.folder(L"C:\\p\\a").folder(L"C:\\p\\b").file(L"C:\\p\\a\\1.jpg").folder(L"C:\\p\\a\\deep")
                       .file(L"C:\\p\\a\\deep\\3.png").file(L"C:\\p\\b\\2.gif").file(L"C:\\p\\notes.txt");
                 },
                 nullptr,
                 {L"C:\\p\\a\\1.jpg", L"C:\\p\\b\\2.gif", L"C:\\p\\a\\deep\\3.png"},
                 {L"C:\\p\\a\\1.jpg"}},
        WalkCase{"root_files_before_subfolders",
                 [](MemoryTree& tree) { tree.folder(L"C:\\p\\s").file(L"C:\\p\\s\\in.jpg").file(L"C:\\p\\top.jpg"); },
                 nullptr, {L"C:\\p\\top.jpg", L"C:\\p\\s\\in.jpg"}, {L"C:\\p\\top.jpg"}},
        WalkCase{"subfolders_off_keeps_root_files_and_image_shortcuts",
                 [](MemoryTree& tree) {
                   // With subfolders off only root entries count; the picture shortcut is listed
                   // under its own .lnk path, and the directory shortcut is not followed, so
                   // D:\x\other.jpg stays out.
                   tree.folder(L"C:\\p\\s").file(L"C:\\p\\s\\in.jpg").file(L"C:\\p\\top.jpg")
                       .shortcut(L"C:\\p\\pic.lnk", L"D:\\x\\pic.png").shortcut(L"C:\\p\\dir.lnk", L"D:\\x", kAttributeDirectory)
                       .file(L"D:\\x\\other.jpg");
                 },
                 [](WalkRules& r) { r.subfolders = false; }, {L"C:\\p\\top.jpg", L"C:\\p\\pic.lnk"}, {}},
        WalkCase{"hidden_off_skips_hidden_folders_not_hidden_files",
                 [](MemoryTree& tree) {
                   // With hidden off, the folder marked kAttributeHidden is never entered, so only
                   // the root picture is listed.
                   tree.folder(L"C:\\p\\h", kAttributeHidden).file(L"C:\\p\\h\\no.jpg").file(L"C:\\p\\shy.jpg");
                 },
                 [](WalkRules& r) { r.hidden = false; }, {L"C:\\p\\shy.jpg"}, {}},
        WalkCase{"recycler_in_capitals_never_entered",
                 [](MemoryTree& tree) {
                   // The check is case-sensitive and not limited to whole names: RECYCLER and
                   // oldRECYCLERbin are both skipped, while lower-case recycler is entered.
                   tree.folder(L"C:\\p\\RECYCLER").file(L"C:\\p\\RECYCLER\\x.jpg").folder(L"C:\\p\\oldRECYCLERbin")
                       .file(L"C:\\p\\oldRECYCLERbin\\y.jpg").folder(L"C:\\p\\recycler").file(L"C:\\p\\recycler\\z.jpg");
                 },
                 nullptr, {L"C:\\p\\recycler\\z.jpg"}, {}},
        WalkCase{"formats_by_extension_and_switch",
                 [](MemoryTree& tree) {
                   // Extensions match in any case. Under default switches .tiff and .ico are off,
                   // and a file with no extension or with .txt after .jpg is rejected.
                   tree.file(L"C:\\p\\a.JPEG").file(L"C:\\p\\b.tiff").file(L"C:\\p\\photo").file(L"C:\\p\\c.Png")
                       .file(L"C:\\p\\d.ico").file(L"C:\\p\\e.jpg.txt");
                 },
                 nullptr, {L"C:\\p\\a.JPEG", L"C:\\p\\c.Png"}, {}},
        WalkCase{"shortcut_to_self_and_ancestor_not_followed_sibling_is",
                 [](MemoryTree& tree) {
                   // Shortcuts to the root itself or to an ancestor are not followed, so
                   // C:\other.jpg never appears. C:\px shares the text C:\p but not a whole
                   // component, so it is followed just like C:\q.
                   tree.shortcut(L"C:\\p\\self.lnk", L"C:\\p", kAttributeDirectory)
                       .shortcut(L"C:\\p\\root.lnk", L"C:\\", kAttributeDirectory)
                       .shortcut(L"C:\\p\\sibling.lnk", L"C:\\px", kAttributeDirectory)
                       .shortcut(L"C:\\p\\short.lnk", L"C:\\q", kAttributeDirectory)
                       .file(L"C:\\px\\s.jpg").file(L"C:\\q\\q.jpg").file(L"C:\\other.jpg");
                 },
                 nullptr, {L"C:\\px\\s.jpg", L"C:\\q\\q.jpg"}, {}},
        WalkCase{"same_target_twice_listed_once_ignoring_case_and_backslash",
                 [](MemoryTree& tree) {
                   // The second target differs only in case and a trailing backslash, so the
                   // folder is walked once and its picture appears once.
                   tree.shortcut(L"C:\\p\\one.lnk", L"D:\\Shared", kAttributeDirectory)
                       .shortcut(L"C:\\p\\two.lnk", L"d:\\shared\\", kAttributeDirectory).file(L"D:\\Shared\\s.jpg");
                 },
                 nullptr, {L"D:\\Shared\\s.jpg"}, {}},
        WalkCase{"broken_shortcut_after_good_one_uses_no_stale_target",
                 [](MemoryTree& tree) {
                   // zbroken.lnk comes after good.lnk and has no target; it adds no entry, not
                   // even good's target a second time.
                   tree.shortcut(L"C:\\p\\good.lnk", L"D:\\x\\a.jpg").brokenShortcut(L"C:\\p\\zbroken.lnk");
                 },
                 nullptr, {L"C:\\p\\good.lnk"}, {}},
        WalkCase{"folder_named_like_a_shortcut_is_a_folder",
                 [](MemoryTree& tree) { tree.folder(L"C:\\p\\album.lnk").file(L"C:\\p\\album.lnk\\in.jpg"); }, nullptr,
                 {L"C:\\p\\album.lnk\\in.jpg"}, {}},
        WalkCase{"junction_not_descended",
                 [](MemoryTree& tree) {
                   // A folder carrying kAttributeReparsePoint is not entered, even though it holds
                   // a picture.
                   tree.folder(L"C:\\p\\loop", kAttributeReparsePoint).file(L"C:\\p\\loop\\x.jpg").file(L"C:\\p\\a.jpg");
                 },
                 nullptr, {L"C:\\p\\a.jpg"}, {}},
        WalkCase{"unreadable_folder_contributes_nothing",
                 [](MemoryTree& tree) {
                   // The locked folder gives nothing, and the walk still goes on to open.
                   tree.folder(L"C:\\p\\locked").file(L"C:\\p\\locked\\x.jpg").unreadable(L"C:\\p\\locked")
                       .folder(L"C:\\p\\open").file(L"C:\\p\\open\\y.jpg");
                 },
                 nullptr, {L"C:\\p\\open\\y.jpg"}, {}},
        WalkCase{"paths_that_do_not_fit_are_skipped_never_cut",
                 [](MemoryTree& tree) {
                   // With the 5-unit root C:\p\, the kLong name makes 5 + 251 + 4 = 260 and is
                   // dropped, while the 240-unit name makes 249 and is kept. Nothing from the
                   // 256-unit folder appears.
                   tree.file(L"C:\\p\\" + kLong + L".jpg").file(L"C:\\p\\" + std::wstring(240, L'm') + L".jpg")
                       .folder(L"C:\\p\\" + std::wstring(256, L'f'))
                       .file(L"C:\\p\\" + std::wstring(256, L'f') + L"\\x.jpg");
                 },
                 nullptr, {L"C:\\p\\" + std::wstring(240, L'm') + L".jpg"}, {}}),
    [](const ::testing::TestParamInfo<WalkCase>& p) { return std::string(p.param.name); });

// The last shortcut argument is the time given to the target; the entry keeps the .lnk path but
// takes its modified time from the target.
TEST(FolderWalkTest, ShortcutToImageCarriesTargetTimes) {
  MemoryTree tree;
  tree.shortcut(L"C:\\p\\pic.lnk", L"D:\\x\\pic.png", 0, 0x123456789ull);
  FolderWalk folderWalk(tree, WalkRules(), {L"C:\\p"});
  std::vector<ExhibitEntry> found;
  while (folderWalk.listNextFolder(found)) {
  }
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].path, L"C:\\p\\pic.lnk");
  EXPECT_EQ(found[0].modified.ticks(), 0x123456789ull);
}

// a points to b, and b points back to a spelled C:\A\. Folders compare without case or trailing
// backslash, so each is listed once and listCalls ends at 2.
TEST(FolderWalkTest, ShortcutLoopBetweenTwoFoldersEnds) {
  MemoryTree tree;
  tree.shortcut(L"C:\\a\\to b.lnk", L"C:\\b", kAttributeDirectory)
      .shortcut(L"C:\\b\\to a.lnk", L"C:\\A\\", kAttributeDirectory)
      .file(L"C:\\a\\1.jpg").file(L"C:\\b\\2.jpg");
  EXPECT_EQ(walk(tree, WalkRules(), {L"C:\\a"}).paths, (Paths{L"C:\\a\\1.jpg", L"C:\\b\\2.jpg"}));
  EXPECT_EQ(tree.listCalls, 2);
}

// c:\B repeats C:\b in another case and is dropped; the remaining roots keep the order given, with
// or without a trailing backslash.
TEST(FolderWalkTest, SeveralRootsInOrderEachOnce) {
  MemoryTree tree;
  tree.file(L"C:\\a\\1.jpg").file(L"C:\\b\\2.jpg");
  EXPECT_EQ(walk(tree, WalkRules(), {L"C:\\b", L"C:\\a\\", L"c:\\B"}).paths, (Paths{L"C:\\b\\2.jpg", L"C:\\a\\1.jpg"}));
}

// A root absent from the tree yields no entries.
TEST(FolderWalkTest, MissingRootGivesNothing) {
  MemoryTree tree;
  EXPECT_TRUE(walk(tree, WalkRules(), {L"C:\\nowhere"}).paths.empty());
}

// A walk stopped inside a folder of 50,000 entries: what it does after the request is
// bounded by a few hundred entries, whatever the folder holds.
struct CancelCase {
  const char* name;
  bool shortcuts;  // the entries are shortcuts to pictures rather than pictures
};

class WalkCancelTest : public ::testing::TestWithParam<CancelCase> {};

// The tree raises cancel after 1000 of the 50,000 items have been listed, while the walk is still
// inside the only folder.
TEST_P(WalkCancelTest, StopsInsideAHugeFolder) {
  constexpr std::size_t kEntries = 50000;
  MemoryTree tree;
  for (std::size_t i = 0; i < kEntries; ++i) {
    const std::wstring name = L"C:\\p\\" + std::to_wstring(i);
    if (GetParam().shortcuts) {
      tree.shortcut(name + L".lnk", L"D:\\x\\" + std::to_wstring(i) + L".jpg");
    } else {
      tree.file(name + L".jpg");
    }
  }
  std::atomic<bool> cancel{false};
  tree.cancelFlag = &cancel;
  tree.cancelAfterItems = 1000;  // the request comes while the folder is being listed
  FolderWalk folderWalk(tree, WalkRules(), {L"C:\\p"}, &cancel);
  std::vector<ExhibitEntry> found;
  // The first call already returns false, because the cancel seen mid-listing ends both the folder
  // and the walk.
  EXPECT_FALSE(folderWalk.listNextFolder(found));
  EXPECT_TRUE(folderWalk.cancelled());
  // At most 256 entries are kept, and in the shortcuts case not one has been resolved.
  EXPECT_LE(found.size(), 256u);
  EXPECT_EQ(tree.resolveCalls, 0);
  // Once cancelled, later calls return false without listing again, so listCalls stays 1.
  EXPECT_FALSE(folderWalk.listNextFolder(found));
  EXPECT_EQ(tree.listCalls, 1);
}

INSTANTIATE_TEST_SUITE_P(Entries, WalkCancelTest,
                         ::testing::Values(CancelCase{"pictures", false}, CancelCase{"shortcuts", true}),
                         [](const ::testing::TestParamInfo<CancelCase>& p) { return std::string(p.param.name); });

// A cancel set after the first call stops the walk before subfolder s is listed; found keeps only
// a.jpg.
TEST(FolderWalkTest, CancelBetweenFoldersListsNoMore) {
  MemoryTree tree;
  tree.file(L"C:\\p\\a.jpg").folder(L"C:\\p\\s").file(L"C:\\p\\s\\b.jpg");
  std::atomic<bool> cancel{false};
  FolderWalk folderWalk(tree, WalkRules(), {L"C:\\p"}, &cancel);
  std::vector<ExhibitEntry> found;
  ASSERT_TRUE(folderWalk.listNextFolder(found));
  cancel = true;
  EXPECT_FALSE(folderWalk.listNextFolder(found));
  EXPECT_EQ(tree.listCalls, 1);
  EXPECT_EQ(found.size(), 1u);
}

struct ExtensionCase {
  const wchar_t* extension;
  bool acceptedByDefault;
  bool acceptedWithAllOn;
};

// Default FormatSwitches accept jpg, jpeg, gif, bmp and png, and tif, tiff, emf and ico need their
// switches. .jpe, a missing dot, an empty string and .lnk are accepted under none of these switch
// settings. none turns off the four formats that are on by default.
TEST(AcceptsExtensionTest, ByExtensionAndSwitch) {
  FormatSwitches all;
  all.emf = all.ico = all.tif = true;
  FormatSwitches none;
  none.bmp = none.gif = none.jpg = none.png = false;
  const ExtensionCase cases[] = {
      {L".jpg", true, true},  {L".JPEG", true, true}, {L".gif", true, true},  {L".bmp", true, true},
      {L".png", true, true},  {L".tif", false, true}, {L".TIFF", false, true}, {L".emf", false, true},
      {L".ico", false, true}, {L".jpe", false, false}, {L"", false, false},   {L"jpg", false, false},
      {L".lnk", false, false},
  };
  for (const ExtensionCase& c : cases) {
    // The extension is narrowed unit by unit into the failure message.
    EXPECT_EQ(acceptsExtension(c.extension, FormatSwitches()), c.acceptedByDefault) << std::string(c.extension, c.extension + wcslen(c.extension));
    EXPECT_EQ(acceptsExtension(c.extension, all), c.acceptedWithAllOn);
    EXPECT_FALSE(acceptsExtension(c.extension, none) && c.acceptedByDefault && !c.acceptedWithAllOn);
  }
  // With the jpg switch off, .jpg is rejected.
  EXPECT_FALSE(acceptsExtension(L".jpg", none));
}

// Only the last dot of the last component counts, so a dot in a folder name is ignored, and a
// trailing dot gives just the dot.
TEST(ExtensionOfTest, LastDotOfLastComponent) {
  EXPECT_EQ(extensionOf(L"C:\\a.b\\photo"), L"");
  EXPECT_EQ(extensionOf(L"C:\\a\\x.lnk.jpg"), L".jpg");
  EXPECT_EQ(extensionOf(L"photo."), L".");
}

// The second argument is the base. The comparison ignores case and a trailing backslash and needs
// whole components, so C:\p and C:\pics are not above each other; an empty base contains nothing.
TEST(IsSameOrBelowTest, WholeComponents) {
  EXPECT_TRUE(isSameOrBelow(L"C:\\pics\\", L"C:\\"));
  EXPECT_TRUE(isSameOrBelow(L"C:\\pics\\", L"c:\\PICS"));
  EXPECT_TRUE(isSameOrBelow(L"C:\\pics\\a\\", L"C:\\pics\\"));
  EXPECT_FALSE(isSameOrBelow(L"C:\\pics\\", L"C:\\p"));
  EXPECT_FALSE(isSameOrBelow(L"C:\\p\\", L"C:\\pics"));
  EXPECT_FALSE(isSameOrBelow(L"C:\\p\\", L""));
}

}  // namespace
}  // namespace vistelo
