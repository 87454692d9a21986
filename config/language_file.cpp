/*
 * Builds the translatable menu tables from snapshots of the two popup menus, then overlays the
 * translations read from a language file. captureMenuTexts has to run first: it clears and refills
 * the five menu tables with the resource texts, and those texts are the keys that readLanguageText
 * later matches. readSection gives the reader rows whose key and destination are the same LangText
 * buffer, so a matched line overwrites its own key in place. The dialogStrings and messages tables
 * are not filled here; they are read with whatever texts they already hold.
 */
#include "config/language_file.h"

#include "config/ini_file.h"
#include "ui/menu_pins.h"

namespace vistelo {
namespace {

// Keeps at most capacity - 1 characters so the terminator fits. When the cut ends on a high
// surrogate (0xD800 to 0xDBFF), that unit is dropped so no half pair remains. With a capacity of
// 50, a 60-character text keeps 49 characters, or 48 when the 49th is a high surrogate.
void assignCut(LangText& target, const std::wstring& text) {
  std::wstring cut = text.substr(0, LangText::capacity - 1);
  if (cut.size() < text.size() && !cut.empty() && cut.back() >= 0xD800 && cut.back() <= 0xDBFF) cut.pop_back();
  target.assign(cut);
}

bool hasEntry(const std::vector<LangEntry>& entries, std::int32_t number) {
  for (const LangEntry& entry : entries)
    if (entry.number == number) return true;
  return false;
}

void collectItems(const MenuNode& menu, std::vector<LangEntry>& entries) {
  for (const MenuNode& item : menu.items) {
    if (!item.items.empty()) {
      collectItems(item, entries);
      continue;
    }
    // Separators and submenus carry id 0 and are skipped. A command number already collected keeps
    // the text of its first occurrence, so an item repeated in the menu adds no second entry.
    if (item.id == 0 || hasEntry(entries, item.id)) continue;
    LangEntry entry{item.id, -1, {}};
    assignCut(entry.text, item.text);
    entries.push_back(entry);
  }
}

const MenuNode* itemAt(const MenuNode& menu, std::int32_t position) {
  if (position < 0 || static_cast<std::size_t>(position) >= menu.items.size()) return nullptr;
  return &menu.items[static_cast<std::size_t>(position)];
}

// The entry is numbered by position, with parent as its second field. A parent of -1 means the
// position is in the popup itself; otherwise the item at `parent` holds it. An out-of-range parent
// or position still adds the entry, with an empty text, so each table holds one entry per listed
// position.
LangEntry nameAt(const MenuNode& menu, std::int32_t parent, std::int32_t position) {
  LangEntry entry{position, parent, {}};
  const MenuNode* holder = parent < 0 ? &menu : itemAt(menu, parent);
  const MenuNode* item = holder != nullptr ? itemAt(*holder, position) : nullptr;
  if (item != nullptr) assignCut(entry.text, item->text);
  return entry;
}

// One section: each entry's text is both the key a line must match and the variable the
// translation goes to, so a translated entry is matched by its translation from then on.
void readSection(const IniReader& reader, const wchar_t* header, std::vector<LangEntry>& entries) {
  // The rows point into `entries`, so the vector must not grow or shrink while the reader runs.
  SettingsTable rows;
  rows.reserve(entries.size());
  for (LangEntry& entry : entries) {
    if (entry.text.empty()) continue;  // an empty text can never be matched
    rows.push_back({entry.text.chars, SettingType::Text, entry.text.chars, LangText::capacity});
  }
  reader.readSection(rows, header, LangText::capacity);
}

}  // namespace

void captureMenuTexts(const MenuNode& mainPopup, const MenuNode& catalogPopup, LangTable& table) {
  table.mainMenuItems.clear();
  collectItems(mainPopup, table.mainMenuItems);
  table.mainSubmenuNames.clear();
  for (std::int32_t position : kMainSubmenuPositions) table.mainSubmenuNames.push_back(nameAt(mainPopup, -1, position));
  table.secondLevelNames.clear();
  for (const ThirdLevelPin& pin : kThirdLevelPins)
    table.secondLevelNames.push_back(nameAt(mainPopup, pin.parentPosition, pin.position));
  table.catalogMenuItems.clear();
  collectItems(catalogPopup, table.catalogMenuItems);
  table.catalogSubmenuNames.clear();
  for (std::int32_t position : kCatalogSubmenuPositions)
    table.catalogSubmenuNames.push_back(nameAt(catalogPopup, -1, position));
}

void readLanguageText(const std::wstring& text, LangTable& table) {
  const IniReader reader(text);
  readSection(reader, L"[Menu Items]", table.mainMenuItems);
  readSection(reader, L"[Level2 Menus]", table.mainSubmenuNames);
  readSection(reader, L"[Level3 Menus]", table.secondLevelNames);
  readSection(reader, L"[Dialogs]", table.dialogStrings);
  readSection(reader, L"[Messages]", table.messages);
  readSection(reader, L"[Catalog Menu]", table.catalogMenuItems);
  readSection(reader, L"[Catalog Level2]", table.catalogSubmenuNames);
}

}  // namespace vistelo
