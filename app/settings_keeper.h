#pragma once
// The settings file as the program keeps it: read at start (and from a settings file
// named on the command line), saved at the end or on request, and moved to another file
// only once the settings are safely there. config/settings_store.h does the file's work.
#include "config/settings_store.h"

class Viewer;

class SettingsKeeper {
 public:
  explicit SettingsKeeper(Viewer& viewer) : viewer_(viewer) {}

  SettingsParts parts();
  void read();
  bool save();
  void saveNow();  // "Save failed" when it fails
  // At the end of the program (or of the logon): saved once, when the user keeps them.
  void saveAtEnd();
  void chooseFile();

  bool desktopFromFile = false;  // the settings file named the desktop folder

 private:
  Viewer& viewer_;
  bool savedAtEnd_ = false;
};
