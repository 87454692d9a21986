// Mouse and wheel: a left-button drag on a fitting picture moves the window and holds
// the slideshow while the button is down; the wheel steps through the exhibit or zooms.
// Scrolling a picture larger than the view by dragging comes with the scrolling code.
#include <windows.h>

#include "app/viewer.h"

namespace {

constexpr int kNextCommand = 1051;
constexpr int kPreviousCommand = 1052;
constexpr int kZoomInCommand = 1211;
constexpr int kZoomOutCommand = 1212;

}  // namespace

void Viewer::buttonDown(WPARAM, int, int) {
  if (settings.layer == 1 || !settings.draggable || dragging) return;
  suspendClock(false);
  GetCursorPos(&dragStart);
  GetWindowRect(mainWindow, &dragRect);
  dragging = true;
  SetCapture(mainWindow);
}

void Viewer::mouseMove(WPARAM, int, int) {
  if (!dragging || GetCapture() != mainWindow) return;
  POINT now = {};
  GetCursorPos(&now);
  if (now.x == dragStart.x && now.y == dragStart.y) return;
  // Measured from where the button went down, so the window never drifts from the cursor.
  SetWindowPos(mainWindow, nullptr, dragRect.left + now.x - dragStart.x, dragRect.top + now.y - dragStart.y, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Viewer::buttonUp(WPARAM, int, int) {
  // Releasing the capture sends WM_CAPTURECHANGED, which ends the drag.
  if (GetCapture() == mainWindow) ReleaseCapture();
  captureLost();
}

void Viewer::captureLost() {
  // Also when another window took the mouse mid-drag: the slideshow must not stay held.
  if (!dragging) return;
  dragging = false;
  dragScroll = false;
  RECT window;
  GetWindowRect(mainWindow, &window);
  settings.windowRect = {window.left, window.top, window.right, window.bottom};
  resumeClock();
}

void Viewer::wheel(WPARAM, int delta) {
  if (settings.wheelnav) {
    dispatchCommand(delta > 0 ? kPreviousCommand : kNextCommand, true);
  } else if (delta > 0) {
    dispatchCommand(kZoomInCommand, true);
  } else if (delta < 0) {
    dispatchCommand(kZoomOutCommand, true);
  }
}
