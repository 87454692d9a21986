#pragma once
// The paths of files and folders dropped on a window.

#include <windows.h>
#include <shellapi.h>

#include <string>
#include <vector>

// Every dropped path that fits a path buffer, in drop order. A longer path is left
// out whole, never cut into a different one. The drop handle stays the caller's.
std::vector<std::wstring> droppedPaths(HDROP drop);
