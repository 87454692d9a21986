// The menu script against the code that relies on its layout: the pins' numbers and
// positions, the ids the check marks name, the items disabled in the resource and the
// length limit of the translatable texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ui/menu_checks.h"
#include "tests/core/resource_script.h"
#include "ui/menu_pins.h"

namespace vistelo {
namespace {

using resource_script::readResource;

using MenuNode = resource_script::MenuNode;

// Parses the menu script before each test. SetUp's ASSERTs end the test when resource 1000 or 104
// is missing or holds anything but one top-level popup, so the accessors below index without
// checks.
class MenuResourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    menus_ = resource_script::parseMenus();
    ASSERT_EQ(menus_.count(1000), 1u);
    ASSERT_EQ(menus_.count(104), 1u);
    ASSERT_EQ(menus_[1000].items.size(), 1u);
    ASSERT_EQ(menus_[104].items.size(), 1u);
  }
  const MenuNode& mainPopup() { return menus_[1000].items[0]; }
  const MenuNode& catalogPopup() { return menus_[104].items[0]; }

  // Menu resources keyed by id; operator[] on a missing key would insert an empty node, which
  // SetUp rules out for 1000 and 104.
  std::map<int, MenuNode> menus_;
};

// Appends, in depth-first order, the id of every command item beneath node. Popups add only their
// children and separators add nothing, so repeats stay in the result for NoIdTwiceInAMenu to find.
void collectIds(const MenuNode& node, std::vector<int>& ids) {
  for (const MenuNode& item : node.items) {
    if (item.popup) collectIds(item, ids);
    else if (!item.separator) ids.push_back(item.id);
  }
}

// Returns the first command item with id in depth-first order, or nullptr; popups and separators
// never match, even when a popup's id equals id.
const MenuNode* findItem(const MenuNode& node, int id) {
  for (const MenuNode& item : node.items) {
    if (item.popup) {
      if (const MenuNode* found = findItem(item, id)) return found;
    } else if (!item.separator && item.id == id) {
      return &item;
    }
  }
  return nullptr;
}

TEST_F(MenuResourceTest, PopupsHaveTheirNames) {
  EXPECT_EQ(mainPopup().text, "Main Menu");
  EXPECT_EQ(catalogPopup().text, "Catalog Menu");
}

// Positions count every top-level item, separators included, and each submenu's first item must be
// its Pin with id kCmdPinWholeMenu plus that position. Inserting an item above a submenu therefore
// moves its pin id, which the comparison with kMainSubmenuPositions catches. Position 0 is the
// whole-menu Pin, and position 28, the last of the 29 items, is Exit.
TEST_F(MenuResourceTest, MainMenuSubmenusSitWhereTheirPinsSay) {
  const MenuNode& popup = mainPopup();
  ASSERT_EQ(popup.items.size(), 29u);
  std::vector<int> positions;
  for (std::size_t p = 0; p < popup.items.size(); ++p) {
    const MenuNode& item = popup.items[p];
    if (!item.popup) continue;
    positions.push_back(static_cast<int>(p));
    ASSERT_FALSE(item.items.empty()) << item.text;
    EXPECT_EQ(item.items[0].text, "Pin") << item.text;
    EXPECT_EQ(item.items[0].id, kCmdPinWholeMenu + static_cast<int>(p)) << item.text;
  }
  EXPECT_EQ(positions, std::vector<int>(std::begin(kMainSubmenuPositions), std::end(kMainSubmenuPositions)));
  EXPECT_EQ(popup.items[0].id, kCmdPinWholeMenu);
  EXPECT_EQ(popup.items[0].text, "Pin");
  EXPECT_EQ(popup.items[28].id, kCmdExit);
  EXPECT_EQ(popup.items[28].text, "E&xit\tEsc");
}

// Titles and separators by position, so a moved item fails here by name as well as through the pin
// ids; positions 1, 5, 11, 21 and 25 must stay separators.
TEST_F(MenuResourceTest, MainMenuTitlesAndSeparators) {
  const std::map<int, std::string> titles = {
      {2, "Slideshow"}, {3, "Sort"},        {4, "Navigate"},    {6, "View"},     {7, "Exhibit"},  {8, "Find"},
      {9, "F&avorites"}, {10, "Catalog"},   {17, "Zoom"},       {18, "Rotate"},  {19, "Colla&ge"},
      {20, "Transitions"}, {22, "Window"},  {23, "Screen"},     {24, "S&hell"},  {26, "Settings"}, {27, "Info"}};
  const MenuNode& popup = mainPopup();
  for (const auto& [position, title] : titles) EXPECT_EQ(popup.items[position].text, title) << position;
  for (int position : {1, 5, 11, 21, 25}) EXPECT_TRUE(popup.items[position].separator) << position;
}

// Looks one level down in every top-level item; plain items have no children, so only submenus
// feed the inner loop. Each popup found there must open with a Pin whose id thirdLevelPinId gives
// for its parent and position, with 0 meaning no table entry, and must hold no popup itself. The
// number of distinct pins found must equal the table's length, so no entry goes without its
// submenu.
TEST_F(MenuResourceTest, SecondLevelSubmenusSitWhereTheirPinsSay) {
  const MenuNode& popup = mainPopup();
  std::set<int> pinsFound;
  for (std::size_t parent = 0; parent < popup.items.size(); ++parent) {
    const MenuNode& submenu = popup.items[parent];
    for (std::size_t p = 0; p < submenu.items.size(); ++p) {
      const MenuNode& item = submenu.items[p];
      if (!item.popup) continue;
      ASSERT_FALSE(item.items.empty()) << item.text;
      EXPECT_EQ(item.items[0].text, "Pin") << item.text;
      const int pinId = thirdLevelPinId(static_cast<int>(parent), static_cast<int>(p));
      EXPECT_NE(pinId, 0) << item.text << " at " << parent << "/" << p << " has no pin in the table";
      EXPECT_EQ(item.items[0].id, pinId) << item.text;
      pinsFound.insert(item.items[0].id);
      for (const MenuNode& inner : item.items) EXPECT_FALSE(inner.popup) << "no fourth level: " << inner.text;
    }
  }
  EXPECT_EQ(pinsFound.size(), std::size(kThirdLevelPins));
}

// The catalog follows the same position rule against kCatalogSubmenuPositions, without checking
// the Pin text; its 28 top-level items must hold 38 command ids in all.
TEST_F(MenuResourceTest, CatalogSubmenusSitWhereTheirPinsSay) {
  const MenuNode& popup = catalogPopup();
  ASSERT_EQ(popup.items.size(), 28u);
  std::vector<int> positions;
  for (std::size_t p = 0; p < popup.items.size(); ++p) {
    const MenuNode& item = popup.items[p];
    if (!item.popup) continue;
    positions.push_back(static_cast<int>(p));
    ASSERT_FALSE(item.items.empty());
    EXPECT_EQ(item.items[0].id, kCmdPinWholeMenu + static_cast<int>(p)) << item.text;
  }
  EXPECT_EQ(positions, std::vector<int>(std::begin(kCatalogSubmenuPositions), std::end(kCatalogSubmenuPositions)));
  std::vector<int> ids;
  collectIds(popup, ids);
  EXPECT_EQ(ids.size(), 38u);  // the catalog's translatable item table has one entry each
}

// Check marks and greying by command find the first item with the id; a second one
// would silently keep its look.
TEST_F(MenuResourceTest, NoIdTwiceInAMenu) {
  // Each menu is checked on its own, so one id may appear once in the main menu and once in the
  // catalog; insert returns false on a repeat.
  for (const MenuNode* popup : {&mainPopup(), &catalogPopup()}) {
    std::vector<int> ids;
    collectIds(*popup, ids);
    std::set<int> seen;
    for (int id : ids) EXPECT_TRUE(seen.insert(id).second) << popup->text << ": " << id;
  }
}

TEST_F(MenuResourceTest, EveryMarkedIdIsAnItem) {
  // Eight variants of the menu facts. Every flag is on in even variants and off in odd ones, and
  // the numeric settings cycle with different periods. Variant 5, for example, has layer 2, sortby
  // 5, autofindtype 1, zoomquality 7 and portraitOnly set. Each variant also pins the whole menu,
  // one main submenu and one third-level pin, taken in turn from the tables.
  std::vector<MenuFacts> variants(8);
  for (std::size_t v = 0; v < variants.size(); ++v) {
    MenuFacts& f = variants[v];
    Settings& s = f.settings;
    const bool on = v % 2 == 0;
    for (bool* b : {&s.slide, &s.ontop, &s.loopshuffle, &s.sortcase, &s.autoscroll, &s.quietautoscroll,
                    &s.subfolders, &s.hidden, &s.autorefresh, &s.bmp, &s.emf, &s.gif, &s.ico, &s.jpg, &s.png,
                    &s.tif, &s.system, &s.removefail, &s.logerrors, &s.loglnkfail, &s.markexit, &s.confirmarchive,
                    &s.archivelog, &s.hideViewer, &s.launch, &s.wrap, &s.crop, &s.squeeze, &s.shrink, &s.stretch,
                    &s.rotateaspect, &s.exiforient, &s.animate, &s.collage, &s.transitions, &s.overlap, &s.title, &s.fullname,
                    &s.statusbar, &s.trayicon, &s.decorate, &s.autocenter, &s.roamwindow, &s.corral, &s.draggable,
                    &s.singleinstance, &s.fullscreenname, &s.fullscreencursor, &s.projector, &s.confirmdelete,
                    &s.savesettings, &s.savefolder, &s.atCursor})
      *b = on;
    s.wheelnav = on;
    s.layer = static_cast<std::int32_t>(v % 3);
    s.loop = static_cast<std::int32_t>(v % 3);
    s.sort = static_cast<std::int32_t>(v % 3);
    s.sortby = static_cast<std::int32_t>(v % 6);
    s.layout = static_cast<std::int32_t>(v % 6);
    s.autofindtype = static_cast<std::int32_t>(v % 4);
    s.zoomquality = v % 3 == 0 ? 0 : (v % 3 == 1 ? 2 : 7);
    s.fullscreenlayout = on ? 0 : 5;
    s.zoom = on ? 120 : 0;
    s.rotation = on ? 90 : 0;
    f.landscapeOnly = v % 4 == 0;
    f.portraitOnly = v % 4 == 1;
    f.hotkeyRegistered = on;
    f.enabledTransitions = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
    f.pins.pin(2000);
    f.pins.pin(kCmdPinWholeMenu + kMainSubmenuPositions[v % std::size(kMainSubmenuPositions)]);
    f.pins.pin(kThirdLevelPins[v % std::size(kThirdLevelPins)].pinId);
  }
  for (std::size_t v = 0; v < variants.size(); ++v) {
    // Every id mainMenuMarks checks or greys must name an item in the main popup, and every
    // checked position must be a submenu, so a renumbered item cannot leave a mark pointing at
    // nothing.
    const MenuMarks marks = mainMenuMarks(variants[v], true);
    for (std::int32_t id : marks.checkedIds) EXPECT_NE(findItem(mainPopup(), id), nullptr) << id;
    for (std::int32_t id : marks.grayedIds) EXPECT_NE(findItem(mainPopup(), id), nullptr) << id;
    for (std::int32_t p : marks.checkedPositions) EXPECT_TRUE(mainPopup().items[p].popup) << p;
    // Catalog pins are set with MenuKind::kCatalog on a fresh MenuPins for each variant, cycling
    // through kCatalogSubmenuPositions.
    MenuPins catalogPins;
    catalogPins.pin(kCmdPinWholeMenu, MenuKind::kCatalog);
    catalogPins.pin(kCmdPinWholeMenu + kCatalogSubmenuPositions[v % std::size(kCatalogSubmenuPositions)],
                    MenuKind::kCatalog);
    for (std::int32_t id : catalogMenuMarks(variants[v].settings, catalogPins).checkedIds)
      EXPECT_NE(findItem(catalogPopup(), id), nullptr) << id;
  }
}

// A menu resource id, an item id, and the exact flag set that item must carry in the script.
struct FlagCase {
  int menu;
  int id;
  std::set<std::string> flags;
};

class MenuItemFlagsTest : public MenuResourceTest, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(MenuItemFlagsTest, StartsDisabledAsDocumented) {
  const FlagCase& c = GetParam();
  // The sets must be equal, so an extra flag fails as surely as a missing one; findItem takes the
  // first item with the id.
  const MenuNode* item = findItem(menus_[c.menu].items[0], c.id);
  ASSERT_NE(item, nullptr) << c.id;
  EXPECT_EQ(item->flags, c.flags) << c.id;
}

// Item 1412 carries no flag in the main menu but is GRAYED in the catalog, and 1511 must be both
// CHECKED and INACTIVE.
INSTANTIATE_TEST_SUITE_P(
    Items, MenuItemFlagsTest,
    ::testing::Values(FlagCase{1000, 901, {"INACTIVE"}}, FlagCase{1000, 902, {"INACTIVE"}},
                      FlagCase{1000, 903, {"INACTIVE"}}, FlagCase{1000, 904, {"INACTIVE"}},
                      FlagCase{1000, 905, {"INACTIVE"}}, FlagCase{1000, 906, {"INACTIVE"}},
                      FlagCase{1000, 907, {"INACTIVE"}}, FlagCase{1000, 1511, {"CHECKED", "INACTIVE"}},
                      FlagCase{1000, 1385, {}}, FlagCase{1000, 1386, {}}, FlagCase{1000, 1412, {}},
                      FlagCase{104, 1412, {"GRAYED"}}, FlagCase{104, 1411, {"GRAYED"}},
                      FlagCase{104, 1423, {"GRAYED"}}, FlagCase{104, 1431, {}}));

// The language tables hold 49 characters of each text.
TEST_F(MenuResourceTest, TextsFitTheLanguageTables) {
  // Walks every node of both popups with an explicit stack, popup titles and separators included;
  // the order of visits does not matter.
  std::vector<const MenuNode*> pending = {&mainPopup(), &catalogPopup()};
  while (!pending.empty()) {
    const MenuNode* node = pending.back();
    pending.pop_back();
    EXPECT_LE(node->text.size(), 49u) << node->text;
    for (const MenuNode& item : node->items) pending.push_back(&item);
  }
}

}  // namespace
}  // namespace vistelo
