/*
 * Reads the path a shortcut records through the shell link, without repairing it, behind the
 * resolver interface and as a plain function.
 */
#include "exhibit/shell_shortcuts.h"

#include "exhibit/shell_link.h"

bool ShellShortcutResolver::resolveTarget(const std::wstring& shortcutPath, std::wstring& target) {
  target.clear();
  // An embedded null would cut the path short at c_str(), so another file would be read.
  if (shortcutPath.empty() || shortcutPath.find(L'\0') != std::wstring::npos) return false;
  ShellLink link;
  if (FAILED(link.open())) return false;
  wchar_t found[MAX_PATH];
  if (FAILED(link.resolve(shortcutPath.c_str(), found, false))) return false;
  target = found;
  return true;
}

vistelo::ShortcutResolver& shellShortcuts() {
  static ShellShortcutResolver resolver;
  return resolver;
}

std::wstring shortcutTarget(const std::wstring& path, WIN32_FIND_DATAW* data) {
  ShellLink link;
  wchar_t target[MAX_PATH] = L"";
  if (FAILED(link.open()) || FAILED(link.resolve(path.c_str(), target, false))) return std::wstring();
  if (data != nullptr) *data = link.targetData;
  return target;
}
