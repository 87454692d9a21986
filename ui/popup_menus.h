#pragma once
// The main popup menu (menu 1000).
#include <windows.h>

#include "ui/menu_checks.h"

// Shows the main menu at (x, y) over `window`, marked from `facts`: the whole menu, or
// the level its pins hold (`submenuPosition`, when above 0, names the submenu a re-open
// asked for). Returns the command chosen; 0 when the menu was dismissed.
int trackMainMenu(HWND window, const vistelo::MenuFacts& facts, int x, int y, int submenuPosition);
