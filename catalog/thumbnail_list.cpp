#include "catalog/thumbnail_list.h"

#include "app/app_info.h"

HWND createThumbnailList(HWND parent, const RECT& place, int cell, HIMAGELIST& imageList) {
  imageList = nullptr;
  HWND list = CreateWindowExW(
      0, WC_LISTVIEWW, L"Catalog",
      WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_OWNERDATA | LVS_ICON | LVS_AUTOARRANGE | LVS_SHAREIMAGELISTS,
      place.left, place.top, place.right - place.left, place.bottom - place.top, parent, nullptr, appInfo.instance,
      nullptr);
  if (list == nullptr) return nullptr;
  imageList = ImageList_Create(cell, cell, ILC_COLOR24, 0, 0);
  if (imageList != nullptr) SendMessageW(list, LVM_SETIMAGELIST, LVSIL_NORMAL, reinterpret_cast<LPARAM>(imageList));
  return list;
}

namespace {

// Runs `change` with the list's drawing held, lays the list out and repaints it once.
template <typename Change>
void arrangedQuietly(HWND list, Change change) {
  SendMessageW(list, WM_SETREDRAW, FALSE, 0);
  change();
  SendMessageW(list, LVM_ARRANGE, LVA_DEFAULT, 0);
  SendMessageW(list, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list, nullptr, TRUE);
}

}  // namespace

void setThumbnailCount(HWND list, std::uint32_t count) {
  arrangedQuietly(list, [list, count] { SendMessageW(list, LVM_SETITEMCOUNT, count, 0); });
}

void placeThumbnailList(HWND list, int width, int height) {
  RECT now = {};
  GetWindowRect(list, &now);
  if (now.right - now.left == width && now.bottom - now.top == height) return;
  arrangedQuietly(list, [list, width, height] { MoveWindow(list, 0, 0, width, height, FALSE); });
}
