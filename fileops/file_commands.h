#pragma once
// What the file commands need of the file system beyond their Viewer operations.

#include <windows.h>
#include <commdlg.h>

#include <string>

// Whether a file or folder of that name exists, or cannot be looked at (then it is not
// free to take either).
bool nameTakenOnDisk(const std::wstring& path);

// Moves or copies `source` to `destination` or, when that name is taken, to the first
// free "-NN" name, which `destination` then holds. The system call itself refuses an
// existing target, so a file that appears between the look and the copy is never
// overwritten. False when every name is taken, a name does not fit, or the system call
// fails for another reason.
bool placeUnderFreeName(const std::wstring& source, std::wstring& destination, bool move);

// A save dialog's settings owned by `owner`, opening in `folder` with `name` (the
// buffer the chosen path comes back in), asking before it replaces a file and taking
// a shortcut for itself rather than for its target.
OPENFILENAMEW saveDialogFor(HWND owner, const wchar_t* filter, wchar_t (&name)[MAX_PATH], const wchar_t* folder);
