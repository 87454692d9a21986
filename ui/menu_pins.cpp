/*
 * Keeps the pin state of the popup menus in four plain fields and turns menu results into what to
 * show next. pin toggles the level named by a Pin id: the whole-menu id, that id plus a submenu
 * position, or a third-level entry of kThirdLevelPins. levelToShow picks the level to open.
 * afterChoice decides whether, and at which position, the menu opens again, and a dismissal
 * releases one level. checkedPins lists the ids to tick. The rest pack and unpack screen points in
 * message parameters.
 */
#include "ui/menu_pins.h"

namespace vistelo {

namespace {

// Linear search of this kind's position list; any position not listed gives false.
bool isSubmenuPosition(std::int32_t position, MenuKind kind) {
  if (kind == MenuKind::kMain) {
    for (std::int32_t p : kMainSubmenuPositions)
      if (p == position) return true;
  } else {
    for (std::int32_t p : kCatalogSubmenuPositions)
      if (p == position) return true;
  }
  return false;
}

// A 16-bit word read as a signed number.
std::int32_t signedWord(std::uint32_t word) {
  // Keeps the low 16 bits and reads them as int16: 0xFFFF gives -1, 0x8000 gives -32768 and 0x7FFF
  // gives 32767.
  return static_cast<std::int32_t>(static_cast<std::int16_t>(static_cast<std::uint16_t>(word & 0xFFFFu)));
}

}  // namespace

const ThirdLevelPin* findThirdLevelPin(std::int32_t pinId) {
  for (const ThirdLevelPin& pin : kThirdLevelPins)
    if (pin.pinId == pinId) return &pin;
  return nullptr;
}

// Reverse lookup of the table; checkedPins takes the 0 result as no entry.
std::int32_t thirdLevelPinId(std::int32_t parentPosition, std::int32_t position) {
  for (const ThirdLevelPin& pin : kThirdLevelPins)
    if (pin.parentPosition == parentPosition && pin.position == position) return pin.pinId;
  return 0;
}

MenuRun menuRunFor(std::int32_t command, MenuKind kind) {
  if (command == kMenuDismissed) return MenuRun::kNothing;
  // In the main menu only Exit closes; every other id, Pin commands included, runs as a command.
  if (kind == MenuKind::kMain) return command == kCmdExit ? MenuRun::kCloseWindow : MenuRun::kCommand;
  if (command == kCmdCatalogView || command == kCmdCatalogClose || command == kCmdExit) return MenuRun::kFinal;
  return MenuRun::kCommand;
}

bool MenuPins::isPinCommand(std::int32_t id, MenuKind kind) {
  // The whole-menu id is tested first. Third-level ids count only for the main menu, and other ids
  // must be the whole-menu id plus a listed position: 2017 passes for the main menu (17 is listed)
  // and fails for the catalog.
  if (id == kCmdPinWholeMenu) return true;
  if (kind == MenuKind::kMain && findThirdLevelPin(id) != nullptr) return true;
  return isSubmenuPosition(id - kCmdPinWholeMenu, kind);
}

bool MenuPins::pin(std::int32_t id, MenuKind kind) {
  if (!isPinCommand(id, kind)) return false;
  if (id == kCmdPinWholeMenu) {
    // Flips only menuPinned; a pinned submenu or third level stays as it is.
    menuPinned = !menuPinned;
    return true;
  }
  if (kind == MenuKind::kMain) {
    if (const ThirdLevelPin* third = findThirdLevelPin(id)) {
      // The pinned submenu above it is left as it is: Esc steps back to it.
      if (pinnedThirdLevel == third->position && pinnedThirdLevelParent == third->parentPosition) {
        pinnedThirdLevel = -1;
        pinnedThirdLevelParent = -1;
      } else {
        pinnedThirdLevelParent = third->parentPosition;
        pinnedThirdLevel = third->position;
      }
      return true;
    }
  }
  const std::int32_t position = id - kCmdPinWholeMenu;
  // With pinnedSubmenu 7, id 2007 gives -1 and id 2009 gives 9.
  pinnedSubmenu = pinnedSubmenu == position ? -1 : position;
  return true;
}

MenuLevel MenuPins::levelToShow() const {
  MenuLevel level;
  // Both fields must be set, and the third level wins; submenu then holds the parent's position.
  if (pinnedThirdLevelParent != -1 && pinnedThirdLevel != -1) {
    level.submenu = pinnedThirdLevelParent;
    level.thirdLevel = pinnedThirdLevel;
  } else if (pinnedSubmenu != -1) {
    level.submenu = pinnedSubmenu;
  }
  return level;
}

std::int32_t MenuPins::afterChoice(std::int32_t command, MenuKind kind) {
  const MenuRun run = menuRunFor(command, kind);
  // Closing and final commands never reopen the menu and leave the pins as they are.
  if (run == MenuRun::kCloseWindow || run == MenuRun::kFinal) return -1;
  if (run == MenuRun::kCommand) {
    // Returns the third level's position inside its parent: with the {3012, 2, 10} entry pinned,
    // the result is 10. 0 stands for the whole menu and -1 for closed.
    if (pinnedThirdLevel != -1) return pinnedThirdLevel;
    if (pinnedSubmenu != -1) return pinnedSubmenu;
    return menuPinned ? 0 : -1;
  }
  // Dismissed: the innermost pinned level is released and the one above it shown.
  if (pinnedThirdLevel != -1) {
    pinnedThirdLevel = -1;
    pinnedThirdLevelParent = -1;
    if (pinnedSubmenu != -1) return pinnedSubmenu;
    return menuPinned ? 0 : -1;
  }
  if (pinnedSubmenu != -1) {
    pinnedSubmenu = -1;
    return menuPinned ? 0 : -1;
  }
  menuPinned = false;
  return -1;
}

MenuPins::Checked MenuPins::checkedPins() const {
  Checked checked;
  int n = 0;
  if (menuPinned) checked.ids[n++] = kCmdPinWholeMenu;
  if (pinnedSubmenu != -1) checked.ids[n++] = kCmdPinWholeMenu + pinnedSubmenu;
  if (pinnedThirdLevel != -1) {
    const std::int32_t id = thirdLevelPinId(pinnedThirdLevelParent, pinnedThirdLevel);
    if (id != 0) checked.ids[n++] = id;
  }
  return checked;
}

std::uint32_t reopenPointParam(std::int32_t x, std::int32_t y) {
  // Two's complement keeps the sign in 16 bits: x = -5 gives 0xFFFB, and y = -5 travels as 95,
  // which is 0x005F.
  const std::uint32_t low = static_cast<std::uint32_t>(x) & 0xFFFFu;
  const std::uint32_t high = static_cast<std::uint32_t>(y + 100) & 0xFFFFu;
  return low | (high << 16);
}

ScreenPoint reopenPointFrom(std::uint32_t wParam) {
  // y travelled as y + 100; taking the 100 off before the word is read as signed
  // gives back every y that fits 16 bits, also near either end of the range.
  return {signedWord(wParam), signedWord((wParam >> 16) - 100u)};
}

ScreenPoint contextMenuPoint(std::uint32_t lParam, bool& fromKeyboard) {
  const ScreenPoint point = {signedWord(lParam), signedWord(lParam >> 16)};
  // Only the exact pair (-1, -1) counts as the keyboard marker.
  fromKeyboard = point.x == -1 && point.y == -1;
  return point;
}

ScreenPoint keyMenuPoint(bool atCursor, ScreenPoint cursor, const ScreenRect& windowRect, ScreenPoint windowCorner) {
  // Half-open rectangle: with left 0 and right 100, a cursor at x = 100 lies outside and the menu
  // opens at the corner.
  const bool inside = cursor.x >= windowRect.left && cursor.x < windowRect.right && cursor.y >= windowRect.top &&
                      cursor.y < windowRect.bottom;
  return atCursor && inside ? cursor : windowCorner;
}

}  // namespace vistelo
