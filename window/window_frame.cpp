/*
 * Applies style changes to a window and picks a random spot of the same size inside a work area
 * for a roaming window.
 */
#include "window/window_frame.h"

#include <cstdlib>

#include "view/view_geometry_core.h"

void changeStyle(HWND window, LONG_PTR add, LONG_PTR remove) {
  const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
  SetWindowLongPtrW(window, GWL_STYLE, (style | add) & ~remove);
  // SWP_FRAMECHANGED has the frame measured again for the new styles, and the other flags keep the
  // window's place, size, z-order and activation.
  SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

RECT roamedRect(const RECT& window, const RECT& workArea) {
  const LONG width = window.right - window.left;
  const LONG height = window.bottom - window.top;
  const vistelo::Point32 at = vistelo::roamPosition({width, height}, toRect32(workArea), rand);
  return {at.x, at.y, at.x + width, at.y + height};
}
