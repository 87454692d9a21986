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

// The list view (Wine's at least) keeps each item's place in the grid, and laying the
// list out again costs as much per item whenever the list is on screen, whether or not
// any place changes: most of a second for 10,000 items. So the list is laid out only
// when it must be, and with its drawing held, which makes it cheap before it is shown.

// Gives the list `count` items. Past the `laidOut` items placed so far, the list is
// laid out again (and `laidOut` becomes `count`); up to them, the places stand and
// nothing is laid out.
void setThumbnailCount(HWND list, std::uint32_t count, std::uint32_t& laidOut);
// The list's new size: laid out again.
void placeThumbnailList(HWND list, int width, int height, std::uint32_t& laidOut);
// Unselects every item at once (unselecting them one by one is slow in some list
// views, as selecting all is); the list then has `count` items, no more than it had.
void unselectAllThumbnails(HWND list, std::uint32_t count);
