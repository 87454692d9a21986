#include "view/transition_run.h"

#include <cstdlib>

namespace {

// Up to this many copies in a step go to the window one by one; more (a dissolve's
// blocks, a shutter's many blades) go as the one rectangle around them.
constexpr std::size_t kMostSeparateCopies = 64;

// Keeps the effect to its plan's timeline: each frame is due when the pauses before it
// have passed since the start, so the time spent drawing is taken from the pause
// rather than added to it.
class Timeline {
 public:
  Timeline() {
    QueryPerformanceFrequency(&frequency_);
    QueryPerformanceCounter(&start_);
  }
  // Waits, without taking any input (the effect keeps the window's thread until it
  // ends), until `milliseconds` more of the plan have passed.
  void pause(std::uint32_t milliseconds) {
    due_ += milliseconds;
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    const double passed = 1000.0 * static_cast<double>(now.QuadPart - start_.QuadPart) /
                          static_cast<double>(frequency_.QuadPart);
    if (passed + 0.5 < static_cast<double>(due_))
      MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(static_cast<double>(due_) - passed + 0.5), 0);
  }

 private:
  LARGE_INTEGER frequency_ = {};
  LARGE_INTEGER start_ = {};
  std::uint64_t due_ = 0;
};

void showChanged(HDC target, int x, int y, const vistelo::TransitionStep& step, const vistelo::Rect32& changed,
                 HDC frame) {
  if (changed.right <= changed.left || changed.bottom <= changed.top) return;
  if (step.blendAlpha == 0 && step.copies.size() <= kMostSeparateCopies) {
    for (const vistelo::AreaCopy& c : step.copies) BitBlt(target, x + c.x, y + c.y, c.width, c.height, frame, c.x, c.y, SRCCOPY);
    return;
  }
  BitBlt(target, x + changed.left, y + changed.top, changed.right - changed.left, changed.bottom - changed.top, frame,
         changed.left, changed.top, SRCCOPY);
}

}  // namespace

void runTransition(HDC target, int x, int y, int width, int height, const PixelCanvas& source, int effect,
                   const vistelo::TransitionLatencies& latencies, HBRUSH startFrom, PixelCanvas& frame) {
  if (width <= 0 || height <= 0 || !source.ready() || source.width() < width || source.height() < height) return;
  const vistelo::TransitionPlan plan = vistelo::planTransition(effect, {width, height}, latencies, &std::rand);
  if (!plan.steps.empty() && frame.ensure(width, height)) {
    if (startFrom != nullptr) {
      RECT all = {0, 0, width, height};
      FillRect(frame.dc(), &all, startFrom);
      BitBlt(target, x, y, width, height, frame.dc(), 0, 0, SRCCOPY);
    } else {
      BitBlt(frame.dc(), 0, 0, width, height, target, x, y, SRCCOPY);
    }
    GdiFlush();
    const vistelo::PixelTarget from = source.area(width, height);
    const vistelo::PixelTarget onto = frame.area(width, height);
    Timeline timeline;
    for (const vistelo::TransitionStep& step : plan.steps) {
      showChanged(target, x, y, step, vistelo::applyTransitionStep(step, from, onto), frame.dc());
      timeline.pause(step.sleepMilliseconds);
    }
    if (!plan.finalCopy) return;
  }
  BitBlt(target, x, y, width, height, source.dc(), 0, 0, SRCCOPY);
}
