#pragma once
// Shortcut targets for the exhibit list, read from the shell.
#include <windows.h>

#include <string>

#include "exhibit/exhibit_list.h"

class ShellShortcutResolver : public vistelo::ShortcutResolver {
 public:
  // Reads the target the shortcut records, without repairing a broken one. Each call
  // uses its own link object, so it may run on any thread. False with `target` empty
  // when the file cannot be read as a shortcut to a path.
  bool resolveTarget(const std::wstring& shortcutPath, std::wstring& target) override;
};

// The resolver the exhibit on the window's thread finds entries through.
vistelo::ShortcutResolver& shellShortcuts();

// The target a shortcut records, read without repairing it; empty when unreadable.
// With `data`, also the target's find data as the shortcut records them.
std::wstring shortcutTarget(const std::wstring& path, WIN32_FIND_DATAW* data = nullptr);
