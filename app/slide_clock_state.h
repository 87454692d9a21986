#pragma once
// The slideshow clock: a one-shot timer re-armed once a second that counts down the
// `timer` setting, writes the seconds left into the status bar and, at zero, moves to
// the next entry or handles the end of the exhibit.
//
// The clock owns only its countdown; everything it reads or changes of the program
// goes through a SlideClockHost, which the Windows side implements over the main
// window and the test side over plain fields.

#include <cstdint>

#include "view/view_texts.h"

namespace vistelo {

// The settings the clock reads, taken afresh for every operation.
struct ClockSettings {
  bool slide = false;
  std::int32_t timer = 5000;  // milliseconds each picture stays; below 0 acts as 0
  std::int32_t loop = 0;      // at the last entry: 0 start again, 1 stop, 2 end the program
  bool loopshuffle = false;   // reshuffle when the show starts again (with sort 2)
  std::int32_t sort = 0;      // 2 = random order
  bool collage = false;
};

class SlideClockHost {
 public:
  virtual ~SlideClockHost() = default;

  // The one-shot timer. Arming replaces a timer already armed; false when it fails.
  virtual bool armTimer(std::uint32_t milliseconds) = 0;
  virtual void killTimer() = 0;

  virtual bool hasStatusBar() const = 0;
  // Replaces the clock's part of the status bar.
  virtual void writeStatus(const ShortText& text) = 0;

  virtual ClockSettings clockSettings() const = 0;
  virtual std::uint32_t entryCount() const = 0;
  virtual std::uint32_t currentIndex() const = 0;
  virtual void setCurrentIndex(std::uint32_t index) = 0;
  virtual bool windowVisible() const = 0;
  virtual std::int32_t windowMode() const = 0;  // 0 windowed, 1 fullscreen, 2 wallpaper (hidden)
  virtual bool catalogOpen() const = 0;
  virtual bool scanRunning() const = 0;
  virtual bool sortRunning() const = 0;

  virtual void shuffleExhibit() = 0;
  // A uniformly drawn index in [0, highest].
  virtual std::uint32_t drawIndex(std::uint32_t highest) = 0;
  // Shows the current entry, stepping forward past what does not load. A picture shown
  // while `slide` is on restarts the clock.
  virtual void showCurrentForward() = 0;
  // Whether the picture asked for is still being prepared: it restarts the clock when
  // it comes on screen.
  virtual bool showPending() const = 0;
  // Ends the program. The clock and its host may be gone when this returns.
  virtual void endProgram() = 0;
  virtual void trimWorkingSet() = 0;
};

class SlideClock {
 public:
  static constexpr std::uint32_t kSlideTick = 1000;  // milliseconds between two status updates

  // Starts the countdown from the full `timer`; with `slide` off it only stops it.
  void restart(SlideClockHost& host);
  // Stops the countdown, keeping the time left. A pause for a dialog holds until the
  // matching resume; such pauses nest.
  void suspend(SlideClockHost& host, bool forDialog);
  // Ends one dialog pause (if any) and, when no pause holds any more, counts on from
  // where the countdown stopped.
  void resume(SlideClockHost& host);
  // The timer has fired.
  void tick(SlideClockHost& host);
  // Nothing of the exhibit could be shown: the clock stops with "...".
  void stopForNothingShown(SlideClockHost& host);
  // The picture the clock moved to is no longer awaited (the list was rebuilt, the wait
  // given up) and will not restart it: when the clock waits for it, it counts a full
  // period again instead of waiting for ever.
  void showAbandoned(SlideClockHost& host);

  std::uint32_t slideRemaining() const { return slideRemaining_; }
  bool armed() const { return armed_; }
  // Set while a dialog pause holds; the main popup menu does not open meanwhile.
  bool modalPause() const { return dialogPauses_ > 0; }
  // What the clock last put into the status bar (or would have, without one).
  ShortText text() const { return countdownText(shown_, shownMs_); }

 private:
  bool mayRun(const SlideClockHost& host, const ClockSettings& s) const;
  void arm(SlideClockHost& host);
  void stopTimer(SlideClockHost& host);
  void show(SlideClockHost& host, ClockShow what);
  void advance(SlideClockHost& host, const ClockSettings& s);

  std::uint32_t slideRemaining_ = 0;
  int dialogPauses_ = 0;
  bool armed_ = false;
  std::uint32_t restarts_ = 0;  // tells an advance whether its show restarted the clock
  bool awaitingShow_ = false;   // an advance waits for its picture to restart the clock
  ClockShow shown_ = ClockShow::kOff;
  std::int32_t shownMs_ = 0;
};

}  // namespace vistelo
