#include "exhibit/dropped_paths.h"

std::vector<std::wstring> droppedPaths(HDROP drop) {
  std::vector<std::wstring> paths;
  const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    // The length comes first: a copy into a full buffer reports only what it copied.
    const UINT length = DragQueryFileW(drop, i, nullptr, 0);
    if (length == 0 || length >= MAX_PATH) continue;
    std::wstring path(length + 1, L'\0');
    if (DragQueryFileW(drop, i, &path[0], length + 1) != length) continue;
    path.resize(length);
    paths.push_back(std::move(path));
  }
  return paths;
}
