#pragma once
// An animation on the window that runs from the window's clock instead of holding its
// thread: a transition that brings a new view (or a collage tile) onto the screen, or
// the autoscroll that brings a large picture's centre into view. Each tick draws what
// the effect's timeline has made due since the last one; between ticks the window
// answers as usual. Ended early, an effect draws its last frame at once: the plain
// view, exactly as a plain copy gives it.

#include <windows.h>

#include <cstdint>
#include <vector>

#include "view/effect_timeline.h"
#include "view/pixel_canvas.h"
#include "view/transitions.h"

class ViewEffect {
 public:
  enum class Kind { kNone, kTransition, kAutoscroll };

  ViewEffect();
  ViewEffect(const ViewEffect&) = delete;
  ViewEffect& operator=(const ViewEffect&) = delete;

  // Begins bringing the top-left of `source` onto `target` over `area` by `effect` (a
  // plan of copies and pauses). The animation starts from what `target` shows there,
  // or from `startFrom` when it is given (the background colour when Overlap is off).
  // What is due at once is drawn now. False when nothing is left to run: the effect
  // has already ended on the plain view (an effect without pauses, an area too small).
  // `source` must stay as it is, or only change to another view of the same picture,
  // until the effect ends.
  bool startTransition(HDC target, const RECT& area, const PixelCanvas& source, int effect,
                       const vistelo::TransitionLatencies& latencies, HBRUSH startFrom);

  // Begins the autoscroll: each frame copies the `view` sized part of `picture` at the
  // frame's position to `at` on the target; the last frame is `finalView` copied whole
  // over `area`. `spare` is a memory context the picture is selected into for a copy.
  // Both bitmaps must stay until the effect ends.
  bool startAutoscroll(HDC target, const RECT& area, std::vector<vistelo::Point32> frames, HBITMAP picture,
                       HDC spare, POINT at, SIZE view, const PixelCanvas& finalView);

  // Draws on `target` what has come due by now; true when the effect has ended with it.
  bool advance(HDC target);
  // Draws the last frame at once; the effect is over.
  void finish(HDC target);
  // Draws what the effect shows at this moment, for a repaint of the window during it.
  void repaint(HDC target);
  // Ends without drawing anything (the window is going, or what it showed is gone).
  void stop();

  bool running() const { return kind_ != Kind::kNone; }
  Kind kind() const { return kind_; }
  const RECT& area() const { return area_; }
  // Milliseconds until something more is due; at least 1 while running.
  std::uint32_t wait() const;
  // The frame holding a transition's progress; kept between effects.
  void releaseFrame() { frame_.release(); }

 private:
  std::uint64_t elapsed() const;
  // When the last frame is begun: its drawing time before the end.
  std::uint64_t finishAt() const;
  void drawTransitionSteps(HDC target, std::size_t upTo);
  void drawAutoscrollFrame(HDC target, std::size_t index);
  void end();

  Kind kind_ = Kind::kNone;
  RECT area_ = {};
  vistelo::EffectTimeline timeline_;
  std::size_t drawn_ = 0;  // steps (or frames) drawn so far
  LARGE_INTEGER frequency_ = {};
  LARGE_INTEGER start_ = {};
  std::uint64_t finishLead_ = 0;  // milliseconds the last frame takes to draw

  // A transition: its plan, its source, and the frame of what it has shown so far.
  vistelo::TransitionPlan plan_;
  const PixelCanvas* source_ = nullptr;
  PixelCanvas frame_;

  // The autoscroll: its positions, the picture, and where its part of the view goes.
  std::vector<vistelo::Point32> frames_;
  HBITMAP picture_ = nullptr;
  HDC spare_ = nullptr;
  POINT at_ = {};
  SIZE view_ = {};
  const PixelCanvas* finalView_ = nullptr;
};
