/*
 * Checks the text builders: an item's label, the window title and the status bar parts, each held
 * to kCatalogTextLimit characters. The label and status cases are tables run by TEST_P and named
 * through the lambda. Plain TESTs cover the length cuts, including the rule that a cut never
 * leaves half of a UTF-16 surrogate pair.
 */
#include "catalog/catalog_texts.h"

#include <gtest/gtest.h>

#include <string>

namespace vistelo {
namespace {

// ---- catalogLabel ----

struct LabelCase {
  const char* name;
  const wchar_t* path;
  bool labelled;
  const wchar_t* expected;
};

class CatalogLabelTest : public ::testing::TestWithParam<LabelCase> {};

TEST_P(CatalogLabelTest, NamesTheItem) {
  const LabelCase& c = GetParam();
  // Prefilled so that a case expecting a label shows the old text is replaced; when catalogLabel
  // returns false the label is not checked.
  std::wstring label = L"stale";
  EXPECT_EQ(catalogLabel(c.path, label), c.labelled);
  if (c.labelled) {
    EXPECT_EQ(label, c.expected);
  }
}

// The label is the text after the last backslash, or the whole path when there is none, with * in
// front when it ends in .lnk in any ASCII case; the Kelvin sign does not count as k. The result is
// false only when the path holds no dot at all, so a dot in the folder alone, as in
// dot_only_in_the_folder, is enough.
INSTANTIATE_TEST_SUITE_P(
    Paths, CatalogLabelTest,
    ::testing::Values(LabelCase{"file_name", L"C:\\pics\\cat.jpg", true, L"cat.jpg"},
                      LabelCase{"several_dots", L"C:\\pics\\a.b.c.png", true, L"a.b.c.png"},
                      LabelCase{"shortcut", L"C:\\links\\cat.jpg.lnk", true, L"*cat.jpg.lnk"},
                      LabelCase{"shortcut_upper_case", L"C:\\links\\CAT.LNK", true, L"*CAT.LNK"},
                      LabelCase{"shortcut_mixed_case", L"C:\\links\\cat.LnK", true, L"*cat.LnK"},
                      LabelCase{"lnk_inside_the_name_is_not_a_shortcut", L"C:\\l\\a.lnk.jpg", true, L"a.lnk.jpg"},
                      LabelCase{"longer_extension_is_not_a_shortcut", L"C:\\l\\a.lnkx", true, L"a.lnkx"},
                      LabelCase{"kelvin_sign_is_not_k", L"C:\\l\\a.ln\u212A", true, L"a.ln\u212A"},
                      LabelCase{"no_backslash", L"cat.jpg", true, L"cat.jpg"},
                      LabelCase{"no_backslash_shortcut", L"cat.lnk", true, L"*cat.lnk"},
                      LabelCase{"dot_only_in_the_folder", L"C:\\a.b\\pic", true, L"pic"},
                      LabelCase{"leading_dot", L"C:\\p\\.hidden", true, L".hidden"},
                      LabelCase{"no_dot", L"C:\\pics\\picture", false, L""},
                      LabelCase{"empty", L"", false, L""}),
    [](const ::testing::TestParamInfo<LabelCase>& p) { return std::string(p.param.name); });

TEST(CatalogTextsTest, LongLabelsAreCut) {
  const std::wstring name(300, L'n');
  std::wstring label;
  // The name alone is cut to the limit, and a shortcut's * counts toward it, so only limit - 1
  // characters of the name remain.
  ASSERT_TRUE(catalogLabel(L"C:\\p\\" + name + L".jpg", label));
  EXPECT_EQ(label, name.substr(0, kCatalogTextLimit));
  ASSERT_TRUE(catalogLabel(L"C:\\p\\" + name + L".lnk", label));
  EXPECT_EQ(label, L"*" + name.substr(0, kCatalogTextLimit - 1));
}

// ---- catalogTitle ----

TEST(CatalogTextsTest, TitleIsFolderAndCaption) {
  // The separator is added even to empty inputs, which give just " - ".
  EXPECT_EQ(catalogTitle(L"C:\\pics", L"Catalog"), L"C:\\pics - Catalog");
  EXPECT_EQ(catalogTitle(L"", L""), L" - ");
}

TEST(CatalogTextsTest, LongTitleIsCutAtTheLimit) {
  const std::wstring folder = L"C:\\" + std::wstring(250, L'f');
  const std::wstring title = catalogTitle(folder, L"Catalog of pictures");
  EXPECT_EQ(title.size(), kCatalogTextLimit);
  EXPECT_EQ(title, (folder + L" - Catalog of pictures").substr(0, kCatalogTextLimit));
  // Three folder lengths one apart straddle the limit: the two longer titles are cut to exactly
  // the limit, and the shortest fits one below it.
  EXPECT_EQ(catalogTitle(std::wstring(256, L'f'), L"x").size(), kCatalogTextLimit);
  EXPECT_EQ(catalogTitle(std::wstring(255, L'f'), L"x").size(), kCatalogTextLimit);
  EXPECT_EQ(catalogTitle(std::wstring(254, L'f'), L"x").size(), kCatalogTextLimit - 1);
}

TEST(CatalogTextsTest, CutNeverSplitsASurrogatePair) {
  const std::wstring pair = std::wstring(1, static_cast<wchar_t>(0xD83D)) + static_cast<wchar_t>(0xDE00);
  // "<folder> - " is one short of the limit: the pair after it would be split, so it goes.
  const std::wstring longer(kCatalogTextLimit - 4, L'f');
  EXPECT_EQ(catalogTitle(longer, pair + pair), longer + L" - ");
  // One shorter, the first pair ends right at the limit and stays.
  const std::wstring shorter(kCatalogTextLimit - 5, L'f');
  EXPECT_EQ(catalogTitle(shorter, pair + pair), shorter + L" - " + pair);
}

// ---- catalogStatus ----

CatalogStatusFacts statusFacts(bool busy, std::uint32_t entries, std::uint32_t items, std::int32_t focused,
                               std::uint32_t selected, const wchar_t* path) {
  // Sets each field from its argument, in parameter order.
  CatalogStatusFacts f;
  f.scanBusy = busy;
  f.entries = entries;
  f.items = items;
  f.focused = focused;
  f.selected = selected;
  f.focusedPath = path;
  return f;
}

struct StatusCase {
  const char* name;
  CatalogStatusFacts facts;
  const wchar_t* part1;
  bool setPart2;
  const wchar_t* part2;
  bool setFocusPath;
  const wchar_t* focusPath;
};

class CatalogStatusTest : public ::testing::TestWithParam<StatusCase> {};

TEST_P(CatalogStatusTest, FillsTheParts) {
  const StatusCase& c = GetParam();
  // Texts are compared only where their flag is expected to be set.
  const CatalogStatus s = catalogStatus(c.facts);
  EXPECT_EQ(s.part1, c.part1);
  EXPECT_EQ(s.setPart2, c.setPart2);
  if (c.setPart2) {
    EXPECT_EQ(s.part2, c.part2);
  }
  EXPECT_EQ(s.setFocusPath, c.setFocusPath);
  if (c.setFocusPath) {
    EXPECT_EQ(s.focusPath, c.focusPath);
  }
}

// part1 is a tab, then focused + 1 over items rather than entries, so 30 entries still show 12/12.
// A focus of -1 shows 0, and no entries give an empty part1. part2 is the focused path, plus "  (N
// items selected)" when more than one item is selected; with no focus the path is dropped even if
// one is given. Counts print in full without overflow, as 2147483647 + 1 shows. While scanning,
// part1 shows the entries found so far, or nothing when there are none.
INSTANTIATE_TEST_SUITE_P(
    Parts, CatalogStatusTest,
    ::testing::Values(
        StatusCase{"one_focused", statusFacts(false, 20, 20, 4, 1, L"C:\\p\\e.jpg"), L"\t5/20", true,
                   L"C:\\p\\e.jpg", true, L"C:\\p\\e.jpg"},
        StatusCase{"nothing_selected", statusFacts(false, 20, 20, 0, 0, L"C:\\p\\a.jpg"), L"\t1/20", true,
                   L"C:\\p\\a.jpg", true, L"C:\\p\\a.jpg"},
        StatusCase{"several_selected", statusFacts(false, 20, 20, 9, 3, L"C:\\p\\j.jpg"), L"\t10/20", true,
                   L"C:\\p\\j.jpg  (3  items selected)", true, L"C:\\p\\j.jpg"},
        StatusCase{"two_selected", statusFacts(false, 5, 5, 1, 2, L"C:\\b.jpg"), L"\t2/5", true,
                   L"C:\\b.jpg  (2  items selected)", true, L"C:\\b.jpg"},
        StatusCase{"many_selected", statusFacts(false, 4000000000u, 4000000000u, 2147483647, 4000000000u, L"x"),
                   L"\t2147483648/4000000000", true, L"x  (4000000000  items selected)", true, L"x"},
        StatusCase{"list_behind_the_exhibit", statusFacts(false, 30, 12, 11, 1, L"C:\\l.jpg"), L"\t12/12", true,
                   L"C:\\l.jpg", true, L"C:\\l.jpg"},
        StatusCase{"no_focus", statusFacts(false, 20, 20, -1, 0, L"C:\\stale.jpg"), L"\t0/20", true, L"", true,
                   L""},
        StatusCase{"no_focus_several_selected", statusFacts(false, 20, 20, -1, 4, L""), L"\t0/20", true,
                   L"  (4  items selected)", true, L""},
        StatusCase{"empty_exhibit", statusFacts(false, 0, 0, -1, 0, L""), L"", true, L"", true, L""},
        // While scanning: the count so far; the path texts are left as they are.
        StatusCase{"scanning", statusFacts(true, 1234, 1000, 3, 2, L"C:\\p\\d.jpg"), L"\t1234 ...", false, L"",
                   false, L""},
        StatusCase{"scanning_nothing_yet", statusFacts(true, 0, 0, -1, 0, L""), L"", false, L"", false, L""}),
    [](const ::testing::TestParamInfo<StatusCase>& p) { return std::string(p.param.name); });

TEST(CatalogStatusTest, LongPathsAreCut) {
  const std::wstring path = L"C:\\" + std::wstring(400, L'p');
  const CatalogStatus s = catalogStatus(statusFacts(false, 10, 10, 2, 3, path.c_str()));
  // Both the focus path and part2 are cut to the limit, whether or not a selection count would
  // follow.
  EXPECT_EQ(s.focusPath, path.substr(0, kCatalogTextLimit));
  EXPECT_EQ(s.part2, path.substr(0, kCatalogTextLimit));
  const CatalogStatus one = catalogStatus(statusFacts(false, 10, 10, 2, 1, path.c_str()));
  EXPECT_EQ(one.part2, path.substr(0, kCatalogTextLimit));
  // Near the limit the selection count is what gets cut.
  const std::wstring near = std::wstring(250, L'q');
  const CatalogStatus cut = catalogStatus(statusFacts(false, 10, 10, 2, 3, near.c_str()));
  EXPECT_EQ(cut.part2, near + L"  (3  ite");
}

}  // namespace
}  // namespace vistelo
