#pragma once
// The catalog's list view: owner-data icons, auto-arranged so that the arrow keys step
// through the grid by rows and columns, in cells of the thumbnails' size. Its image list
// stays empty and only sets that size. The list view is made not to own the image list
// (LVS_SHAREIMAGELISTS): whoever made them destroys the list view first and then the
// image list, once.

#include <windows.h>
#include <commctrl.h>

// The list view, a child of `parent`, with an image list of `cell` x `cell` pixels in
// `imageList` (null when none could be made). Null when the list view cannot be made.
HWND createThumbnailList(HWND parent, int cell, HIMAGELIST& imageList);
