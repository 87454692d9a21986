#include "catalog/thumbnail_list.h"

#include "app/app_info.h"

HWND createThumbnailList(HWND parent, int cell, HIMAGELIST& imageList) {
  imageList = nullptr;
  HWND list = CreateWindowExW(
      0, WC_LISTVIEWW, L"Catalog",
      WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_OWNERDATA | LVS_ICON | LVS_AUTOARRANGE | LVS_SHAREIMAGELISTS, 0, 0, 0,
      0, parent, nullptr, appInfo.instance, nullptr);
  if (list == nullptr) return nullptr;
  imageList = ImageList_Create(cell, cell, ILC_COLOR24, 0, 0);
  if (imageList != nullptr) SendMessageW(list, LVM_SETIMAGELIST, LVSIL_NORMAL, reinterpret_cast<LPARAM>(imageList));
  return list;
}
