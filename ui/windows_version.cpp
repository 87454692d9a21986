/*
 * Reads the running Windows version through GetVersionExW on each call, with both numbers set to 0
 * when that call fails.
 */
#include "ui/windows_version.h"

#include <windows.h>

namespace {

OSVERSIONINFOW readVersion() {
  OSVERSIONINFOW info = {};
  info.dwOSVersionInfoSize = sizeof info;
  if (!GetVersionExW(&info)) {
    info.dwMajorVersion = 0;
    info.dwMinorVersion = 0;
  }
  return info;
}

}  // namespace

int windowsMajorVersion() { return static_cast<int>(readVersion().dwMajorVersion); }
int windowsMinorVersion() { return static_cast<int>(readVersion().dwMinorVersion); }
