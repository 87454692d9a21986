// Following the window's DPI: sizes in screen units are scaled to it, the status bar is
// measured at it, and a move to a monitor of another DPI gives the window the size
// Windows suggests, then the picture is wrapped and prepared again for it.
#include <windows.h>

#include "app/viewer.h"

void Viewer::dpiChanged(UINT newDpi, const RECT& suggested) {
  place.takeDpi(newDpi);
  view.fitToDpi();
  if (settings.layer == 1) {
    // Fullscreen covers its monitor whatever the DPI.
    refreshView();
    prepareShownAgain();
    return;
  }
  // Not a resize by the user: Wrap stays on.
  place.applyingDpiChange = true;
  SetWindowPos(mainWindow, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  place.applyingDpiChange = false;
  RECT window;
  GetWindowRect(mainWindow, &window);
  settings.windowRect = {window.left, window.top, window.right, window.bottom};
  place.detectMonitor();
  // While the window is being dragged to the other monitor it keeps the suggested size;
  // it wraps the picture again where it is let go.
  if (place.sizeMoveActive) {
    place.dpiChangedInMove = true;
    return;
  }
  settleDpi();
}

void Viewer::settleDpi() {
  place.dpiChangedInMove = false;
  if (settings.layer == 2) return;
  refreshView();
  prepareShownAgain();
}
