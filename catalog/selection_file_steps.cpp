#include "catalog/selection_file_steps.h"

#include <windows.h>
#include <shellapi.h>

#include <vector>

#include "config/text_file.h"
#include "exhibit/shell_link.h"
#include "fileops/file_commands.h"
#include "fileops/file_names.h"

bool archiveFile(const std::wstring& source, const std::wstring& folder, const std::wstring& logPath,
                 bool& logFailed) {
  logFailed = false;
  std::wstring destination = vistelo::pathInFolder(folder, source);
  if (!placeUnderFreeName(source, destination, true)) return false;
  // The line is written once the file is in the archive.
  if (!logPath.empty()) logFailed = !appendLogLine(logPath.c_str(), vistelo::archiveLogRecord(source, folder));
  return true;
}

bool recycleFile(const std::wstring& path) {
  // A full path ended by two zeros, in a buffer of our own.
  std::vector<wchar_t> from(path.begin(), path.end());
  from.resize(from.size() + 2, L'\0');
  SHFILEOPSTRUCTW operation = {};
  operation.wFunc = FO_DELETE;
  operation.pFrom = from.data();
  operation.fFlags = FOF_ALLOWUNDO | FOF_NOCONFIRMATION | FOF_NOERRORUI | FOF_SILENT | FOF_WANTNUKEWARNING;
  SHFileOperationW(&operation);
  // Gone is what counts: a declined warning or a failure leaves the file.
  return !nameTakenOnDisk(path);
}

bool shortcutToFile(const std::wstring& folder, const std::wstring& file) {
  if (folder.empty()) return false;
  std::wstring destination = vistelo::pathInFolder(folder, file) + L".lnk";
  if (!vistelo::uniqueName(destination, &nameTakenOnDisk)) return false;
  ShellLink link;
  return SUCCEEDED(link.open()) && link.createAt(file.c_str(), destination.c_str());
}
