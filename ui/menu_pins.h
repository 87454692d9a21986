#pragma once
// Pinning of the popup menus: which level of the menu is shown, what the Pin items do,
// and whether the menu opens again after a choice. Plain state and rules, so that the
// window layer only loads, tracks and posts.
//
// A Pin item makes its menu (or submenu) open again by itself after every command
// chosen from it, at the same point, until the user dismisses it: Esc then steps back
// one level at a time.

#include <cstdint>

#include "app/command_ids.h"

namespace vistelo {

// What TrackPopupMenuEx returns when the menu was dismissed.
constexpr std::int32_t kMenuDismissed = 0;

enum class MenuKind {
  kMain,     // menu 1000, with third-level submenus
  kCatalog,  // menu 104, first-level submenus only
};

// A Pin item of a second-level submenu of the main menu and where that submenu sits.
struct ThirdLevelPin {
  std::int32_t pinId;
  std::int32_t parentPosition;  // of the parent submenu in the whole menu
  std::int32_t position;        // of the submenu in its parent
};

// Loop, Scroll, Formats, Archive, Presets, Layout.
constexpr ThirdLevelPin kThirdLevelPins[] = {
    {3012, 2, 10}, {3116, 4, 16}, {3213, 7, 13}, {3310, 9, 10}, {3416, 22, 16}, {3417, 22, 17},
};

// Positions in the whole menu of the submenus that have a Pin of their own (2000 + p).
constexpr std::int32_t kMainSubmenuPositions[] = {2, 3, 4, 6, 7, 8, 9, 10, 17, 18, 19, 20, 22, 23, 24, 26, 27};
constexpr std::int32_t kCatalogSubmenuPositions[] = {18, 19, 20};

// The pin table entry of `pinId`, or null when it is no third-level Pin.
const ThirdLevelPin* findThirdLevelPin(std::int32_t pinId);
// The Pin id of the second-level submenu at (parent, position), or 0 when none.
std::int32_t thirdLevelPinId(std::int32_t parentPosition, std::int32_t position);

// Which part of the menu to show: the whole menu, one of its submenus, or a submenu of
// one of those.
struct MenuLevel {
  std::int32_t submenu = -1;     // position in the whole menu, -1 for the whole menu
  std::int32_t thirdLevel = -1;  // position inside `submenu`, -1 for none
  bool whole() const { return submenu < 0; }
};

// How the window layer carries out a command returned by the menu.
enum class MenuRun {
  kNothing,      // dismissed: no command
  kCommand,      // send it as WM_COMMAND; the menu may open again afterwards
  kCloseWindow,  // Exit of the main menu: send WM_CLOSE instead, then touch nothing
  kFinal,        // the catalog's View, Close and Exit: run it, it ends the catalog
};

MenuRun menuRunFor(std::int32_t command, MenuKind kind);

struct MenuPins {
  bool menuPinned = false;
  std::int32_t pinnedSubmenu = -1;
  std::int32_t pinnedThirdLevel = -1;
  std::int32_t pinnedThirdLevelParent = -1;

  // True for 2000, for 2000 + p with p a submenu position of this kind of menu, and
  // (main menu) for the third-level Pins.
  static bool isPinCommand(std::int32_t id, MenuKind kind);

  // Runs a Pin command: toggles the level it names. False (nothing changed) for any
  // other number.
  bool pin(std::int32_t id, MenuKind kind = MenuKind::kMain);

  // The level to show now: a pinned third-level submenu first, then a pinned submenu,
  // else the whole menu.
  MenuLevel levelToShow() const;

  // After `command` returned by the menu has run (kMenuDismissed when it was
  // dismissed): the position to open the menu again with, or -1 to leave it closed. A
  // dismissal releases the innermost pinned level.
  std::int32_t afterChoice(std::int32_t command, MenuKind kind = MenuKind::kMain);

  // The Pin ids to show checked: 2000, the pinned submenu's and the pinned third
  // level's. At most three; unused places hold 0.
  struct Checked {
    std::int32_t ids[3] = {0, 0, 0};
  };
  Checked checkedPins() const;
};

// The private re-open message carries the point in wParam: x in the low word and
// y + 100 in the high word, each as 16 bits.
std::uint32_t reopenPointParam(std::int32_t x, std::int32_t y);

struct ScreenPoint {
  std::int32_t x = 0;
  std::int32_t y = 0;
  bool operator==(const ScreenPoint& o) const { return x == o.x && y == o.y; }
};

// The point back from the message's wParam. Both words are read as signed, so that a
// point on a monitor left of or above the primary one comes back where it was.
ScreenPoint reopenPointFrom(std::uint32_t wParam);

// The point of WM_CONTEXTMENU from its lParam, signed. `fromKeyboard` is set for
// (-1, -1), which Shift+F10 and the Applications key send instead of a point.
ScreenPoint contextMenuPoint(std::uint32_t lParam, bool& fromKeyboard);

struct ScreenRect {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;
};

// Where the Menu command opens the menu: at the cursor when `atCursor` is set and the
// cursor lies inside the window's rectangle, else at `windowCorner` (the client point
// one sizing frame in from the top left, on screen).
ScreenPoint keyMenuPoint(bool atCursor, ScreenPoint cursor, const ScreenRect& windowRect, ScreenPoint windowCorner);

}  // namespace vistelo
