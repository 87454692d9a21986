#include "view/view_effect.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

// Up to this many copies in a tick go to the window one by one; more (a dissolve's
// blocks, a shutter's many blades, several steps at once) go as the one rectangle
// around them.
constexpr std::size_t kMostSeparateCopies = 64;

// A window timer fires no sooner than 10 ms after it is set; an end nearer than this is
// waited for on the spot, so that the effect ends on time rather than up to a timer's
// period late. The window is held that long at most.
constexpr std::uint64_t kEndWait = 12;

// The most that is allowed for drawing the last frame: it is begun that much before the
// end, so that it is on screen when the pauses have passed.
constexpr std::uint64_t kMostFinishLead = 50;

// What a tick may spend on the steps due before it draws them and lets the window
// answer again (a dissolve's pass is a thousand copies, a crossfade's a blend of all).
constexpr std::uint64_t kTickBudget = 15;

std::uint64_t millisecondsSince(const LARGE_INTEGER& start, const LARGE_INTEGER& frequency) {
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  if (frequency.QuadPart <= 0 || now.QuadPart <= start.QuadPart) return 0;
  return static_cast<std::uint64_t>((now.QuadPart - start.QuadPart) * 1000 / frequency.QuadPart);
}

int widthOf(const RECT& r) { return r.right - r.left; }
int heightOf(const RECT& r) { return r.bottom - r.top; }

}  // namespace

ViewEffect::ViewEffect() { QueryPerformanceFrequency(&frequency_); }

bool ViewEffect::startTransition(HDC target, const RECT& area, const PixelCanvas& source, int effect,
                                 const vistelo::TransitionLatencies& latencies, HBRUSH startFrom) {
  stop();
  // The effect's time runs from when it is asked for: making its plan and its first
  // frame are taken from its pauses.
  QueryPerformanceCounter(&start_);
  const int width = widthOf(area);
  const int height = heightOf(area);
  if (width <= 0 || height <= 0 || !source.ready() || source.width() < width || source.height() < height) return false;
  plan_ = vistelo::planTransition(effect, {width, height}, latencies, &std::rand);
  if (plan_.steps.empty() || !frame_.ensure(width, height)) {
    BitBlt(target, area.left, area.top, width, height, source.dc(), 0, 0, SRCCOPY);
    return false;
  }
  // The copy of the whole area tells what the last frame will take to draw.
  LARGE_INTEGER began;
  QueryPerformanceCounter(&began);
  if (startFrom != nullptr) {
    RECT all = {0, 0, width, height};
    FillRect(frame_.dc(), &all, startFrom);
    BitBlt(target, area.left, area.top, width, height, frame_.dc(), 0, 0, SRCCOPY);
  } else {
    BitBlt(frame_.dc(), 0, 0, width, height, target, area.left, area.top, SRCCOPY);
  }
  GdiFlush();
  finishLead_ = std::min(kMostFinishLead, millisecondsSince(began, frequency_));
  kind_ = Kind::kTransition;
  area_ = area;
  source_ = &source;
  timeline_ = vistelo::timelineOf(plan_);
  drawn_ = 0;
  return !advance(target);
}

bool ViewEffect::startAutoscroll(HDC target, const RECT& area, std::vector<vistelo::Point32> frames, HBITMAP picture,
                                 HDC spare, POINT at, SIZE view, const PixelCanvas& finalView) {
  stop();
  QueryPerformanceCounter(&start_);
  if (frames.empty() || picture == nullptr || !finalView.ready() || widthOf(area) <= 0 || heightOf(area) <= 0) {
    return false;
  }
  kind_ = Kind::kAutoscroll;
  area_ = area;
  frames_ = std::move(frames);
  picture_ = picture;
  spare_ = spare;
  at_ = at;
  view_ = view;
  finalView_ = &finalView;
  timeline_ = vistelo::EffectTimeline(std::vector<std::uint32_t>(frames_.size(), vistelo::kAutoscrollFramePause));
  drawn_ = 0;
  // Around the picture the view is what it will be at the end (the background).
  const int saved = SaveDC(target);
  ExcludeClipRect(target, at_.x, at_.y, at_.x + view_.cx, at_.y + view_.cy);
  BitBlt(target, area_.left, area_.top, widthOf(area_), heightOf(area_), finalView_->dc(), 0, 0, SRCCOPY);
  RestoreDC(target, saved);
  finishLead_ = 0;
  return !advance(target);
}

std::uint64_t ViewEffect::elapsed() const { return millisecondsSince(start_, frequency_); }

std::uint64_t ViewEffect::finishAt() const {
  return timeline_.length() > finishLead_ ? timeline_.length() - finishLead_ : 0;
}

bool ViewEffect::advance(HDC target) {
  if (kind_ == Kind::kNone) return true;
  const std::uint64_t now = elapsed();
  const std::uint64_t end = finishAt();
  if (now + kEndWait >= end) {
    if (now < end) Sleep(static_cast<DWORD>(end - now));
    finish(target);
    return true;
  }
  const vistelo::EffectPosition at = timeline_.positionAt(now);
  if (kind_ == Kind::kTransition) {
    drawTransitionSteps(target, at.stepsDue);
  } else if (at.stepsDue > drawn_) {
    // Only the newest position shows; those passed over between two ticks are skipped.
    drawn_ = at.stepsDue;
    drawAutoscrollFrame(target, drawn_ - 1);
  }
  return false;
}

void ViewEffect::drawTransitionSteps(HDC target, std::size_t upTo) {
  if (upTo <= drawn_) return;
  // The source may have just been drawn by GDI; its pixels are read directly.
  GdiFlush();
  const int width = widthOf(area_);
  const int height = heightOf(area_);
  const vistelo::PixelTarget from = source_->area(width, height);
  const vistelo::PixelTarget onto = frame_.area(width, height);
  std::size_t copies = 0;
  bool blended = false;
  vistelo::Rect32 changed;
  bool any = false;
  // A tick that comes late finds many steps due; it draws what it can within its
  // budget and leaves the rest to the next tick, which comes at once. The effect still
  // ends on time: its last frame is the whole new view, whatever was left undrawn.
  LARGE_INTEGER began;
  QueryPerformanceCounter(&began);
  const std::size_t first = drawn_;
  std::size_t i = drawn_;
  for (; i < upTo && (i == first || millisecondsSince(began, frequency_) < kTickBudget); ++i) {
    const vistelo::TransitionStep& step = plan_.steps[i];
    const vistelo::Rect32 part = vistelo::applyTransitionStep(step, from, onto);
    copies += step.copies.size();
    blended = blended || step.blendAlpha > 0;
    if (part.right <= part.left || part.bottom <= part.top) continue;
    changed = any ? vistelo::Rect32{std::min(changed.left, part.left), std::min(changed.top, part.top),
                                    std::max(changed.right, part.right), std::max(changed.bottom, part.bottom)}
                  : part;
    any = true;
  }
  drawn_ = i;
  if (!any) return;
  if (!blended && copies <= kMostSeparateCopies) {
    for (std::size_t k = first; k < drawn_; ++k)
      for (const vistelo::AreaCopy& c : plan_.steps[k].copies)
        BitBlt(target, area_.left + c.x, area_.top + c.y, c.width, c.height, frame_.dc(), c.x, c.y, SRCCOPY);
    return;
  }
  BitBlt(target, area_.left + changed.left, area_.top + changed.top, changed.right - changed.left,
         changed.bottom - changed.top, frame_.dc(), changed.left, changed.top, SRCCOPY);
}

void ViewEffect::drawAutoscrollFrame(HDC target, std::size_t index) {
  if (index >= frames_.size()) return;
  HGDIOBJ old = SelectObject(spare_, picture_);
  if (old == nullptr) return;
  BitBlt(target, at_.x, at_.y, view_.cx, view_.cy, spare_, frames_[index].x, frames_[index].y, SRCCOPY);
  SelectObject(spare_, old);
}

void ViewEffect::finish(HDC target) {
  if (kind_ == Kind::kNone) return;
  // Every effect ends on exactly its source: the plain view, or the tile.
  const PixelCanvas* last = kind_ == Kind::kTransition ? source_ : finalView_;
  BitBlt(target, area_.left, area_.top, widthOf(area_), heightOf(area_), last->dc(), 0, 0, SRCCOPY);
  end();
}

void ViewEffect::repaint(HDC target) {
  if (kind_ == Kind::kTransition) {
    BitBlt(target, area_.left, area_.top, widthOf(area_), heightOf(area_), frame_.dc(), 0, 0, SRCCOPY);
  } else if (kind_ == Kind::kAutoscroll) {
    const int saved = SaveDC(target);
    ExcludeClipRect(target, at_.x, at_.y, at_.x + view_.cx, at_.y + view_.cy);
    BitBlt(target, area_.left, area_.top, widthOf(area_), heightOf(area_), finalView_->dc(), 0, 0, SRCCOPY);
    RestoreDC(target, saved);
    if (drawn_ > 0) drawAutoscrollFrame(target, drawn_ - 1);
  }
}

void ViewEffect::stop() { end(); }

void ViewEffect::end() {
  kind_ = Kind::kNone;
  plan_ = vistelo::TransitionPlan();
  source_ = nullptr;
  frames_.clear();
  picture_ = nullptr;
  spare_ = nullptr;
  finalView_ = nullptr;
  timeline_ = vistelo::EffectTimeline();
  drawn_ = 0;
}

std::uint32_t ViewEffect::wait() const {
  if (kind_ == Kind::kNone) return 1;
  const std::uint64_t now = elapsed();
  const vistelo::EffectPosition at = timeline_.positionAt(now);
  // Steps left over by a tick out of budget are drawn by the next, at once.
  if (kind_ == Kind::kTransition && drawn_ < at.stepsDue) return 1;
  std::uint64_t wait = at.wait;
  // The last tick comes a little before the end, and waits out the rest.
  const std::uint64_t lastTick = finishAt() > kEndWait / 2 ? finishAt() - kEndWait / 2 : 0;
  wait = std::min(wait, lastTick > now ? lastTick - now : 1);
  return static_cast<std::uint32_t>(std::min<std::uint64_t>(std::max<std::uint64_t>(wait, 1), 0x7FFFFFFF));
}
