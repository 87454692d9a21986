// The Viewer's side of the view's animations (view/view_effects.h).
#include <windows.h>

#include "app/main_dialog.h"
#include "app/viewer.h"

void Viewer::effectFinishedOn(HDC dc) {
  if (settings.layer == 1 && settings.fullscreenname) view.drawScreenName(dc);
}

void Viewer::armClockTimer(std::uint32_t milliseconds) { SetTimer(mainWindow, kSlideshowTimer, milliseconds, nullptr); }
