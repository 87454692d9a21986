#pragma once
// The files the program keeps beside itself or in the profile, found at start (the
// settings file may name other ones), and the folder Save As opens in.
#include "config/fixed_text.h"

struct ProgramPaths {
  vistelo::PathText programFolder;
  vistelo::PathText settingsPath;
  vistelo::PathText languagePath;
  vistelo::PathText errorLogPath;
  vistelo::PathText wallpaperPath;
  vistelo::PathText archiveLogPath;
  vistelo::PathText helpPath;
  vistelo::PathText saveAsPath;
};
