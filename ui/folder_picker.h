#pragma once
// The shell's folder picker, owned by a window, opening at a folder.

#include <windows.h>

#include <string>

// Shows the picker with `title`, preselecting `start` (made a full path first); true
// with the chosen folder in `chosen` when the user picks one, false when cancelled.
bool pickFolderWithShell(HWND owner, const wchar_t* title, const std::wstring& start, UINT flags,
                         std::wstring& chosen);
