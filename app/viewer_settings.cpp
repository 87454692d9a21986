// The Viewer's settings file: what it is read into and saved from (config/settings_store.h
// does the file's work).
#include "app/app_info.h"
#include "app/viewer.h"
#include "config/settings_store.h"
#include "config/string_tables.h"

SettingsParts Viewer::settingsParts() { return {paths.settingsPath, settings, enabledTransitions}; }

void Viewer::readSettings() { readSettingsFile(settingsParts(), exhibit.exhibitRoot); }

bool Viewer::saveSettings() {
  vistelo::SaveContext context;
  context.exhibitRoot = exhibit.exhibitRoot.c_str();
  context.fullscreen = settings.layer == 1;
  context.windowedLayout = place.windowedLayout;
  context.currentIndex = exhibit.currentIndex;
  context.desktopFromFile = desktopFromFile;
  return writeSettingsFile(settingsParts(), context, mainWindow);
}

void Viewer::saveNow() {
  if (!saveSettings()) showMessage(vistelo::langTable().messageText(vistelo::kMsgSaveFailed), MB_ICONEXCLAMATION);
}

void Viewer::chooseSettingsFile() {
  std::wstring file;
  enterNestedLoop();
  const bool chosen = pickSettingsFile(mainWindow, paths.settingsPath, file);
  leaveNestedLoop();
  if (!chosen) return;
  // The chosen file takes over only once the settings are safely there.
  const PathText previous = paths.settingsPath;
  if (!paths.settingsPath.assign(file) || !saveSettings()) {
    paths.settingsPath = previous;
    showMessage(vistelo::langTable().messageText(vistelo::kMsgSaveFailed), MB_ICONEXCLAMATION);
  }
}
