#include "view/view_effects.h"

void ViewEffects::started() {
  effectPicture_ = host_.pictureGeneration();
  armTimer();
}

void ViewEffects::armTimer() {
  // Without its timer an effect would never end: it shows its last frame now instead.
  if (SetTimer(host_.hostWindow(), kEffectTimer, effect.wait(), nullptr) == 0) finish();
}

void ViewEffects::tick() {
  KillTimer(host_.hostWindow(), kEffectTimer);
  if (!effect.running()) return;
  // The autoscroll copies from the picture on screen; another in its place (shown from a
  // path that did not repaint at once) ends it, and the next paint shows the new view.
  if (effect.kind() == ViewEffect::Kind::kAutoscroll && effectPicture_ != host_.pictureGeneration()) {
    effect.stop();
    ended();
    InvalidateRect(host_.hostWindow(), nullptr, FALSE);
    return;
  }
  HDC dc = GetDC(host_.hostWindow());
  if (dc == nullptr) {
    finish();
    return;
  }
  const bool last = effect.advance(dc);
  if (last) host_.effectFinishedOn(dc);
  ReleaseDC(host_.hostWindow(), dc);
  if (last) {
    ended();
  } else {
    armTimer();
  }
}

void ViewEffects::finish() {
  if (!effect.running()) return;
  HDC dc = GetDC(host_.hostWindow());
  if (dc != nullptr) {
    finishOn(dc);
    host_.effectFinishedOn(dc);
    ReleaseDC(host_.hostWindow(), dc);
  } else {
    effect.stop();
    ended();
    InvalidateRect(host_.hostWindow(), nullptr, FALSE);
  }
}

void ViewEffects::finishOn(HDC dc) {
  if (!effect.running()) return;
  effect.finish(dc);
  ended();
}

void ViewEffects::stop() {
  effect.stop();
  KillTimer(host_.hostWindow(), kEffectTimer);
  clockHeld_ = false;
}

bool ViewEffects::holdClock(std::uint32_t milliseconds) {
  if (!effect.running()) return false;
  clockHeld_ = true;
  clockHeldFor_ = milliseconds;
  return true;
}

void ViewEffects::ended() {
  KillTimer(host_.hostWindow(), kEffectTimer);
  if (!clockHeld_) return;
  clockHeld_ = false;
  host_.armClockTimer(clockHeldFor_);
}

