#pragma once
// One file of the catalog's operations on a selection, done the way the single-file
// commands do it (they own the routines: Move To Archive with its log record, a
// shortcut under a free name), but with no message box and no window: the worker that
// runs them reports to the window, which tells the user.

#include <string>
#include <vector>

// Moves `source` into `folder` under its own name, or the first free "-NN" one, never
// cutting it; then, when `logPath` is not empty, appends its record to the archive log.
// False when it was not moved; `logFailed` says a moved file's record was not written.
bool archiveFile(const std::wstring& source, const std::wstring& folder, const std::wstring& logPath,
                 bool& logFailed);

// Sends `paths` to the recycle bin in one call of the shell's file operation, asking
// nothing (the catalog asked once for all) but warning before a file would be deleted
// for good instead. For each path, whether it is gone. (One call for a few files: the
// shell's operation costs much more per call than per file.)
std::vector<bool> recycleFiles(const std::vector<std::wstring>& paths);

// Makes a shortcut to `file` in `folder`, named as the file with ".lnk" after it, or the
// first free "-NN" name. False when none could be made.
bool shortcutToFile(const std::wstring& folder, const std::wstring& file);
