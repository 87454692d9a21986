// Following the window's DPI: sizes in screen units are scaled to it, the status bar is
// measured at it, and a move to a monitor of another DPI gives the window the size
// Windows suggests, then the picture is wrapped and prepared again for it.
#include <windows.h>

#include "app/viewer.h"
#include "window/dpi_awareness.h"
#include "window/status_bar_dpi.h"
#include "window/dpi_scale.h"

int Viewer::scaled(int length) const { return vistelo::scaleToDpi(length, dpi); }

void Viewer::fitStatusBarToDpi() {
  if (statusBar == nullptr) return;
  statusBarHeight = ::fitStatusBarToDpi(statusBar, dpi, statusFrameShown, statusFont);
}

void Viewer::dpiChanged(UINT newDpi, const RECT& suggested) {
  dpi = vistelo::usableDpi(newDpi);
  frameWidth = systemMetricForDpi(SM_CXSIZEFRAME, dpi);
  frameHeight = systemMetricForDpi(SM_CYSIZEFRAME, dpi);
  // The file name's font is made again, at the new DPI, when it is next drawn.
  if (screenNameFont != nullptr) DeleteObject(screenNameFont);
  screenNameFont = nullptr;
  fitStatusBarToDpi();
  if (settings.layer == 1) {
    // Fullscreen covers its monitor whatever the DPI.
    refreshView();
    prepareShownAgain();
    return;
  }
  // Not a resize by the user: Wrap stays on.
  applyingDpiChange = true;
  SetWindowPos(mainWindow, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  applyingDpiChange = false;
  RECT window;
  GetWindowRect(mainWindow, &window);
  settings.windowRect = {window.left, window.top, window.right, window.bottom};
  detectMonitor();
  // While the window is being dragged to the other monitor it keeps the suggested size;
  // it wraps the picture again where it is let go.
  if (sizeMoveActive) {
    dpiChangedInMove = true;
    return;
  }
  settleDpi();
}

void Viewer::settleDpi() {
  dpiChangedInMove = false;
  if (settings.layer == 2) return;
  refreshView();
  prepareShownAgain();
}
