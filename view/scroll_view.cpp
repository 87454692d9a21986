// Moving the view over a picture larger than it: the arrow keys, a scrolling drag and the
// wheel during one. Every step is a copy from the picture on screen, never a rescale.
#include <windows.h>

#include "app/viewer.h"
#include "view/scrolling.h"

void Viewer::scrollTo(std::int32_t x, std::int32_t y, bool userAction) {
  // A fitted picture has nothing to scroll.
  if (settings.squeeze && !viewState.manualZoom) {
    viewState.scrollX = viewState.scrollY = 0;
    return;
  }
  const vistelo::Point32 at = vistelo::clampScroll({x, y}, {viewState.overflowX, viewState.overflowY});
  viewState.scrollX = at.x;
  viewState.scrollY = at.y;
  viewState.scrollEstablished = true;
  // Looking around a picture is time spent on it: the slideshow counts anew.
  if (userAction && settings.slide && GetCapture() != mainWindow) restartClock();
  InvalidateRect(mainWindow, nullptr, FALSE);
  UpdateWindow(mainWindow);
}

void Viewer::scrollBy(int dx, int dy) {
  if (settings.collage) return;
  const std::int32_t step =
      vistelo::scrollStep(modifierHeld(VK_SHIFT), modifierHeld(VK_CONTROL), modifierHeld(VK_MENU), place.dpi);
  scrollTo(viewState.scrollX + dx * step, viewState.scrollY + dy * step, true);
}
