#pragma once
// The shell's own context menu for a set of files, and a shell verb ("cut", "copy",
// "paste") invoked on them by name. The shell does the work; whatever it does to the
// files reaches the exhibit through auto refresh.
#include <windows.h>
#include <shlobj.h>

#include <string>
#include <vector>

// The interface a context menu is shown through. The caller owns the record and
// calls release() (or lets it go out of scope) when the menu has returned.
struct ShellContextMenu {
  IContextMenu* menu = nullptr;
  int version = 0;  // 1 IContextMenu, 2 IContextMenu2, 3 IContextMenu3
  const std::vector<std::wstring>* paths = nullptr;

  ShellContextMenu() = default;
  ShellContextMenu(const ShellContextMenu&) = delete;
  ShellContextMenu& operator=(const ShellContextMenu&) = delete;
  ~ShellContextMenu() { release(); }
  void release();
};

// Shows the shell's menu for `paths` at the screen point (x, y), owned by `owner`, and
// runs what the user chose. Returns the chosen command (1 to 30000), or 0 when none was
// chosen or the shell had no menu for these files.
int showShellMenu(ShellContextMenu& record, const std::vector<std::wstring>& paths, int x, int y, HWND owner);

// Invokes `verb` on `paths` through their context menu; false when the shell has no menu
// for them or refused the verb.
bool invokeShellVerb(const std::vector<std::wstring>& paths, const char* verb);
