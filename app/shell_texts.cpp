/*
 * Builds the text arguments that CommandRunner hands to ShellExecuteW.
 */
#include "app/shell_texts.h"

#include "exhibit/exhibit_entry.h"

namespace vistelo {

std::wstring quotedPath(const std::wstring& path) { return L"\"" + path + L"\""; }

std::wstring folderForShell(const std::wstring& path) {
  std::wstring folder = folderOf(path);
  // A bare drive such as "C:" gets its backslash back, because "C:" alone names that drive's
  // current folder, not its root.
  if (folder.size() == 2 && folder[1] == L':') folder += L'\\';
  return folder;
}

std::wstring openWithParameter(const std::wstring& path) { return L"shell32.dll,OpenAs_RunDLL " + path; }

}  // namespace vistelo
