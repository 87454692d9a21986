/*
 * Tests how menu texts are captured into a LangTable and how a language file's sections then
 * translate them. Fake main and catalog popups put submenus and third-level pins at the positions
 * the real tables look at, so captureMenuTexts finds an entry for each. Each fixture test captures
 * into table_ in SetUp and then calls readLanguageText on it. Entries are looked up by number and
 * parent, with -1 meaning top level.
 */
#include "config/language_file.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "config/text_codec.h"
#include "ui/menu_pins.h"

namespace vistelo {
namespace {

MenuNode item(std::int32_t id, const std::wstring& text) { return MenuNode{id, text, {}}; }

// A main popup shaped like the real one where the tables look: 28 items, a submenu at
// each named position (its Pin first, then items), second-level submenus where the
// third-level pins say.
MenuNode fakeMainPopup() {
  MenuNode popup;
  // Every position first gets a plain item with id 100 + p; chosen positions are then overwritten.
  for (std::int32_t p = 0; p < 28; ++p) popup.items.push_back(item(100 + p, L"Item " + std::to_wstring(p)));
  popup.items[0] = item(1051, L"Next\tPage Down");
  popup.items[1] = item(1012, L"Fullscreen\tF11");
  popup.items[5] = item(1213, L"100%\t=");
  popup.items[27] = item(1515, L"E&xit\tEsc");
  for (std::int32_t p : kMainSubmenuPositions) {
    // Position 27 stays the Exit item, so its captured name is the item's own text.
    if (p == 27) continue;
    MenuNode submenu{0, L"Menu " + std::to_wstring(p), {}};
    submenu.items.push_back(item(2000 + p, L"Pin"));
    // Pin ids are 2000 + p, and the other items 5000 + p * 100 + i: for p = 2, the Pin is 2002 and
    // "Sub 1" is 5201.
    for (std::int32_t i = 1; i < 18; ++i) submenu.items.push_back(item(5000 + p * 100 + i, L"Sub " + std::to_wstring(i)));
    popup.items[static_cast<std::size_t>(p)] = submenu;
  }
  for (const ThirdLevelPin& pin : kThirdLevelPins) {
    // Replaces the item at pin.position inside its parent's submenu. Each parent holds 18 items,
    // so positions up to 17 exist.
    MenuNode third{0, L"Level3 " + std::to_wstring(pin.position), {item(pin.pinId, L"Pin"), item(1371, L"Fullscreen\tF11")}};
    popup.items[static_cast<std::size_t>(pin.parentPosition)].items[static_cast<std::size_t>(pin.position)] = third;
  }
  return popup;
}

MenuNode fakeCatalogPopup() {
  MenuNode popup;
  // Ids 3000 + p, except position 0, which becomes a Pin with id 2000.
  for (std::int32_t p = 0; p < 22; ++p) popup.items.push_back(item(3000 + p, L"Catalog " + std::to_wstring(p)));
  popup.items[0] = item(2000, L"Pin");
  for (std::int32_t p : kCatalogSubmenuPositions)
    popup.items[static_cast<std::size_t>(p)] = MenuNode{0, L"Catalog menu " + std::to_wstring(p), {item(2000 + p, L"Pin")}};
  return popup;
}

const LangEntry* find(const std::vector<LangEntry>& entries, std::int32_t number, std::int32_t parent = -1) {
  for (const LangEntry& entry : entries)
    if (entry.number == number && entry.parent == parent) return &entry;
  return nullptr;
}

std::wstring textOf(const std::vector<LangEntry>& entries, std::int32_t number, std::int32_t parent = -1) {
  const LangEntry* entry = find(entries, number, parent);
  return entry != nullptr ? entry->text.c_str() : L"<none>";
}

class LanguageFileTest : public ::testing::Test {
 protected:
  void SetUp() override { captureMenuTexts(fakeMainPopup(), fakeCatalogPopup(), table_); }
  void read(const std::wstring& text) { readLanguageText(text, table_); }
  LangTable table_;
};

TEST_F(LanguageFileTest, CapturesItemsByNumberAndNamesByPosition) {
  EXPECT_EQ(textOf(table_.mainMenuItems, 1051), L"Next\tPage Down");
  EXPECT_EQ(textOf(table_.mainMenuItems, 2002), L"Pin");
  EXPECT_EQ(textOf(table_.mainMenuItems, 3416), L"Pin");
  EXPECT_EQ(textOf(table_.mainMenuItems, 1371), L"Fullscreen\tF11");
  EXPECT_EQ(textOf(table_.mainSubmenuNames, 2), L"Menu 2");
  EXPECT_EQ(textOf(table_.secondLevelNames, 17, 22), L"Level3 17");
  EXPECT_EQ(textOf(table_.catalogMenuItems, 2019), L"Pin");
  EXPECT_EQ(textOf(table_.catalogSubmenuNames, 20), L"Catalog menu 20");
  // Position 27 is no submenu here, so its name is the item's text; a position past the
  // end of the menu keeps an empty entry.
  MenuNode shortMenu;
  shortMenu.items.push_back(item(1, L"Only"));
  LangTable table;
  captureMenuTexts(shortMenu, shortMenu, table);
  // One name per submenu position is kept even when the menu is too short to hold it.
  EXPECT_EQ(table.mainSubmenuNames.size(), std::size(kMainSubmenuPositions));
  EXPECT_EQ(textOf(table.mainSubmenuNames, 27), L"");
  EXPECT_EQ(textOf(table.secondLevelNames, 10, 2), L"");
}

TEST_F(LanguageFileTest, OneLineTranslatesEveryEntryOfThatTextInItsSectionOnly) {
  // The key matches "Pin" regardless of case, and every main-menu entry with that text is changed.
  // The catalog keeps "Pin" until its own section names it.
  read(L"[Menu Items]\r\npin=\u00C9pingle\r\n");
  for (std::int32_t id : {2002, 2003, 2026, 3012, 3417}) EXPECT_EQ(textOf(table_.mainMenuItems, id), L"\u00C9pingle") << id;
  EXPECT_EQ(textOf(table_.catalogMenuItems, 2000), L"Pin");
  read(L"[Catalog Menu]\r\nPIN=\u00C9pingle\r\n");
  EXPECT_EQ(textOf(table_.catalogMenuItems, 2018), L"\u00C9pingle");
}

TEST_F(LanguageFileTest, TranslatesTextAndKeyLabelLineByLine) {
  // The Pin line sits under [Language], which is not read, so no item is renamed by it.
  read(L"[Language]\r\nPin=Ignored\r\n;=49 chars, name and menu key separated by a tab\r\n"
       L"[Menu Items]\r\n"
       L"Next\tPage Down=Suivant\tPage suiv.\r\n"
       L"fullscreen\tf11=Plein \u00E9cran\tF11\r\n"
       L"Plein \u00E9cran\tF11=\u00C9cran entier\tF11\r\n"
       L"E&xit\tEsc=&Quitter\t\u00C9chap\r\n"
       L"100%\t==Taille r\u00E9elle\r\n"
       L"# Sub 1=Comment\r\n"
       L"[Level3 Menus]\r\nLevel3 16=Pr\u00E9r\u00E9glages\r\n");
  EXPECT_EQ(textOf(table_.mainMenuItems, 1051), L"Suivant\tPage suiv.");
  // A later line translates the translation again, for both entries of that text.
  EXPECT_EQ(textOf(table_.mainMenuItems, 1012), L"\u00C9cran entier\tF11");
  EXPECT_EQ(textOf(table_.mainMenuItems, 1371), L"\u00C9cran entier\tF11");
  EXPECT_EQ(textOf(table_.mainMenuItems, 1515), L"&Quitter\t\u00C9chap");
  // A text holding "=" cannot be a key; "[Language]" is not read; comments are skipped.
  EXPECT_EQ(textOf(table_.mainMenuItems, 1213), L"100%\t=");
  EXPECT_EQ(textOf(table_.mainMenuItems, 2002), L"Pin");
  EXPECT_EQ(textOf(table_.mainMenuItems, 5000 + 201), L"Sub 1");
  // Both second-level entries named "Level3 16", under parents 22 and 4, take the one translation.
  EXPECT_EQ(textOf(table_.secondLevelNames, 16, 22), L"Pr\u00E9r\u00E9glages");
  EXPECT_EQ(textOf(table_.secondLevelNames, 16, 4), L"Pr\u00E9r\u00E9glages");
  EXPECT_EQ(textOf(table_.secondLevelNames, 17, 22), L"Level3 17");
}

TEST_F(LanguageFileTest, MessagesAndDialogStringsAreTakenAsTheyStand) {
  // Format specifiers in a translation are kept unchanged. The line with an empty key matches
  // nothing.
  read(L"[Messages]\r\nNo match=Aucun r\u00E9sultat\r\nnot a file=%s%n%x pas un fichier\r\n"
       L"[Dialogs]\r\n=Trente-deux\r\nGo To=Aller \u00E0\r\n");
  EXPECT_EQ(std::wstring(table_.messageText(21)), L"Aucun r\u00E9sultat");
  EXPECT_EQ(std::wstring(table_.messageText(7)), L"%s%n%x pas un fichier");
  EXPECT_EQ(std::wstring(table_.messageText(19)), L"No files");
  EXPECT_EQ(std::wstring(table_.dialogText(6)), L"Aller \u00E0");
  // Number 32 has no text, so no line can reach it; unknown numbers give empty text.
  EXPECT_EQ(std::wstring(table_.dialogText(32)), L"");
  EXPECT_EQ(std::wstring(table_.dialogText(99)), L"");
  EXPECT_EQ(std::wstring(table_.messageText(-1)), L"");
}

TEST_F(LanguageFileTest, LongTranslationsAreCutWithoutSplittingASurrogatePair) {
  // One character outside the Basic Multilingual Plane, as two UTF-16 code units.
  const std::wstring pair = {static_cast<wchar_t>(0xD83D), static_cast<wchar_t>(0xDE00)};
  struct Case {
    std::wstring translation;
    std::wstring kept;
  };
  // The cut is at 49 code units. 48 'b' plus a pair would be 50, so the whole pair goes. 47 'c'
  // plus a pair is exactly 49 and is kept.
  const Case cases[] = {
      {std::wstring(60, L'a'), std::wstring(49, L'a')},
      {std::wstring(48, L'b') + pair + L"cc", std::wstring(48, L'b')},
      {std::wstring(47, L'c') + pair + L"dd", std::wstring(47, L'c') + pair},
  };
  for (const Case& c : cases) {
    LangTable table;
    readLanguageText(L"[Messages]\r\nNo match=" + c.translation + L"\r\n", table);
    EXPECT_EQ(std::wstring(table.messageText(21)), c.kept);
  }
  MenuNode menu;
  // Captured menu text is cut by the same rule.
  menu.items.push_back(item(1, std::wstring(48, L'm') + pair));
  LangTable captured;
  captureMenuTexts(menu, menu, captured);
  EXPECT_EQ(textOf(captured.mainMenuItems, 1), std::wstring(48, L'm'));
}

TEST_F(LanguageFileTest, ReadsUtf16AndUtf8Files) {
  const std::wstring text = L"[Messages]\r\nNo match=Aucun r\u00E9sultat\r\n";
  Bytes utf16 = encodeUtf16LeWithBom(text);
  Bytes utf8 = {0xEF, 0xBB, 0xBF};
  for (const char c : std::string("[Messages]\r\nNo match=Aucun r\xC3\xA9sultat\r\n"))
    utf8.push_back(static_cast<std::uint8_t>(c));
  Bytes bare(utf8.begin() + 3, utf8.end());
  // UTF-16LE with a BOM, UTF-8 with a BOM, and UTF-8 without one must all decode to the same text.
  for (const Bytes& bytes : {utf16, utf8, bare}) {
    LangTable table;
    readLanguageText(decodeTextFile(bytes), table);
    EXPECT_EQ(std::wstring(table.messageText(21)), L"Aucun r\u00E9sultat");
  }
}

}  // namespace
}  // namespace vistelo
