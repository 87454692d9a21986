#pragma once
// The check marks and greyed items of the popup menus, worked out from a record of
// the settings and the running state. The menus are loaded afresh for every opening,
// so the lists only ever add marks; the window layer applies them.

#include <cstdint>
#include <vector>

#include "config/settings.h"
#include "ui/menu_pins.h"

namespace vistelo {

struct MenuFacts {
  Settings settings;
  bool landscapeOnly = false;  // the Landscape filter
  bool portraitOnly = false;   // the Portrait filter
  bool manualZoom = false;
  std::int32_t appliedRotation = 0;      // the rotation in force on the picture shown
  std::vector<int> enabledTransitions;   // transition numbers 0 to 14, in order of choice
  bool hotkeyRegistered = false;         // the show/hide hotkey
  MenuPins pins;
  // The Windows version; 0.0 when it could not be read.
  std::int32_t windowsMajor = 0;
  std::int32_t windowsMinor = 0;
};

struct MenuMarks {
  std::vector<std::int32_t> checkedIds;        // by command
  std::vector<std::int32_t> checkedPositions;  // submenu titles of the whole menu, by position
  std::vector<std::int32_t> grayedIds;         // by command
};

// The marks of the main popup menu. `wholeMenu` is false when a pinned submenu is shown
// alone: the submenu titles are then not part of what is shown.
MenuMarks mainMenuMarks(const MenuFacts& facts, bool wholeMenu);

// The marks of the catalog popup menu, with the catalog's own pins.
MenuMarks catalogMenuMarks(const Settings& settings, const MenuPins& catalogPins);

// The wallpaper styles Fit and Fill exist from Windows 7 (6.1) on.
bool wallpaperFitAndFillAvailable(std::int32_t major, std::int32_t minor);

}  // namespace vistelo
