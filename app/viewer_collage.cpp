// The Viewer's collage: what it is painted with, and the command that turns it on and
// off (view/collage.h).
#include <windows.h>

#include "app/viewer.h"
#include "view/background_brush.h"

CollageParts Viewer::collageParts() {
  RECT view;
  GetClientRect(mainWindow, &view);
  view.bottom -= status.height();
  return {onScreen.get(), spareDC,   settings, enabledTransitions, transitionLatencies(), effects, view,
          brushOrBlack(backgroundBrush), viewState.shownPlace, viewState.zoomPercent};
}

void Viewer::toggleCollage() {
  settings.collage = !settings.collage;
  if (settings.collage) {
    if (settings.crop) SetWindowRgn(mainWindow, nullptr, TRUE);
    collage.reset(collageParts());
  } else {
    collage.release();
  }
  // The picture on screen is prepared again, for tiles or for the view; it is drawn
  // scaled until then.
  refreshView();
}
