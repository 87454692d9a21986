/*
 * Creates and drives the catalog's owner-data list view. Count changes and resizes go through
 * arrangedQuietly, so the costly layout runs with drawing held, and only when the grid grows past
 * what was placed or the window's size changes. laidOut is caller-held state: how many items the
 * last layout placed.
 */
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
  // Initial and grow sizes of 0: the list holds no images and only fixes the cell size.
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

void setThumbnailCount(HWND list, std::uint32_t count, std::uint32_t& laidOut) {
  // For example, with laidOut 500, a count of 300 only sets the count, while 600 lays the list out
  // and makes laidOut 600.
  if (count <= laidOut) {
    SendMessageW(list, LVM_SETITEMCOUNT, count, 0);
    return;
  }
  arrangedQuietly(list, [list, count] { SendMessageW(list, LVM_SETITEMCOUNT, count, 0); });
  laidOut = count;
}

void placeThumbnailList(HWND list, int width, int height, std::uint32_t& laidOut) {
  RECT now = {};
  GetWindowRect(list, &now);
  // Same size: nothing is laid out and laidOut stays as it was.
  if (now.right - now.left == width && now.bottom - now.top == height) return;
  arrangedQuietly(list, [list, width, height] { MoveWindow(list, 0, 0, width, height, FALSE); });
  // A resize places every current item, so laidOut becomes the list's own count.
  laidOut = static_cast<std::uint32_t>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
}

void unselectAllThumbnails(HWND list, std::uint32_t count) {
  // A list that shrinks forgets the selection of the items it loses.
  SendMessageW(list, LVM_SETITEMCOUNT, 0, 0);
  // Going through 0 drops every selection in one step.
  SendMessageW(list, LVM_SETITEMCOUNT, count, 0);
}
