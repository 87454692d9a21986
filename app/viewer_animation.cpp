// Pictures that move, on the main window: the frame due is put into the picture on
// screen from the window's timer, and the view repainted; the window only copies.
// Stepping away stops it at once; the Animate switch stops and starts it.
#include <windows.h>

#include "app/main_dialog.h"
#include "app/viewer.h"

namespace {

// While a transition or the autoscroll brings the picture on, and in the collage and
// the wallpaper mode (which show no single picture playing), the frames wait; the
// clock goes on, and the frame due then is shown.
constexpr UINT kHeldLook = 100;
// A window that cannot be seen is not painted: the frames wait, and are looked at now
// and then.
constexpr UINT kHiddenLook = 250;

}  // namespace

bool Viewer::viewPlaysAnimation() const { return settings.animate && !settings.collage && settings.layer != 2; }

void Viewer::armAnimationTimer(std::uint32_t milliseconds) {
  if (milliseconds == 0) {
    KillTimer(mainWindow, kAnimationTimer);
    return;
  }
  SetTimer(mainWindow, kAnimationTimer, milliseconds, nullptr);
}

void Viewer::animationInstalled(bool newPicture) {
  KillTimer(mainWindow, kAnimationTimer);
  if (onScreen == nullptr || onScreen->animation == nullptr) {
    animationPlayer.end();
    return;
  }
  const std::uint64_t now = animationNow();
  animationPlayer.begin(mainWindow, *onScreen, settings.animate, !newPicture, now);
  // The frame due goes into the new bitmap before it is first painted.
  std::uint32_t wait = 0;
  animationPlayer.advance(now, *onScreen, wait);
  armAnimationTimer(wait);
}

void Viewer::animationTick() {
  KillTimer(mainWindow, kAnimationTimer);
  if (onScreen == nullptr || !animationPlayer.playing()) return;
  if (effects.effect.running() || settings.collage || settings.layer == 2) {
    armAnimationTimer(kHeldLook);
    return;
  }
  if (IsIconic(mainWindow) || !IsWindowVisible(mainWindow)) {
    armAnimationTimer(kHiddenLook);
    return;
  }
  const std::uint64_t now = animationNow();
  std::uint32_t wait = 0;
  if (animationPlayer.advance(now, *onScreen, wait)) {
    ++animationFrameShown;
    InvalidateRect(mainWindow, nullptr, FALSE);
  }
  armAnimationTimer(wait);
  // Played to its end, it shows its last frame as stopped.
  if (wait == 0 && animationPlayer.stopped(now)) updateStatus();
}

void Viewer::stopAnimationForStep() {
  KillTimer(mainWindow, kAnimationTimer);
  animationPlayer.end();
}

void Viewer::animateSwitched() {
  const std::uint64_t now = animationNow();
  if (!settings.animate) {
    animationPlayer.pause(now);
    KillTimer(mainWindow, kAnimationTimer);
  } else if (animationPlayer.active()) {
    animationPlayer.resume(now);
    animationTick();
  } else if (onScreen != nullptr && onScreen->facts.frameCount > 1) {
    // Shown still so far: prepared again, with its frames.
    prepareShownAgain();
  }
  updateStatus();
}
