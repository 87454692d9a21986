#pragma once
// The files and folders dropped on a window.

#include <windows.h>
#include <shellapi.h>

#include <string>
#include <vector>

#include "exhibit/drop_plan.h"

// Every dropped path that fits a path buffer, in drop order. A longer path is left
// out whole, never cut into a different one. The drop handle stays the caller's.
std::vector<std::wstring> droppedPaths(HDROP drop);

// The dropped paths as a drop's plan takes them: folders, shortcuts with their targets
// read with the shell, files with their times. The drop handle stays the caller's.
std::vector<vistelo::DroppedItem> droppedItems(HDROP drop);
