#pragma once
// The parameters of the shell launches: quoted paths, the folder handed to the file
// manager, and the Open With chooser's parameter.

#include <string>

namespace vistelo {

// The path in double quotes.
std::wstring quotedPath(const std::wstring& path);

// The folder holding `path`, as the file manager wants it: a drive root keeps its
// backslash ("C:\"), any other folder has none at the end.
std::wstring folderForShell(const std::wstring& path);

// The parameter that makes rundll32 show the Open With chooser for `path`.
std::wstring openWithParameter(const std::wstring& path);

}  // namespace vistelo
