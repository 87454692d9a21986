#include "exhibit/dropped_paths.h"

#include "config/file_io_win.h"
#include "exhibit/entry_from_file.h"
#include "exhibit/shell_shortcuts.h"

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

std::vector<vistelo::DroppedItem> droppedItems(HDROP drop) {
  std::vector<vistelo::DroppedItem> items;
  for (std::wstring& path : droppedPaths(drop)) {
    vistelo::DroppedItem item;
    item.path = std::move(path);
    item.isFolder = isFolder(item.path);
    item.isShortcut = !item.isFolder && vistelo::isShortcutPath(item.path);
    if (item.isShortcut) {
      WIN32_FIND_DATAW data = {};
      item.target = shortcutTarget(item.path, &data);
      item.targetIsFolder = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 || isFolder(item.target);
      item.created = {data.ftCreationTime.dwLowDateTime, data.ftCreationTime.dwHighDateTime};
      item.modified = {data.ftLastWriteTime.dwLowDateTime, data.ftLastWriteTime.dwHighDateTime};
      item.accessed = {data.ftLastAccessTime.dwLowDateTime, data.ftLastAccessTime.dwHighDateTime};
    } else if (!item.isFolder) {
      vistelo::ExhibitEntry entry;
      entryFromFile(item.path, entry);
      item.created = entry.created;
      item.modified = entry.modified;
      item.accessed = entry.accessed;
    }
    items.push_back(std::move(item));
  }
  return items;
}
