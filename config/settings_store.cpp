// Reading "vistelo.ini" at start, saving it at exit, Save Now and Save As.
#include <windows.h>
#include <commdlg.h>

#include "config/settings_store.h"

#include "config/file_io_win.h"
#include "config/string_tables.h"

void readSettingsFile(SettingsParts parts, vistelo::PathText& exhibitRoot) {
  vistelo::Settings& settings = parts.settings;
  vistelo::Bytes bytes;
  if (parts.path.empty() || !readWholeFile(parts.path.c_str(), bytes, vistelo::kSettingsFileLimit)) return;
  vistelo::switchesFromTransitionList(parts.enabledTransitions, settings);
  vistelo::readSettingsText(vistelo::decodeTextFile(bytes), settings);
  if (!settings.folder.empty()) {
    wchar_t full[MAX_PATH];
    const DWORD length = GetFullPathNameW(settings.folder.c_str(), MAX_PATH, full, nullptr);
    if (length > 0 && length < MAX_PATH) exhibitRoot.assign(full);
  }
  parts.enabledTransitions = vistelo::transitionListFromSwitches(settings);
}

bool writeSettingsFile(SettingsParts parts, vistelo::SaveContext context, HWND window) {
  if (parts.path.empty()) return false;
  vistelo::Settings& settings = parts.settings;
  vistelo::switchesFromTransitionList(parts.enabledTransitions, settings);
  if (IsIconic(window) || IsZoomed(window)) {
    WINDOWPLACEMENT placement = {};
    placement.length = sizeof placement;
    if (GetWindowPlacement(window, &placement)) {
      const RECT& r = placement.rcNormalPosition;
      context.minimisedOrMaximised = true;
      context.restoredRect = {r.left, r.top, r.right, r.bottom};
    }
  }
  const vistelo::Settings written = vistelo::prepareSettingsForSave(settings, context);
  return writeFileSafely(parts.path.c_str(), vistelo::encodeUtf16LeWithBom(vistelo::writeSettingsText(written)));
}

bool pickSettingsFile(HWND owner, const vistelo::PathText& currentPath, std::wstring& chosen) {
  wchar_t file[MAX_PATH] = L"";
  wchar_t folder[MAX_PATH] = L"";
  const std::wstring current = currentPath.c_str();
  const std::size_t slash = current.find_last_of(L'\\');
  if (slash != std::wstring::npos) {
    lstrcpynW(folder, current.substr(0, slash).c_str(), MAX_PATH);
    lstrcpynW(file, current.substr(slash + 1).c_str(), MAX_PATH);
  }
  OPENFILENAMEW dialog = {};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  dialog.lpstrFilter = L"INI File (*.ini)\0*.ini\0";
  dialog.lpstrFile = file;
  dialog.nMaxFile = MAX_PATH;
  dialog.lpstrInitialDir = folder;
  dialog.lpstrTitle = vistelo::langTable().messageText(vistelo::kMsgSaveSettingsTitle);
  dialog.lpstrDefExt = L"ini";
  dialog.Flags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY;
  if (!GetSaveFileNameW(&dialog)) return false;
  chosen = file;
  return true;
}
