#include "window/mouse.h"

#include "app/command_ids.h"
#include "window/window_frame.h"

void MouseDrag::buttonDown() {
  if (dragging_) return;
  // The picture on screen larger than the view: the drag moves the view over it.
  dragScroll_ = host_.pictureOverflowsView();
  if (dragScroll_) {
    SetCursor(LoadCursorW(nullptr, IDC_HAND));
  } else if (settings_.layer == 1) {
    return;
  }
  if (!settings_.draggable && !dragScroll_) return;
  host_.suspendClock(false);
  GetCursorPos(&dragStart_);
  GetWindowRect(host_.hostWindow(), &dragRect_);
  dragging_ = true;
  SetCapture(host_.hostWindow());
}

void MouseDrag::mouseMove() {
  if (!dragging_ || GetCapture() != host_.hostWindow()) return;
  POINT now = {};
  GetCursorPos(&now);
  if (now.x == dragStart_.x && now.y == dragStart_.y) return;
  if (dragScroll_) {
    // The picture follows the mouse, faster with Shift or Control.
    const int factor = keyHeld(VK_SHIFT) ? 2 : keyHeld(VK_CONTROL) ? 5 : 1;
    host_.scrollViewBy((dragStart_.x - now.x) * factor, (dragStart_.y - now.y) * factor);
    dragStart_ = now;
    return;
  }
  // Measured from where the button went down, so the window never drifts from the cursor.
  SetWindowPos(host_.hostWindow(), nullptr, dragRect_.left + now.x - dragStart_.x,
               dragRect_.top + now.y - dragStart_.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void MouseDrag::buttonUp() {
  // Releasing the capture sends WM_CAPTURECHANGED, which ends the drag.
  if (GetCapture() == host_.hostWindow()) ReleaseCapture();
  captureLost();
}

void MouseDrag::captureLost() {
  // Also when another window took the mouse mid-drag: the slideshow must not stay held.
  if (!dragging_) return;
  dragging_ = false;
  dragScroll_ = false;
  RECT window;
  GetWindowRect(host_.hostWindow(), &window);
  settings_.windowRect = {window.left, window.top, window.right, window.bottom};
  host_.resumeClock();
}

void MouseDrag::wheel(int delta) {
  if (dragging_ && dragScroll_) {
    host_.scrollViewBy(0, -vistelo::dragWheelPixels(delta, host_.viewDpi()));
    return;
  }
  // A fine wheel sends pieces of a notch: a step or a zoom only for a whole one.
  const std::int32_t notches = wheelNotches_.add(delta);
  for (std::int32_t n = notches; n != 0; n += n > 0 ? -1 : 1) {
    if (settings_.wheelnav) {
      host_.dispatchCommand(n > 0 ? vistelo::kCmdPrevious : vistelo::kCmdNext, true);
    } else {
      host_.dispatchCommand(n > 0 ? vistelo::kCmdZoomIn : vistelo::kCmdZoomOut, true);
    }
  }
}
