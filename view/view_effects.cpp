// The view's animations on the main window: a transition or the autoscroll runs from the
// window's timer, and anything the user does ends it at once on its last frame. The
// slideshow clock counts from when the picture is fully on screen, so it is held while
// an effect runs.
#include <windows.h>

#include "app/main_dialog.h"
#include "app/viewer.h"

void Viewer::effectStarted() {
  effectPicture_ = shownGeneration;
  armEffectTimer();
}

void Viewer::armEffectTimer() {
  // Without its timer an effect would never end: it shows its last frame now instead.
  if (SetTimer(mainWindow, kEffectTimer, viewEffect.wait(), nullptr) == 0) finishEffects();
}

void Viewer::effectTick() {
  KillTimer(mainWindow, kEffectTimer);
  if (!viewEffect.running()) return;
  // The autoscroll copies from the picture on screen; another in its place (shown from a
  // path that did not repaint at once) ends it, and the next paint shows the new view.
  if (viewEffect.kind() == ViewEffect::Kind::kAutoscroll && effectPicture_ != shownGeneration) {
    viewEffect.stop();
    effectEnded();
    InvalidateRect(mainWindow, nullptr, FALSE);
    return;
  }
  HDC dc = GetDC(mainWindow);
  if (dc == nullptr) {
    finishEffects();
    return;
  }
  const bool ended = viewEffect.advance(dc);
  if (ended && settings.layer == 1 && settings.fullscreenname) drawScreenName(dc);
  ReleaseDC(mainWindow, dc);
  if (ended) {
    effectEnded();
  } else {
    armEffectTimer();
  }
}

void Viewer::finishEffects() {
  if (!viewEffect.running()) return;
  HDC dc = GetDC(mainWindow);
  if (dc != nullptr) {
    finishEffectOn(dc);
    if (settings.layer == 1 && settings.fullscreenname) drawScreenName(dc);
    ReleaseDC(mainWindow, dc);
  } else {
    viewEffect.stop();
    effectEnded();
    InvalidateRect(mainWindow, nullptr, FALSE);
  }
}

void Viewer::finishEffectOn(HDC dc) {
  if (!viewEffect.running()) return;
  viewEffect.finish(dc);
  effectEnded();
}

void Viewer::stopEffects() {
  viewEffect.stop();
  KillTimer(mainWindow, kEffectTimer);
  clockHeld_ = false;
}

bool Viewer::holdClockForEffect(std::uint32_t milliseconds) {
  if (!viewEffect.running()) return false;
  clockHeld_ = true;
  clockHeldFor_ = milliseconds;
  return true;
}

void Viewer::effectEnded() {
  KillTimer(mainWindow, kEffectTimer);
  if (!clockHeld_) return;
  clockHeld_ = false;
  SetTimer(mainWindow, kSlideshowTimer, clockHeldFor_, nullptr);
}

void Viewer::dropHeldClock() { clockHeld_ = false; }
