// Mouse and wheel: a left-button drag scrolls a picture larger than the view, or moves
// the window when the picture fits, and holds the slideshow while the button is down;
// the wheel scrolls during such a drag, otherwise steps through the exhibit or zooms.
#include <windows.h>

#include "app/viewer.h"
#include "view/scrolling.h"
#include "window/window_frame.h"

namespace {

constexpr int kNextCommand = 1051;
constexpr int kPreviousCommand = 1052;
constexpr int kZoomInCommand = 1211;
constexpr int kZoomOutCommand = 1212;


}  // namespace

void Viewer::buttonDown(WPARAM, int, int) {
  if (dragging) return;
  // The picture on screen larger than the view: the drag moves the view over it.
  RECT client;
  GetClientRect(mainWindow, &client);
  if (statusBar != nullptr) client.bottom -= statusBarHeight;
  dragScroll = onScreen != nullptr && (shownPlace.width > client.right || shownPlace.height > client.bottom);
  if (dragScroll) {
    SetCursor(LoadCursorW(nullptr, IDC_HAND));
  } else if (settings.layer == 1) {
    return;
  }
  if (!settings.draggable && !dragScroll) return;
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
  if (dragScroll) {
    // The picture follows the mouse, faster with Shift or Control.
    const int factor = keyHeld(VK_SHIFT) ? 2 : keyHeld(VK_CONTROL) ? 5 : 1;
    scrollTo(scrollX + (dragStart.x - now.x) * factor, scrollY + (dragStart.y - now.y) * factor, true);
    dragStart = now;
    return;
  }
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
  if (dragging && dragScroll) {
    scrollTo(scrollX, scrollY - vistelo::dragWheelPixels(delta, dpi), true);
    return;
  }
  // A fine wheel sends pieces of a notch: a step or a zoom only for a whole one.
  const std::int32_t notches = wheelNotches.add(delta);
  for (std::int32_t n = notches; n != 0; n += n > 0 ? -1 : 1) {
    if (settings.wheelnav) {
      dispatchCommand(n > 0 ? kPreviousCommand : kNextCommand, true);
    } else {
      dispatchCommand(n > 0 ? kZoomInCommand : kZoomOutCommand, true);
    }
  }
}
