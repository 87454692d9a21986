/*
 * Writes the language table's texts into a freshly loaded popup menu. Items are found by command
 * id and submenu names by position in the popup. For the main menu, second-level names are found
 * by position inside the parent submenu that GetSubMenu returns. Every write goes through
 * setItemText, which copies the text into a bounded local buffer and changes only the item's type
 * and string.
 */
#include "ui/menu_texts.h"

#include <cwchar>
#include <vector>

#include "config/string_tables.h"

namespace {

// Replaces the text of one item, keeping its submenu; an item that is not there is
// skipped, and so is an empty text (an entry whose item did not exist at capture).
void setItemText(HMENU menu, UINT item, bool byPosition, const vistelo::LangText& text) {
  if (menu == nullptr || text.empty()) return;
  wchar_t buffer[vistelo::LangText::capacity];
  // wcsncpy leaves no terminator when the text fills the capacity; the next line cuts the text to
  // capacity - 1 characters.
  std::wcsncpy(buffer, text.c_str(), vistelo::LangText::capacity);
  buffer[vistelo::LangText::capacity - 1] = L'\0';
  MENUITEMINFOW info = {};
  info.cbSize = sizeof info;
  // hSubMenu is not in the mask, so an attached submenu stays attached.
  info.fMask = MIIM_TYPE;
  info.fType = MFT_STRING;
  info.dwTypeData = buffer;
  // The result is ignored, so a missing item is simply passed over.
  SetMenuItemInfoW(menu, item, byPosition ? TRUE : FALSE, &info);
}

void applyItems(HMENU popup, const std::vector<vistelo::LangEntry>& items) {
  for (const vistelo::LangEntry& entry : items) setItemText(popup, static_cast<UINT>(entry.number), false, entry.text);
}

void applyPositions(HMENU popup, const std::vector<vistelo::LangEntry>& names) {
  for (const vistelo::LangEntry& entry : names) {
    // A negative number marks an entry with no position, and it is skipped.
    if (entry.number < 0) continue;
    setItemText(popup, static_cast<UINT>(entry.number), true, entry.text);
  }
}

}  // namespace

void applyMenuTexts(HMENU popup) {
  if (popup == nullptr) return;
  const vistelo::LangTable& table = vistelo::langTable();
  applyItems(popup, table.mainMenuItems);
  applyPositions(popup, table.mainSubmenuNames);
  for (const vistelo::LangEntry& entry : table.secondLevelNames) {
    if (entry.parent < 0 || entry.number < 0) continue;
    // GetSubMenu gives null when the parent position holds no submenu, and setItemText then
    // returns.
    setItemText(GetSubMenu(popup, entry.parent), static_cast<UINT>(entry.number), true, entry.text);
  }
}

void applyCatalogMenuTexts(HMENU popup) {
  if (popup == nullptr) return;
  const vistelo::LangTable& table = vistelo::langTable();
  applyItems(popup, table.catalogMenuItems);
  applyPositions(popup, table.catalogSubmenuNames);
}
