/*
 * Rectangle arithmetic for placing the window: which monitor holds or suits it, which one is the
 * projector, pulling it back onto a monitor, centring, clamping into a work area, repairing stored
 * rectangles and coming back from fullscreen. Monitors come as a vector whose order matters, since
 * lookups return an index into it for the first match, or -1. Rectangles are half-open: the right
 * and bottom edges lie outside. Sums and differences are done in 64 bits so extreme coordinates
 * cannot overflow before they are narrowed back to 32 bits.
 */
#include "window/window_placement.h"

#include <algorithm>
#include <limits>

#include "window/dpi_scale.h"

namespace vistelo {
namespace {

// Both at 96 DPI: the smallest width and height Corral allows, and how far an edge may stand over
// the monitor's before it is pulled back.
constexpr std::int32_t kCorralMinimum = 100;
constexpr std::int32_t kCorralSlack = 10;

// Half-open, so x = 1920 belongs to a monitor starting at 1920, not to one ending there.
bool holds(const Rect32& r, Point32 p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

std::int64_t overlap(const Rect32& a, const Rect32& b) {
  // Disjoint or only touching rectangles give a width or height of 0 or less, hence an area of 0.
  const std::int64_t w = std::int64_t{std::min(a.right, b.right)} - std::max(a.left, b.left);
  const std::int64_t h = std::int64_t{std::min(a.bottom, b.bottom)} - std::max(a.top, b.top);
  return w > 0 && h > 0 ? w * h : 0;
}

// How far a point lies outside a rectangle, squared; 0 inside.
std::int64_t distance2(const Rect32& r, Point32 p) {
  // The +1 counts from the last column inside, right - 1: with right = 100, x = 100 is 1 away.
  const std::int64_t dx = p.x < r.left ? std::int64_t{r.left} - p.x : p.x >= r.right ? std::int64_t{p.x} - r.right + 1 : 0;
  const std::int64_t dy = p.y < r.top ? std::int64_t{r.top} - p.y : p.y >= r.bottom ? std::int64_t{p.y} - r.bottom + 1 : 0;
  return dx * dx + dy * dy;
}

}  // namespace

Point32 centreOf(const Rect32& r) {
  // Halves truncate toward zero: left -5, right 0 gives x = -5 + 2 = -3.
  return {static_cast<std::int32_t>(r.left + (std::int64_t{r.right} - r.left) / 2),
          static_cast<std::int32_t>(r.top + (std::int64_t{r.bottom} - r.top) / 2)};
}

int monitorAt(const std::vector<MonitorArea>& monitors, Point32 point) {
  for (std::size_t i = 0; i < monitors.size(); ++i)
    if (holds(monitors[i].monitor, point)) return static_cast<int>(i);
  return -1;
}

int monitorFor(const std::vector<MonitorArea>& monitors, const Rect32& window) {
  const Point32 centre = centreOf(window);
  const int holding = monitorAt(monitors, centre);
  if (holding >= 0) return holding;
  int best = -1;
  std::int64_t mostOverlap = 0;
  std::int64_t least = std::numeric_limits<std::int64_t>::max();
  for (std::size_t i = 0; i < monitors.size(); ++i) {
    const std::int64_t shared = overlap(monitors[i].monitor, window);
    const std::int64_t away = distance2(monitors[i].monitor, centre);
    // Overlap always wins. Distance counts only while no monitor overlaps at all, and on ties the
    // earlier monitor stays.
    if (shared > mostOverlap || (mostOverlap == 0 && shared == 0 && away < least)) {
      best = static_cast<int>(i);
      mostOverlap = shared;
      least = away;
    }
  }
  return best;
}

int projectorMonitor(const std::vector<MonitorArea>& monitors) {
  for (std::size_t i = 0; i < monitors.size(); ++i)
    if (monitors[i].monitor.left != 0 || monitors[i].monitor.top != 0) return static_cast<int>(i);
  return -1;
}

Rect32 corralled(const Rect32& window, const Rect32& monitor, std::uint32_t dpi) {
  const std::int32_t minimum = scaleToDpi(kCorralMinimum, dpi);
  const std::int32_t slack = scaleToDpi(kCorralSlack, dpi);
  // A window smaller than the minimum grows to it, keeping its left and top.
  const std::int32_t w = std::max(minimum, sizeOf(window).width);
  const std::int32_t h = std::max(minimum, sizeOf(window).height);
  std::int32_t left = window.left;
  std::int32_t top = window.top;
  std::int64_t right = std::int64_t{left} + w;
  std::int64_t bottom = std::int64_t{top} + h;
  // Example: monitor bottom 1080, slack 10, top 900 and height 200 give bottom 1100 > 1090, so top
  // becomes 880.
  if (monitor.bottom < top || bottom > std::int64_t{monitor.bottom} + slack) {
    bottom = monitor.bottom;
    top = static_cast<std::int32_t>(bottom - h);
  }
  if (monitor.right < left || right > std::int64_t{monitor.right} + slack) {
    right = monitor.right;
    left = static_cast<std::int32_t>(right - w);
  }
  // The monitor's own left and top: a monitor left of or above the primary one has
  // negative coordinates, and the window belongs on it all the same.
  if (right < monitor.left || left < std::int64_t{monitor.left} - slack) left = monitor.left;
  // Left and top are checked last, so a window larger than the monitor keeps its top-left edge on
  // it: height 1200 on 0..1080 gives top -120, then 0.
  if (bottom < monitor.top || top < std::int64_t{monitor.top} - slack) top = monitor.top;
  return {left, top, static_cast<std::int32_t>(std::int64_t{left} + w), static_cast<std::int32_t>(std::int64_t{top} + h)};
}

Rect32 centred(const Rect32& window, const Rect32& work) {
  const Size32 size = sizeOf(window);
  const Size32 room = sizeOf(work);
  // A window larger than the work area overhangs it equally on both sides.
  const std::int64_t left = work.left + (std::int64_t{room.width} - size.width) / 2;
  const std::int64_t top = work.top + (std::int64_t{room.height} - size.height) / 2;
  return {static_cast<std::int32_t>(left), static_cast<std::int32_t>(top),
          static_cast<std::int32_t>(left + size.width), static_cast<std::int32_t>(top + size.height)};
}

Rect32 keptWithin(const Rect32& window, const Rect32& work) {
  const Size32 room = sizeOf(work);
  // The size is cut to the room and to no less than 0. Then min() keeps the right edge inside and
  // max() the left one: on work 0..1920, left 1800 and width 400 give left 1520.
  const Size32 size{std::max(0, std::min(sizeOf(window).width, room.width)),
                    std::max(0, std::min(sizeOf(window).height, room.height))};
  const std::int64_t left =
      std::max<std::int64_t>(work.left, std::min<std::int64_t>(window.left, std::int64_t{work.right} - size.width));
  const std::int64_t top =
      std::max<std::int64_t>(work.top, std::min<std::int64_t>(window.top, std::int64_t{work.bottom} - size.height));
  return {static_cast<std::int32_t>(left), static_cast<std::int32_t>(top), static_cast<std::int32_t>(left + size.width),
          static_cast<std::int32_t>(top + size.height)};
}

Rect32 usableRect(const Rect32& r, const std::vector<MonitorArea>& monitors, const Rect32& primaryWork,
                  Size32 minimum) {
  const Size32 size = sizeOf(r);
  // An inverted rectangle has a negative width, so it fails any minimum of 0 or more.
  const bool shaped = size.width >= minimum.width && size.height >= minimum.height;
  bool onScreen = false;
  // Only overlap with a work area counts, so a rectangle lying only on the taskbar counts as off
  // screen.
  for (const MonitorArea& m : monitors) onScreen = onScreen || overlap(m.work, r) > 0;
  if (shaped && onScreen) return r;
  const Size32 room = sizeOf(primaryWork);
  // The work area wins over the minimum: with minimum 200x100, a 50x50 rectangle becomes 200x100,
  // centred on the primary work area.
  const Size32 wanted{std::min(std::max(size.width, minimum.width), room.width),
                      std::min(std::max(size.height, minimum.height), room.height)};
  return centred({0, 0, wanted.width, wanted.height}, primaryWork);
}

LeaveFullscreen leaveFullscreen(const WindowedState& saved, bool wrap, bool collage) {
  LeaveFullscreen out;
  out.layout = saved.layout;
  out.rect = saved.windowRect;
  // Rect and layout come back as saved; rewrap holds only with Wrap on and Collage off.
  out.rewrap = wrap && !collage;
  return out;
}

}  // namespace vistelo
