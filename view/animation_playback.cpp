// Pictures that move, on the main window: the frame due is put into the picture on
// screen from the window's timer, and the view repainted; the window only copies.
// Stepping away stops it at once; the Animate switch stops and starts it.
#include "view/animation_playback.h"

namespace {

// While a transition or the autoscroll brings the picture on, and in the collage and
// the wallpaper mode (which show no single picture playing), the frames wait; the
// clock goes on, and the frame due then is shown.
constexpr UINT kHeldLook = 100;
// A window that cannot be seen is not painted: the frames wait, and are looked at now
// and then.
constexpr UINT kHiddenLook = 250;

}  // namespace

void AnimationPlayback::armTimer(std::uint32_t milliseconds) {
  if (milliseconds == 0) {
    KillTimer(window_, kAnimationTimer);
    return;
  }
  SetTimer(window_, kAnimationTimer, milliseconds, nullptr);
}

void AnimationPlayback::installed(bool newPicture) {
  KillTimer(window_, kAnimationTimer);
  if (onScreen_ == nullptr || onScreen_->animation == nullptr) {
    player.end();
    return;
  }
  const std::uint64_t now = animationNow();
  player.begin(window_, *onScreen_, settings_.animate, !newPicture, now);
  // The frame due goes into the new bitmap before it is first painted.
  std::uint32_t wait = 0;
  player.advance(now, *onScreen_, wait);
  armTimer(wait);
}

void AnimationPlayback::tick() {
  KillTimer(window_, kAnimationTimer);
  if (onScreen_ == nullptr || !player.playing()) return;
  if (effects_.effect.running() || settings_.collage || settings_.layer == 2) {
    armTimer(kHeldLook);
    return;
  }
  if (IsIconic(window_) || !IsWindowVisible(window_)) {
    armTimer(kHiddenLook);
    return;
  }
  const std::uint64_t now = animationNow();
  std::uint32_t wait = 0;
  if (player.advance(now, *onScreen_, wait)) {
    ++framesShown;
    InvalidateRect(window_, nullptr, FALSE);
  }
  armTimer(wait);
  // Played to its end, it shows its last frame as stopped.
  if (wait == 0 && player.stopped(now)) host_.animationStatusChanged();
}

void AnimationPlayback::stopForStep() {
  KillTimer(window_, kAnimationTimer);
  player.end();
}

void AnimationPlayback::animateSwitched() {
  const std::uint64_t now = animationNow();
  if (!settings_.animate) {
    player.pause(now);
    KillTimer(window_, kAnimationTimer);
  } else if (player.active()) {
    player.resume(now);
    tick();
  } else if (onScreen_ != nullptr && onScreen_->facts.frameCount > 1) {
    // Shown still so far: prepared again, with its frames.
    host_.prepareShownAgain();
  }
  host_.animationStatusChanged();
}
