#include "app/slide_clock_state.h"

#include <algorithm>
#include <limits>

namespace vistelo {

void SlideClock::restart(SlideClockHost& host) {
  ++restarts_;
  awaitingShow_ = false;
  stopTimer(host);
  const ClockSettings s = host.clockSettings();
  slideRemaining_ = s.timer > 0 ? static_cast<std::uint32_t>(s.timer) : 0;
  if (!s.slide) {
    show(host, ClockShow::kOff);
  } else if (host.entryCount() == 0) {
    show(host, ClockShow::kStopped);
  } else {
    // Hidden or paused for a dialog, the full period waits for the resume.
    if (mayRun(host, s)) arm(host);
    show(host, ClockShow::kCounting);
  }
  host.trimWorkingSet();
}

void SlideClock::suspend(SlideClockHost& host, bool forDialog) {
  stopTimer(host);
  host.trimWorkingSet();
  if (forDialog) ++dialogPauses_;
}

void SlideClock::resume(SlideClockHost& host) {
  // A dialog opened from a command that paused for its own dialog ends first; the
  // outer pause still holds until its own resume.
  if (dialogPauses_ > 0) --dialogPauses_;
  if (mayRun(host, host.clockSettings())) arm(host);
}

void SlideClock::tick(SlideClockHost& host) {
  // A tick already queued when the timer was killed belongs to no countdown.
  if (!armed_) return;
  stopTimer(host);
  if (host.catalogOpen()) return;
  // A list being built again is empty only until the walk's first pictures are in: the
  // show goes on then, rather than stopping for good.
  if (host.entryCount() == 0 && host.scanRunning()) {
    armed_ = host.armTimer(kSlideTick);
    return;
  }
  if (host.entryCount() == 0) {
    slideRemaining_ = 0;
    show(host, ClockShow::kStopped);
    return;
  }
  if (slideRemaining_ >= kSlideTick) {
    slideRemaining_ -= kSlideTick;
    if (slideRemaining_ != 0) {
      arm(host);
      show(host, ClockShow::kCounting);
      return;
    }
  } else {
    slideRemaining_ = 0;
  }
  advance(host, host.clockSettings());
}

void SlideClock::showAbandoned(SlideClockHost& host) {
  if (awaitingShow_) restart(host);
}

void SlideClock::stopForNothingShown(SlideClockHost& host) {
  awaitingShow_ = false;
  if (host.clockSettings().slide) show(host, ClockShow::kStopped);
  suspend(host, false);
}

bool SlideClock::mayRun(const SlideClockHost& host, const ClockSettings& s) const {
  if (dialogPauses_ > 0 || !s.slide) return false;
  // In the wallpaper mode the window is always hidden and the show goes on.
  if (!host.windowVisible() && host.windowMode() != 2) return false;
  return host.entryCount() > 0;
}

void SlideClock::arm(SlideClockHost& host) {
  // The last step of a period is only what is left of it, so a period ends on time.
  armed_ = host.armTimer(std::min(kSlideTick, slideRemaining_));
}

void SlideClock::stopTimer(SlideClockHost& host) {
  host.killTimer();
  armed_ = false;
}

void SlideClock::show(SlideClockHost& host, ClockShow what) {
  shown_ = what;
  shownMs_ = static_cast<std::int32_t>(
      std::min<std::uint32_t>(slideRemaining_, static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max())));
  if (host.hasStatusBar()) host.writeStatus(text());
}

void SlideClock::advance(SlideClockHost& host, const ClockSettings& s) {
  const std::uint32_t count = host.entryCount();
  const std::uint32_t index = host.currentIndex();
  bool wraps = false;
  if (index >= count - 1) {
    if (s.loop == 2) {
      host.endProgram();  // this object may be gone now
      return;
    }
    if (s.loop == 1) {
      show(host, ClockShow::kStopped);
      return;
    }
    wraps = true;
  }
  // A single picture only comes again when the collage piles it up once more.
  if (count == 1 && !s.collage) {
    show(host, ClockShow::kStopped);
    return;
  }
  const bool randomOrder = s.sort == 2;
  std::uint32_t next = wraps ? 0 : index + 1;
  if (wraps && s.loopshuffle && randomOrder && count >= 2 && !host.scanRunning() && !host.sortRunning()) {
    // The new order starts at its first entry, which is what comes on screen.
    host.shuffleExhibit();
    next = 0;
  } else if (randomOrder && host.scanRunning()) {
    // The list is not in its shuffled order until the scan ends.
    next = host.drawIndex(count - 1);
  }
  host.setCurrentIndex(next);
  const std::uint32_t restartsBefore = restarts_;
  host.showCurrentForward();
  // A show that put no picture on screen did not restart the clock: it stays stopped.
  // One still being prepared restarts it when it comes.
  if (restarts_ != restartsBefore || armed_) return;
  if (host.showPending()) {
    awaitingShow_ = true;
  } else if (shown_ != ClockShow::kStopped) {
    show(host, ClockShow::kStopped);
  }
}

}  // namespace vistelo
