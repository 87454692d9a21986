#pragma once
// The settings file on disk: read at start, written at exit, by Save Now and Save As.
#include <windows.h>

#include <string>
#include <vector>

#include "config/fixed_text.h"
#include "config/settings.h"
#include "config/settings_file.h"

// The settings and what is kept with them: the file they come from and the transitions
// enabled, which the file holds as switches.
struct SettingsParts {
  vistelo::PathText& path;
  vistelo::Settings& settings;
  std::vector<int>& enabledTransitions;
};

// Reads the file (nothing when there is none); its exhibit folder, made a full path,
// becomes `exhibitRoot`.
void readSettingsFile(SettingsParts parts, vistelo::PathText& exhibitRoot);
// Writes the settings as the file keeps them; `window`'s restored place stands for the
// window's rectangle while it is minimised or maximised. False when not written.
bool writeSettingsFile(SettingsParts parts, vistelo::SaveContext context, HWND window);
// Save As: asks for a file name, starting from `current`. False when none was chosen.
bool pickSettingsFile(HWND owner, const vistelo::PathText& current, std::wstring& chosen);
