#pragma once
// The commands on the file shown: shortcuts and copies for the favorites, the desktop
// and the archive, Move To Archive with its log, Recycle, Copy/Move/Rename, Save As;
// and what they need of the file system.

#include <windows.h>
#include <commdlg.h>

#include <string>

#include "fileops/archive_move.h"
#include "fileops/file_command_host.h"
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

// Made for each command from the program's parts; holds nothing of its own.
class FileCommands {
 public:
  FileCommands(FileCommandParts parts, FileCommandHost& host);

  void pickFavoritesOrArchive(bool archive);
  // The favorites or archive folder, asked for when none is set; false when none is.
  bool folderFor(bool archive);
  void sendShortcut(const std::wstring& folder, const std::wstring& file);
  void sendCopy(const std::wstring& folder);
  void recycleCurrent();
  void archiveCurrent();
  void copyOrMoveAs(bool move);
  void saveAsImage();

 private:
  FileCommandHost& host_;
  vistelo::Exhibit& exhibit_;
  vistelo::WalkChanges& walkChanges_;
  vistelo::Settings& settings_;
  const vistelo::PathText& archiveLogPath_;
  vistelo::PathText& saveAsPath_;
};
