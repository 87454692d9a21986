// The Viewer's collage: what it is painted with, and the command that turns it on and
// off (view/collage.h).
#include <windows.h>

#include "app/viewer.h"

void Viewer::toggleCollage() {
  settings.collage = !settings.collage;
  if (settings.collage) {
    if (settings.crop) SetWindowRgn(mainWindow, nullptr, TRUE);
    collage.reset(view.collageParts());
  } else {
    collage.release();
  }
  // The picture on screen is prepared again, for tiles or for the view; it is drawn
  // scaled until then.
  refreshView();
}
