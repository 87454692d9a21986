// The command table against the resource scripts that send its numbers, the input
// filters, and the dispatcher's own arithmetic: stepping and the transition list.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/command_table.h"
#include "app/navigation.h"
#include "app/shell_texts.h"
#include "tests/core/resource_script.h"
#include "view/transition_list.h"

namespace vistelo {
namespace {

using resource_script::readResource;
using resource_script::resolveId;
using resource_script::resourceDefines;

// One entry of the accelerator script: the key in tagged form, the modifier words among its flags,
// the command number the key sends, and the script line it came from, for messages.
struct AcceleratorRow {
  std::string key;  // "char:+" or "vk:VK_NEXT" / "vk:S"
  // Only ALT, SHIFT and CONTROL land here. A set keeps them sorted, so the combination text is the
  // same whatever order the script lists them in.
  std::set<std::string> modifiers;
  int id = 0;
  // Counted from 1 over every line of accelerators.rc, including those outside a table.
  int line = 0;
};

// Reads every row between BEGIN and END of accelerators.rc. The first comma field is the key, the
// second the id, resolved through the script's defines, and the rest are flags. Lines outside a
// table and empty lines are skipped.
std::vector<AcceleratorRow> acceleratorRows() {
  const std::map<std::string, int> defines = resourceDefines();
  std::vector<AcceleratorRow> rows;
  std::istringstream text(readResource("accelerators.rc"));
  std::string line;
  // True from a BEGIN to its END; rows are read only then.
  bool inside = false;
  int number = 0;
  while (std::getline(text, line)) {
    ++number;
    const std::string trimmed = resource_script::withoutComment(line);
    if (trimmed == "BEGIN") { inside = true; continue; }
    if (trimmed == "END") { inside = false; continue; }
    if (!inside || trimmed.empty()) continue;
    std::vector<std::string> fields;
    std::stringstream split(trimmed);
    for (std::string field; std::getline(split, field, ',');)
      fields.push_back(resource_script::trim(field));
    // A row with fewer than two fields is reported and then dropped, so the rows after it are
    // still checked.
    EXPECT_GE(fields.size(), 2u) << "line " << number << ": " << line;
    if (fields.size() < 2) continue;
    AcceleratorRow row;
    row.line = number;
    row.id = resolveId(fields[1], defines);
    bool virtualKey = false;
    // Flags start at the third field. VIRTKEY marks a virtual key, and any word other than it and
    // the three modifiers is ignored.
    for (size_t i = 2; i < fields.size(); ++i) {
      if (fields[i] == "VIRTKEY") virtualKey = true;
      else if (fields[i] == "ALT" || fields[i] == "SHIFT" || fields[i] == "CONTROL") row.modifiers.insert(fields[i]);
    }
    // A key in double quotes is a literal character. An unquoted one, such as VK_NEXT, has meaning
    // only as a virtual key, hence the check below.
    const bool quoted = fields[0].size() >= 2 && fields[0].front() == '"';
    EXPECT_TRUE(quoted || virtualKey) << "a named key must be a virtual key, line " << number;
    // The quotes are cut by taking the characters between the first and the last. E.g. "+" without
    // VIRTKEY becomes char:+, "S" with VIRTKEY becomes vk:S, and VK_NEXT with VIRTKEY becomes
    // vk:VK_NEXT.
    row.key = (virtualKey ? "vk:" : "char:") + (quoted ? fields[0].substr(1, fields[0].size() - 2) : fields[0]);
    rows.push_back(row);
  }
  return rows;
}

// Each id must exceed the one before it, so no id appears twice and the table is sorted by id.
TEST(CommandTable, RowsAreInStrictOrderOfId) {
  std::int32_t count = 0;
  // commandRows writes the number of rows into count and returns the first of them.
  const CommandRow* rows = commandRows(count);
  ASSERT_GT(count, 0);
  for (std::int32_t i = 1; i < count; ++i) EXPECT_LT(rows[i - 1].id, rows[i].id) << "row " << i;
}

// For each accelerator row, two checks: no key-and-modifier combination is bound twice, and the id
// it sends has a command row.
TEST(CommandTable, EveryKeyIsBoundOnceAndSendsACommandWithARow) {
  const std::vector<AcceleratorRow> rows = acceleratorRows();
  ASSERT_FALSE(rows.empty()) << "no accelerator rows read";
  std::map<std::string, int> seen;
  for (const AcceleratorRow& row : rows) {
    std::string combination = row.key;
    // Modifiers are appended in set order, so SHIFT,CONTROL and CONTROL,SHIFT both give e.g.
    // vk:VK_NEXT+CONTROL+SHIFT.
    for (const std::string& modifier : row.modifiers) combination += "+" + modifier;
    // On a duplicate, emplace keeps the first entry and where points at it, which puts the earlier
    // line into the message.
    const auto [where, fresh] = seen.emplace(combination, row.line);
    EXPECT_TRUE(fresh) << combination << " is bound on line " << where->second << " and line " << row.line;
    EXPECT_NE(findCommandRow(row.id), nullptr) << "key on line " << row.line << " sends " << row.id;
  }
}

TEST(CommandTable, EveryMenuItemOfTheMainMenusHasARow) {
  const std::map<std::string, int> defines = resourceDefines();
  const std::string menus = readResource("menus.rc");
  // Each token is resolved through the script's defines; the check below takes -1 as a name that
  // did not resolve.
  const std::vector<std::string> tokens = resource_script::menuItemIdTokens(menus);
  ASSERT_FALSE(tokens.empty()) << "no menu items read";
  for (const std::string& token : tokens) {
    const int id = resolveId(token, defines);
    EXPECT_NE(id, -1) << "unknown id " << token;
    // 1 and 2 are the catalog's own View and Close.
    if (id == 1 || id == 2) continue;
    EXPECT_NE(findCommandRow(id), nullptr) << "menu item " << id << " has no row";
  }
}

// A sample of numbers, 0 and -1 among them, for which findCommandRow must return nullptr.
TEST(CommandTable, NumbersWithoutARowFindNothing) {
  for (std::int32_t id : {0, 1, 900, 908, 1003, 1500, 1516, 2001, 2005, 2028, 3000, -1})
    EXPECT_EQ(findCommandRow(id), nullptr) << id;
}

// One row of the filter table: a command id, the two options passed to commandFilteredOut, and
// whether that id is expected to be dropped.
struct FilterCase {
  std::int32_t id;
  bool noShell;
  bool noMenu;
  bool filtered;
};

class CommandFilter : public ::testing::TestWithParam<FilterCase> {};

TEST_P(CommandFilter, DropsOnlyWhatTheOptionsName) {
  const FilterCase& c = GetParam();
  EXPECT_EQ(commandFilteredOut(c.id, c.noShell, c.noMenu), c.filtered) << c.id;
}

// With noShell set, 1401, 1456 and 1171 are dropped, while 1400, 1457 and 1051 pass. With noMenu
// set, 1051 and 1513 are dropped, while 1511, 1514, 1515, 2003 and 3116 pass. With neither option,
// 1401 passes.
INSTANTIATE_TEST_SUITE_P(Options, CommandFilter,
                         ::testing::Values(FilterCase{1401, true, false, true}, FilterCase{1456, true, false, true},
                                           FilterCase{1171, true, false, true}, FilterCase{1400, true, false, false},
                                           FilterCase{1457, true, false, false}, FilterCase{1051, true, false, false},
                                           FilterCase{1051, false, true, true}, FilterCase{1511, false, true, false},
                                           FilterCase{1513, false, true, true}, FilterCase{1514, false, true, false},
                                           FilterCase{1515, false, true, false}, FilterCase{2003, false, true, false},
                                           FilterCase{3116, false, true, false}, FilterCase{1401, false, false, false}));

// One stepping case: the number of entries, the current index, the held modifiers, the direction
// and the index expected.
struct StepCase {
  std::uint32_t count;
  std::uint32_t index;
  bool shift;
  bool ctrl;
  bool forward;
  std::uint32_t expected;
};

class Stepping : public ::testing::TestWithParam<StepCase> {};

TEST_P(Stepping, LandsOnAnExistingEntry) {
  const StepCase& c = GetParam();
  // Per the cases below, stepSize gives ten for Ctrl, five for Shift and also five when both are
  // held; with neither, plain Next moves by one.
  const std::uint32_t step = stepSize(c.shift, c.ctrl);
  EXPECT_EQ(c.forward ? stepForward(c.count, c.index, step) : stepBackward(c.count, c.index, step), c.expected);
}

// Results wrap modulo count: Ctrl forward from 2 of 3 is (2 + 10) mod 3 = 0, and Shift back from 0
// of 3 is (0 - 5) mod 3 = 1. The 4000000000-entry cases expect 3999999995 for 0 - 5, not what the
// unsigned wrap of 0 - 5 taken mod count would give. Index 12 of 5 moved one on lands on (12 + 1)
// mod 5 = 3.
INSTANTIATE_TEST_SUITE_P(
    Keys, Stepping,
    ::testing::Values(StepCase{3, 2, false, true, true, 0},    // Ctrl: ten on, round the end
                      StepCase{3, 0, true, false, false, 1},   // Shift: five back
                      StepCase{1, 0, false, true, false, 0},   // one entry stays
                      StepCase{10, 9, false, false, true, 0},  // plain Next wraps
                      StepCase{10, 0, false, false, false, 9},
                      StepCase{7, 3, true, true, true, 1},     // Shift wins over Ctrl
                      StepCase{4000000000u, 3999999999u, false, true, true, 9},
                      StepCase{4000000000u, 0, true, false, false, 3999999995u},
                      StepCase{5, 12, false, false, true, 3}));  // an index past the end is brought in

// toggleTransition appends an absent number and removes a present one. So selecting 13 again first
// removes it, and the next selection puts it after 14.
TEST(TransitionList, SelectingAgainMovesToTheEnd) {
  std::vector<int> enabled;
  toggleTransition(enabled, 13);
  toggleTransition(enabled, 14);
  toggleTransition(enabled, 13);
  EXPECT_EQ(enabled, (std::vector<int>{14}));
  toggleTransition(enabled, 13);
  EXPECT_EQ(enabled, (std::vector<int>{14, 13}));
}

TEST(TransitionList, RemovalKeepsTheOrderOfTheOthersAndStrayNumbersChangeNothing) {
  std::vector<int> enabled{4, 1, 9, 0};
  toggleTransition(enabled, 1);
  EXPECT_EQ(enabled, (std::vector<int>{4, 9, 0}));
  // Numbers outside 0 to 14, the range allTransitions returns, are ignored rather than added.
  for (std::int32_t stray : {-1, 15, 1000}) toggleTransition(enabled, stray);
  EXPECT_EQ(enabled, (std::vector<int>{4, 9, 0}));
  EXPECT_EQ(allTransitions(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
}

}  // namespace
}  // namespace vistelo

namespace vistelo {
namespace {

// A full file path and the folder folderForShell is expected to give for it.
struct FolderCase {
  const wchar_t* path;
  const wchar_t* folder;
};

class ShellFolder : public ::testing::TestWithParam<FolderCase> {};

TEST_P(ShellFolder, ADriveRootKeepsItsBackslash) {
  EXPECT_EQ(folderForShell(GetParam().path), GetParam().folder);
}

// The folder is the path up to its last backslash, and that backslash is kept only for a drive
// root: C:\a.jpg gives C:\, but C:\pics\a.jpg gives C:\pics. A UNC share and names with spaces
// follow the same rule.
INSTANTIATE_TEST_SUITE_P(Paths, ShellFolder,
                         ::testing::Values(FolderCase{L"C:\\a.jpg", L"C:\\"}, FolderCase{L"C:\\pics\\a.jpg", L"C:\\pics"},
                                           FolderCase{L"\\\\server\\share\\a.jpg", L"\\\\server\\share"},
                                           FolderCase{L"C:\\a b\\c d.jpg", L"C:\\a b"}));

// quotedPath wraps the whole path, spaces included, in double quotes.
TEST(ShellTexts, QuotesAndTheOpenWithParameter) {
  EXPECT_EQ(quotedPath(L"C:\\a b\\c.jpg"), L"\"C:\\a b\\c.jpg\"");
  // The chooser takes the path as it is, unquoted, after the entry point's name.
  EXPECT_EQ(openWithParameter(L"C:\\a b\\c.jpg"), L"shell32.dll,OpenAs_RunDLL C:\\a b\\c.jpg");
}

}  // namespace
}  // namespace vistelo
