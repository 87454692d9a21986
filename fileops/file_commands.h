#pragma once
// What the file commands need of the file system beyond their Viewer operations.

#include <windows.h>
#include <commdlg.h>

#include <string>

#include "fileops/archive_move.h"
#include "fileops/place_file.h"

// Whether a file or folder of that name exists, or cannot be looked at (then it is not
// free to take either).
bool nameTakenOnDisk(const std::wstring& path);

// Copies or moves `source` to `target` on disk without ever cutting a file (see
// copyFileSafely, moveFileSafely); `target` then holds the name used. Free of windows:
// callable from any thread.
vistelo::PlaceResult copyOnDisk(const std::wstring& source, std::wstring& target, vistelo::Placing placing);
vistelo::PlaceResult moveOnDisk(const std::wstring& source, std::wstring& target, vistelo::Placing placing);

// Move To Archive of one file on disk, with its record in the log at `logPath` (empty:
// no record); see archiveFile. Shows nothing and touches no window: callable from any
// thread, the caller reports the outcome.
vistelo::ArchiveOutcome archiveOnDisk(const std::wstring& source, const std::wstring& archiveFolder,
                                      const std::wstring& logPath);

// The room a save dialog gets for the name it returns: more than any path the program
// makes, so that a name past the limit comes back whole and is refused rather than cut.
constexpr DWORD kDialogNameLength = 1024;

// A save dialog's settings owned by `owner`, opening in `folder` with `name` (the
// buffer of kDialogNameLength the chosen path comes back in), asking before it
// replaces a file and taking a shortcut for itself rather than for its target.
OPENFILENAMEW saveDialogFor(HWND owner, const wchar_t* filter, wchar_t* name, const wchar_t* folder);
