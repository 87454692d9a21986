#include "catalog/selection_file_steps.h"

#include <windows.h>
#include <shellapi.h>

#include <vector>

#include "exhibit/shell_link.h"
#include "fileops/file_commands.h"
#include "fileops/file_names.h"

bool archiveFile(const std::wstring& source, const std::wstring& folder, const std::wstring& logPath,
                 bool& logFailed) {
  const vistelo::ArchiveOutcome outcome = archiveOnDisk(source, folder, logPath);
  logFailed = outcome.moved == vistelo::PlaceResult::kDone && outcome.logged != vistelo::AppendResult::kWritten;
  return outcome.moved == vistelo::PlaceResult::kDone;
}

namespace {

// One call of the shell's operation for all of `paths`; true when it says all went.
bool recycleAll(const std::vector<std::wstring>& paths) {
  // Full paths, each ended by a zero and the list by another, in a buffer of our own.
  std::vector<wchar_t> from;
  for (const std::wstring& path : paths) {
    from.insert(from.end(), path.begin(), path.end());
    from.push_back(L'\0');
  }
  from.push_back(L'\0');
  SHFILEOPSTRUCTW operation = {};
  operation.wFunc = FO_DELETE;
  operation.pFrom = from.data();
  operation.fFlags = FOF_ALLOWUNDO | FOF_NOCONFIRMATION | FOF_NOERRORUI | FOF_SILENT | FOF_WANTNUKEWARNING;
  return SHFileOperationW(&operation) == 0 && !operation.fAnyOperationsAborted;
}

}  // namespace

std::vector<bool> recycleFiles(const std::vector<std::wstring>& paths) {
  // A file gone already is not handed to the shell, which would make a failure of it
  // (and some shells tell of it in a box, whatever they are asked). Looking is quick
  // for a name that is there.
  std::vector<std::wstring> there;
  for (const std::wstring& path : paths)
    if (nameTakenOnDisk(path)) there.push_back(path);
  if (there.empty() || recycleAll(there)) return std::vector<bool>(paths.size(), true);
  // Something failed, and the shell may have given up on the others for it: each one
  // still there is tried alone. Gone is what counts. (Looking costs, for a name not
  // there, a search of its folder on some file systems: only here.)
  std::vector<bool> gone;
  for (const std::wstring& path : paths) {
    if (nameTakenOnDisk(path) && there.size() > 1) recycleAll({path});
    gone.push_back(!nameTakenOnDisk(path));
  }
  return gone;
}

bool shortcutToFile(const std::wstring& folder, const std::wstring& file) {
  if (folder.empty()) return false;
  std::wstring destination = vistelo::pathInFolder(folder, file) + L".lnk";
  if (!vistelo::uniqueName(destination, &nameTakenOnDisk)) return false;
  ShellLink link;
  return SUCCEEDED(link.open()) && link.createAt(file.c_str(), destination.c_str());
}
