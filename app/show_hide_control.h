#pragma once
// Hiding and showing the program by the show/hide hotkey or a click on the tray icon
// (which windows go and come back is window/show_hide.h), the hotkey's choice, and the
// tray icon's menu.
#include <windows.h>

#include "window/hotkey_registration.h"

class Viewer;

class ShowHideControl {
 public:
  explicit ShowHideControl(Viewer& viewer) : viewer_(viewer) {}

  void trayNotify(LPARAM mouseMessage);
  void hotkeyPressed(WPARAM id);
  void toggle();
  void chooseHotkey();  // the hotkey dialog

  vistelo::HotkeyRecord hotkey;

 private:
  Viewer& viewer_;
  bool choosing_ = false;  // the hotkey dialog is open: the hotkey pressed picks it
};
