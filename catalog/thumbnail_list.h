#pragma once
// The catalog's list view: owner-data icons, auto-arranged so that the arrow keys step
// through the grid by rows and columns, in cells of the thumbnails' size. Its image list
// stays empty and only sets that size. The list view is made not to own the image list
// (LVS_SHAREIMAGELISTS): whoever made them destroys the list view first and then the
// image list, once.

#include <windows.h>
#include <commctrl.h>

#include <cstdint>

// The list view, a child of `parent` at `place`, with an image list of `cell` x `cell`
// pixels in `imageList` (null when none could be made). Null when the list view cannot
// be made.
HWND createThumbnailList(HWND parent, const RECT& place, int cell, HIMAGELIST& imageList);

// An auto-arranged list lays every item out again when its items or its size change,
// and some list views (Wine's) ask for each item's old and new place to be repainted
// as they go: most of a second for 10,000 items. These two lay the list out with its
// drawing held, then repaint it once.
void setThumbnailCount(HWND list, std::uint32_t count);
void placeThumbnailList(HWND list, int width, int height);
