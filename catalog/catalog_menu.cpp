// The catalog popup menu (F1): loaded afresh, marked, tracked; the command chosen is run
// by the catalog's command handler, and the menu opens again while a level is pinned.
#include "catalog/catalog_window.h"
#include "resources/resource_ids.h"
#include "ui/loaded_menu.h"
#include "ui/menu_texts.h"

namespace {

// Cut, Copy and Paste act through their keys only.
constexpr UINT kKeyOnlyCommands[] = {1411, 1412, 1423};

}  // namespace

void CatalogWindow::showCatalogMenu(int x, int y, int position) {
  if (busy_ > 0 || ending()) return;
  int command = 0;
  {
    LoadedMenu loaded(IDR_CATALOG_MENU);
    HMENU whole = loaded.popup();
    if (whole == nullptr) return;
    applyCatalogMenuTexts(whole);
    for (UINT id : kKeyOnlyCommands) DeleteMenu(whole, id, MF_BYCOMMAND);
    HMENU shown = whole;
    if (menuPins_.pinnedSubmenu >= 0) {
      HMENU submenu = GetSubMenu(whole, position > 0 ? position : menuPins_.pinnedSubmenu);
      if (submenu != nullptr) shown = submenu;
    }
    applyMarks(shown, whole, vistelo::catalogMenuMarks(parts_.settings, menuPins_));
    SetForegroundWindow(dialog_);
    command = static_cast<int>(
        TrackPopupMenuEx(shown, TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON, x, y, dialog_, nullptr));
  }
  if (ending()) return;
  const vistelo::MenuRun run = vistelo::menuRunFor(command, vistelo::MenuKind::kCatalog);
  if (run == vistelo::MenuRun::kFinal) {
    runCatalogCommand(command);
    return;
  }
  if (run != vistelo::MenuRun::kNothing) runCatalogCommand(command);
  if (ending()) return;
  const std::int32_t reopen = menuPins_.afterChoice(command, vistelo::MenuKind::kCatalog);
  if (reopen >= 0) {
    PostMessageW(dialog_, WM_CATALOG_REOPEN_MENU, vistelo::reopenPointParam(x, y), reopen);
  } else {
    PostMessageW(dialog_, WM_NULL, 0, 0);
  }
}
