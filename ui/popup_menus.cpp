// The main popup menu: loaded afresh for every opening, marked from the settings and
// tracked; while a level of it is pinned, that level is what opens.
#include "ui/popup_menus.h"

#include "resources/resource_ids.h"
#include "ui/loaded_menu.h"
#include "ui/menu_texts.h"

namespace {

constexpr int kMainMenuResource = 1000;

}  // namespace

int trackMainMenu(HWND window, const vistelo::MenuFacts& facts, int x, int y, int submenuPosition) {
  int command = 0;
  LoadedMenu loaded(kMainMenuResource);
  HMENU whole = loaded.popup();
  if (whole != nullptr) {
    applyMenuTexts(whole);
    // The level shown: a pinned third level inside its parent, or the submenu the
    // re-open names, or the whole menu.
    // A right click while a level is pinned (position 0) shows that level.
    const vistelo::MenuLevel level = facts.pins.levelToShow();
    HMENU shown = whole;
    if (level.thirdLevel >= 0) {
      const int position = submenuPosition > 0 ? submenuPosition : level.thirdLevel;
      shown = GetSubMenu(GetSubMenu(whole, level.submenu), position);
    } else if (level.submenu >= 0) {
      shown = GetSubMenu(whole, submenuPosition > 0 ? submenuPosition : level.submenu);
    }
    if (shown == nullptr) shown = whole;
    applyMarks(shown, whole, mainMenuMarks(facts, shown == whole));
    SetForegroundWindow(window);
    command = static_cast<int>(
        TrackPopupMenuEx(shown, TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON, x, y, window, nullptr));
  }
  return command;
}
