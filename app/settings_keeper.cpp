// The settings file as the program keeps it (app/settings_keeper.h).
#include "app/settings_keeper.h"

#include "app/app_info.h"
#include "app/viewer.h"
#include "config/settings_store.h"
#include "config/string_tables.h"

SettingsParts SettingsKeeper::parts() {
  // Read and save both work on this bundle of path, settings and enabled transitions.
  return {viewer_.paths.settingsPath, viewer_.settings, viewer_.enabledTransitions};
}

void SettingsKeeper::read() { readSettingsFile(parts(), viewer_.exhibit.exhibitRoot); }

bool SettingsKeeper::save() {
  vistelo::SaveContext context;
  context.exhibitRoot = viewer_.exhibit.exhibitRoot.c_str();
  context.fullscreen = viewer_.settings.layer == 1;
  context.windowedLayout = viewer_.place.windowedLayout;
  context.currentIndex = viewer_.exhibit.currentIndex;
  context.desktopFromFile = desktopFromFile;
  return writeSettingsFile(parts(), context, viewer_.mainWindow);
}

void SettingsKeeper::saveNow() {
  if (!save()) showMessage(vistelo::langTable().messageText(vistelo::kMsgSaveFailed), MB_ICONEXCLAMATION);
}

void SettingsKeeper::saveAtEnd() {
  if (viewer_.settings.savesettings && !savedAtEnd_) save();
  // Set even when the settings are not kept, so a second end, the logon's and then the window's,
  // never saves again.
  savedAtEnd_ = true;
}

void SettingsKeeper::chooseFile() {
  std::wstring file;
  // Inside the picker's own loop a close is only requested; leaving the loop carries it out.
  viewer_.enterNestedLoop();
  const bool chosen = pickSettingsFile(viewer_.mainWindow, viewer_.paths.settingsPath, file);
  viewer_.leaveNestedLoop();
  if (!chosen) return;
  // The chosen file takes over only once the settings are safely there.
  const vistelo::PathText previous = viewer_.paths.settingsPath;
  // If assign refuses the name or the save fails, the old path comes back, so later saves reach
  // the file that last held the settings.
  if (!viewer_.paths.settingsPath.assign(file) || !save()) {
    viewer_.paths.settingsPath = previous;
    showMessage(vistelo::langTable().messageText(vistelo::kMsgSaveFailed), MB_ICONEXCLAMATION);
  }
}
