#pragma once
// The main popup menu (right click, F1, the Menu key, the tray icon): the clock waits
// while it is open, the command chosen runs, and a pinned level opens again by a posted
// message. Its marks come from the program's state (ui/menu_checks.h).
#include "ui/menu_checks.h"

class Viewer;

class MainMenu {
 public:
  explicit MainMenu(Viewer& viewer) : viewer_(viewer) {}

  void show(int x, int y, int submenuPosition);
  void openFromKey();   // the Menu command: at the cursor or the window's corner
  void pin(int pinId);  // a Pin item
  vistelo::MenuFacts facts() const;

 private:
  Viewer& viewer_;
  vistelo::MenuPins pins_;  // the pinned levels, for this run
};
