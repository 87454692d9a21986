// The menu texts taken from the menu resources, and the language file.
#include "config/language.h"

#include "app/app_info.h"
#include "config/file_io_win.h"
#include "config/language_file.h"
#include "config/text_codec.h"
#include "resources/resource_ids.h"

namespace {

// A language file is a few hundred lines; anything much larger is not one.
constexpr std::size_t kLanguageFileLimit = 4u * 1024 * 1024;

// The items of a loaded popup menu with their texts, submenus included.
vistelo::MenuNode snapshotOf(HMENU menu, int depth = 0) {
  vistelo::MenuNode node;
  const int count = menu != nullptr && depth < 8 ? GetMenuItemCount(menu) : 0;
  for (int i = 0; i < count; ++i) {
    wchar_t text[256] = L"";
    MENUITEMINFOW info = {};
    info.cbSize = sizeof info;
    info.fMask = MIIM_ID | MIIM_SUBMENU | MIIM_STRING | MIIM_FTYPE;
    info.dwTypeData = text;
    info.cch = 255;
    vistelo::MenuNode item;
    if (GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info)) {
      const bool separator = (info.fType & MFT_SEPARATOR) != 0;
      item = info.hSubMenu != nullptr ? snapshotOf(info.hSubMenu, depth + 1) : vistelo::MenuNode{};
      item.id = info.hSubMenu != nullptr || separator ? 0 : static_cast<std::int32_t>(info.wID);
      if (!separator) item.text = text;
    }
    node.items.push_back(item);
  }
  return node;
}

}  // namespace

void captureMenuTextsAndReadLanguage(const std::wstring& languagePath) {
  HMENU mainMenu = LoadMenuW(appInfo.instance, MAKEINTRESOURCEW(IDR_MAIN_MENU));
  HMENU catalogMenu = LoadMenuW(appInfo.instance, MAKEINTRESOURCEW(IDR_CATALOG_MENU));
  vistelo::LangTable& table = vistelo::langTable();
  vistelo::captureMenuTexts(snapshotOf(mainMenu != nullptr ? GetSubMenu(mainMenu, 0) : nullptr),
                            snapshotOf(catalogMenu != nullptr ? GetSubMenu(catalogMenu, 0) : nullptr), table);
  if (mainMenu != nullptr) DestroyMenu(mainMenu);
  if (catalogMenu != nullptr) DestroyMenu(catalogMenu);
  // A missing or unreadable file leaves the English texts.
  vistelo::Bytes bytes;
  if (!languagePath.empty() && readWholeFile(languagePath, bytes, kLanguageFileLimit))
    vistelo::readLanguageText(vistelo::decodeTextFile(bytes), table);
}
