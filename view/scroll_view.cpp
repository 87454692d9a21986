// Moving the view over a picture larger than it: the arrow keys, a scrolling drag and the
// wheel during one. Every step is a copy from the picture on screen, never a rescale.
#include <windows.h>

#include "view/picture_view.h"
#include "view/scrolling.h"

void PictureView::scrollTo(std::int32_t x, std::int32_t y, bool userAction) {
  // A fitted picture has nothing to scroll.
  if (settings.squeeze && !state.manualZoom) {
    state.scrollX = state.scrollY = 0;
    return;
  }
  const vistelo::Point32 at = vistelo::clampScroll({x, y}, {state.overflowX, state.overflowY});
  state.scrollX = at.x;
  state.scrollY = at.y;
  state.scrollEstablished = true;
  // Looking around a picture is time spent on it: the slideshow counts anew.
  if (userAction && settings.slide && GetCapture() != mainWindow) host_.restartClock();
  InvalidateRect(mainWindow, nullptr, FALSE);
  UpdateWindow(mainWindow);
}

void PictureView::scrollBy(int dx, int dy) {
  if (settings.collage) return;
  const std::int32_t step =
      vistelo::scrollStep(host_.modifierHeld(VK_SHIFT), host_.modifierHeld(VK_CONTROL), host_.modifierHeld(VK_MENU), place.dpi);
  scrollTo(state.scrollX + dx * step, state.scrollY + dy * step, true);
}
