#pragma once
// Filling the translatable tables: the menu texts taken from the two popup menus as the
// resources hold them, then the language file "vistelo.lang.ini", whose lines are
// "English text=translation" in seven sections, one per table.

#include <cstdint>
#include <string>
#include <vector>

#include "config/string_tables.h"

namespace vistelo {

// A popup menu as its texts stand: an item with its command number (0 for separators
// and submenus) and, for a submenu, its items.
struct MenuNode {
  std::int32_t id = 0;
  std::wstring text;
  std::vector<MenuNode> items;
};

// The five menu tables from the main and the catalog popup: every item with a command
// number, by number (the first where a number stands twice); the submenu names at the
// positions the tables list. An entry whose item is missing keeps an empty text.
void captureMenuTexts(const MenuNode& mainPopup, const MenuNode& catalogPopup, LangTable& table);

// Applies the decoded text of a language file to the tables. A line's key is compared,
// ignoring letter case, with the current text of every entry of its section's table,
// and each entry that matches takes the translation, cut to 49 characters (never
// between the halves of a surrogate pair). Lines apply in order, so a later line may
// translate a translation again. The "[Language]" section and any other are ignored.
void readLanguageText(const std::wstring& text, LangTable& table);

}  // namespace vistelo
