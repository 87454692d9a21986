/*
 * Turns an effect number into a plan of steps, then carries out one step on 32-bit pixel frames.
 * Each effect function feeds a PlanBuilder with copies, strips or a blend, and calls pause to
 * close each step; finish closes any step left open and records whether the whole view is copied
 * at the end. planTransition picks the function from the effect's place in the enum, then
 * boundPauses scales the pauses down to the overall limit. applyTransitionStep carries out one
 * step and returns the bounds that the caller copies to the window.
 */
#include "view/transitions.h"

#include <algorithm>
#include <cstring>

namespace vistelo {

namespace {

// Collects the copies of the step being built and closes a step at every pause. Every
// copy is cut to the area, on the side it is read from and the side it is drawn to.
class PlanBuilder {
 public:
  explicit PlanBuilder(Size32 area) : area_(area) {}

  void copy(std::int64_t sourceX, std::int64_t sourceY, std::int64_t width, std::int64_t height, std::int64_t x,
            std::int64_t y) {
    // A copy that clips to nothing on either axis is dropped and never reaches the step.
    if (!clipAxis(sourceX, x, width, area_.width) || !clipAxis(sourceY, y, height, area_.height)) return;
    current_.copies.push_back({static_cast<std::int32_t>(sourceX), static_cast<std::int32_t>(sourceY),
                               static_cast<std::int32_t>(width), static_cast<std::int32_t>(height),
                               static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)});
  }
  // The 1-pixel-wide strip of the whole height at column c (rows likewise).
  void column(std::int64_t c) { copy(c, 0, 1, area_.height, c, 0); }
  void row(std::int64_t r) { copy(0, r, area_.width, 1, 0, r); }
  void blend(std::int32_t alpha) { current_.blendAlpha = alpha; }

  // Ends the step with a pause; a step whose copies all fell outside still pauses.
  void pause(std::int64_t milliseconds) {
    current_.sleepMilliseconds = static_cast<std::uint32_t>(std::max<std::int64_t>(0, milliseconds));
    // The step is stored even with no copies, so its pause still counts on the timeline.
    plan_.steps.push_back(std::move(current_));
    current_ = TransitionStep();
  }

  TransitionPlan finish(bool finalCopy) {
    // A step that holds copies but never paused is closed with a 0 ms pause; a step with no copies
    // is discarded.
    if (!current_.copies.empty()) pause(0);
    plan_.finalCopy = finalCopy;
    return std::move(plan_);
  }

 private:
  // Cuts [from, from + length) and [to, to + length) to [0, limit) together.
  static bool clipAxis(std::int64_t& from, std::int64_t& to, std::int64_t& length, std::int64_t limit) {
    // Both ends move by the same skip, so source and target stay aligned. Example: from -3, to 0,
    // length 10, limit 8 gives skip 3, from 0, to 3 and length min(7, 8, 5) = 5.
    const std::int64_t skip = std::max<std::int64_t>({0, -from, -to});
    from += skip;
    to += skip;
    length = std::min({length - skip, limit - from, limit - to});
    return length > 0;
  }

  Size32 area_;
  TransitionStep current_;
  TransitionPlan plan_;
};

bool oddPass(std::int64_t pass) { return pass % 2 != 0; }

TransitionPlan shutters(std::int32_t effect, Size32 area, std::int32_t latency, RandomSource random) {
  PlanBuilder b(area);
  const bool acrossWidth = effect == kShuttersRight || effect == kShuttersLeft;
  const std::int64_t side = acrossWidth ? area.width : area.height;
  // m (2 to 81) spaces the blades; n is the number of passes, and each pass draws every n-th
  // strip. Example: side 800 and m 10 give n 85, and latency 500 gives a sleep of 500 / 85 + 1 = 6
  // ms.
  const std::int64_t m = random() % 80 + 2;
  const std::int64_t n = side / m + 5;
  const std::int64_t sleep = static_cast<std::uint32_t>(latency) / n + m / 10;
  auto strip = [&](std::int64_t at) { acrossWidth ? b.column(at) : b.row(at); };
  // With narrow blades the pause comes after every other pass only.
  auto endPass = [&](std::int64_t pass) {
    if (!oddPass(pass) || m > 10) b.pause(sleep);
  };
  if (effect == kShuttersRight || effect == kShuttersDown) {
    // Pass i draws strips i, i + n, ..., i + k·n, and the last of these reaches the side. Across
    // all n passes every strip is drawn, so no final copy is needed.
    const std::int64_t k = side / n;
    for (std::int64_t i = 0; i < n; ++i) {
      for (std::int64_t j = 0; j <= k; ++j) strip(i + j * n);
      endPass(i);
    }
  } else {
    // Each pass covers one residue c modulo n. It runs from q·n + c, which lies past the side,
    // down to c - n, which is at or below 0; the clip drops every strip outside the area.
    const std::int64_t q = side / n + n;
    for (std::int64_t c = n; c >= 1; --c) {
      for (std::int64_t t = 0; t <= q + 1; ++t) strip(q * n + c - t * n);
      endPass(c);
    }
  }
  return b.finish(false);
}

TransitionPlan wipe(std::int32_t effect, Size32 area, std::int32_t latency, RandomSource random) {
  PlanBuilder b(area);
  const std::int64_t w = area.width;
  const std::int64_t h = area.height;
  // A pause follows strip t = 0, g, 2g, ... in each loop, and t starts again at 0 in the second
  // loop. Example: w 800 with random() % 5 = 2 gives g = 7.
  const std::int64_t g = w / 200 + random() % 5 + 1;
  const std::int64_t sleep = static_cast<std::int64_t>(latency) + 1;
  auto afterStep = [&](std::int64_t t) {
    if (t % g == 0) b.pause(sleep);
  };
  switch (effect) {
    case kWipeRightLeft:
      // For w 5 the columns go 0, 2, 4, then 5, 3, 1; column 5 lies outside the area and is
      // clipped away.
      for (std::int64_t t = 0; t <= (w - 1) / 2; ++t) b.column(2 * t), afterStep(t);
      for (std::int64_t t = 0; 2 * ((w - 1) / 2) + 1 - 2 * t > 0; ++t)
        b.column(2 * ((w - 1) / 2) + 1 - 2 * t), afterStep(t);
      break;
    case kWipeLeftRight: {
      // For w 4 the columns go 4, 2, 0, then -1, 1, 3; columns 4 and -1 fall outside and are
      // dropped.
      for (std::int64_t t = 0; w - 2 * t >= 0; ++t) b.column(w - 2 * t), afterStep(t);
      const std::int64_t e = w % 2 != 0 ? -1 : -2;
      for (std::int64_t t = 0; e + 1 + 2 * t < w; ++t) b.column(e + 1 + 2 * t), afterStep(t);
      break;
    }
    case kWipeDownUp:
      for (std::int64_t t = 0; t <= (h - 1) / 2; ++t) b.row(2 * t), afterStep(t);
      for (std::int64_t t = 0; 2 * ((h - 1) / 2) + 3 - 2 * t > 0; ++t)
        b.row(2 * ((h - 1) / 2) + 3 - 2 * t), afterStep(t);
      break;
    default: {
      for (std::int64_t t = 0; h - 2 * t >= 0; ++t) b.row(h - 2 * t), afterStep(t);
      const std::int64_t e = h % 2 != 0 ? -1 : -2;
      // For h 5 the rows go 5, 3, 1, then -2, 0, 2, 4.
      for (std::int64_t t = 0; t <= (h - e) / 2; ++t) b.row(e - 1 + 2 * t), afterStep(t);
      break;
    }
  }
  return b.finish(false);
}

TransitionPlan slide(std::int32_t effect, Size32 area, std::int32_t latency, RandomSource random) {
  PlanBuilder b(area);
  const std::int64_t w = area.width;
  const std::int64_t h = area.height;
  const std::int64_t sleep = static_cast<std::int64_t>(latency) + random() % 10 + 1;
  if (effect == kHorizontalSlide) {
    // The top half comes in from the left, the bottom half from the right.
    const std::int64_t step = w / 50 + 1;
    const std::int64_t hh = h / 2;
    // An area under 2 pixels high has no half to slide, so the plan is the final copy alone.
    if (hh <= 0) return b.finish(true);
    for (std::int64_t s = 0; s < w; s += step) {
      // At offset s, the right s columns of the new top half sit at the left edge, and the bottom
      // half's left s columns sit at the right edge. At s 0 both copies are empty and the step is
      // only a pause. s stays below w, so the final copy lands the last columns and any odd last
      // row.
      b.copy(w - s, 0, s, hh, 0, 0);
      b.copy(0, hh, s, hh, w - s, hh);
      b.pause(sleep);
    }
  } else {
    // The left half comes down from the top, the right half up from the bottom.
    const std::int64_t step = h / 50 + 1;
    const std::int64_t hw = w / 2;
    if (hw <= 0) return b.finish(true);
    for (std::int64_t s = 0; s < h; s += step) {
      b.copy(0, h - s, hw, s, 0, 0);
      b.copy(hw, 0, hw, s, hw, h - s);
      b.pause(sleep);
    }
  }
  return b.finish(true);
}

TransitionPlan quadrantSlide(Size32 area, std::int32_t latency, RandomSource random) {
  PlanBuilder b(area);
  const std::int64_t w = area.width;
  const std::int64_t h = area.height;
  const std::int64_t sleep = static_cast<std::int64_t>(latency) + random() % 20 + 1;
  const std::int64_t hw = w / 2;
  const std::int64_t hh = h / 2;
  if (hw <= 0 || hh <= 0) return b.finish(true);
  // One k per pause moves all four slides; the loop stops once the sideways slides reach half the
  // width.
  const std::int64_t sx = w / 80 + 1;
  const std::int64_t sy = h / 80 + 1;
  for (std::int64_t k = 0; k * sx < hw; ++k) {
    const std::int64_t s = k * sx;
    const std::int64_t t = k * sy;
    b.copy(0, hh - t, hw, t, 0, 0);        // top left, down from the top
    b.copy(hw, 0, s, hh, w - s, 0);        // top right, in from the right
    b.copy(hw, hh, hw, t, hw, h - t);      // bottom right, up from the bottom
    b.copy(hw - s, hh, s, hh, 0, hh);      // bottom left, in from the left
    b.pause(sleep);
  }
  return b.finish(true);
}

TransitionPlan quadrantWipe(std::int32_t effect, Size32 area, std::int32_t latency, RandomSource random) {
  PlanBuilder b(area);
  const std::int64_t w = area.width;
  const std::int64_t h = area.height;
  const std::int64_t sleep = static_cast<std::int64_t>(latency) + random() % 36 + 1;
  const std::int64_t hw = w / 2;
  const std::int64_t hh = h / 2;
  if (hw <= 0 || hh <= 0) return b.finish(true);
  // dy and dx are 0 on small areas, but the loops advance by dy + 1 or dx + 1, so they still end.
  const std::int64_t dy = h / 20;
  const std::int64_t dx = w / 20;
  if (effect == kQuadrantWipe) {
    // Bands grow from the centre lines outward, clockwise, each staying in place.
    for (std::int64_t u = 0; u < hh + dy; u += dy + 1) b.copy(0, hh - u, hw, u, 0, hh - u), b.pause(sleep);
    for (std::int64_t u = 0; u < hw + dx; u += dx + 1) b.copy(hw, 0, u, hh, hw, 0), b.pause(sleep);
    // The +1 reaches the extra column or row of an odd size; for an even size the clip removes it.
    for (std::int64_t u = 2; u - 2 < hh + dy; u += dy + 1) b.copy(hw, hh, hw + 1, u, hw, hh), b.pause(sleep);
    for (std::int64_t u = 0; u < hw + dx; u += dx + 1) b.copy(hw - u, hh, u, hh + 1, hw - u, hh), b.pause(sleep);
    return b.finish(true);
  }
  // Quadrant Peel: each quadrant is uncovered from its outer edge toward the centre.
  for (std::int64_t u = 0; u < hh; u += dy + 1) b.copy(0, 0, hw, u, 0, 0), b.pause(sleep);
  b.copy(0, 0, hw, hh, 0, 0);
  for (std::int64_t u = 0; u < hw + dx; u += dx + 1) b.copy(w - u, 0, u, hh, w - u, 0), b.pause(sleep);
  if (hh + dy > 0) {
    // v climbs from the bottom edge in steps of dy + 1, and height v + 2 is clipped to h - v, so
    // each band runs from v to the bottom. With h 100 and dy 5 there are 10 steps, v going from
    // 100 (an empty step) to 46; rows above the centre are copied again, harmlessly, because every
    // copy here lands where it is read.
    const std::int64_t steps = (hh + dy + dy) / (dy + 1);
    for (std::int64_t i = 0; i < steps; ++i) {
      const std::int64_t v = h - i * (dy + 1);
      b.copy(hw, v, hw + 1, v + 2, hw, v);
      b.pause(sleep);
    }
  }
  for (std::int64_t u = 0; u < hw + dx; u += dx + 1) b.copy(0, hh, u, hh + 1, 0, hh), b.pause(sleep);
  return b.finish(true);
}

TransitionPlan dissolve(Size32 area, std::int32_t latency, RandomSource random) {
  PlanBuilder b(area);
  const std::int64_t w = area.width;
  const std::int64_t h = area.height;
  // Example: w 800, h 600 and l 5 give blocks of 11 x 10 and 64 passes.
  const std::int64_t l = (random() % w) / 100 + 2;
  const std::int64_t blockWidth = w / 120 + l;
  const std::int64_t blockHeight = h / 120 + l;
  const std::int64_t passes = 20 / l + 60;
  for (std::int64_t pass = 0; pass < passes; ++pass) {
    // Each pass places h blocks at random, so a step holds h copies; the blocks leave gaps, which
    // the final copy fills.
    for (std::int64_t i = 0; i < h; ++i) {
      const std::int64_t x = random() % w;
      const std::int64_t y = random() % h;
      b.copy(x, y, blockWidth, blockHeight, x, y);
    }
    b.pause(static_cast<std::int64_t>(latency) + 1);
  }
  return b.finish(true);
}

TransitionPlan crossfade(Size32 area, std::int32_t latency, RandomSource random) {
  PlanBuilder b(area);
  const std::int64_t sleep = static_cast<std::int64_t>(latency) + random() % 20 + 1;
  // Each blend goes over the last one's result, so the old view fades away gradually.
  for (std::int32_t alpha = 2; alpha <= 51; ++alpha) b.blend(alpha), b.pause(sleep);
  return b.finish(true);
}

// Shortens every pause in proportion, so that together they stay within the bound.
void boundPauses(TransitionPlan& plan) {
  // Example: pauses that total 8000 ms are each halved, rounding down, so 6 ms becomes 3 ms and
  // the sum stays within 4000.
  const std::uint64_t total = plan.sleepTotal();
  if (total <= kMostTransitionMilliseconds) return;
  for (TransitionStep& step : plan.steps)
    step.sleepMilliseconds = static_cast<std::uint32_t>(step.sleepMilliseconds * kMostTransitionMilliseconds / total);
}

std::uint32_t* pixelAt(const PixelTarget& frame, std::int32_t x, std::int32_t y) {
  // stride counts pixels, not bytes, because it is added to a uint32 pointer.
  return frame.rows + static_cast<std::ptrdiff_t>(y) * frame.stride + x;
}

// over x alpha + under x (255 - alpha), rounded / 255, for all four bytes: two at a time,
// each in 16 bits of its own (the classic (t + (t >> 8)) >> 8 for a rounded / 255).
std::uint32_t blendChannels(std::uint32_t over, std::uint32_t under, std::uint32_t alpha) {
  const std::uint32_t rest = 255u - alpha;
  // Channels 0 and 2 each take a 16-bit lane. 255 × 255 + 128 fits in a lane, so no lane carries
  // into the next; the 0x80 per lane does the rounding.
  std::uint32_t low = (over & 0x00FF00FFu) * alpha + (under & 0x00FF00FFu) * rest + 0x00800080u;
  // Example: over 255, under 0 and alpha 255 give t = 65153; t + (t >> 8) = 65407, and >> 8 gives
  // 255.
  low = ((low + ((low >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
  std::uint32_t high = ((over >> 8) & 0x00FF00FFu) * alpha + ((under >> 8) & 0x00FF00FFu) * rest + 0x00800080u;
  // Masking with 0xFF00FF00 keeps the quotients at bits 8 and 24, where channels 1 and 3 belong,
  // so no final shift is needed.
  high = (high + ((high >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
  return low | high;
}

}  // namespace

std::uint64_t TransitionPlan::sleepTotal() const {
  std::uint64_t total = 0;
  for (const TransitionStep& step : steps) total += step.sleepMilliseconds;
  return total;
}

TransitionPlan planTransition(std::int32_t effect, Size32 area, const TransitionLatencies& latencies,
                              RandomSource random) {
  TransitionPlan plan;
  // An invalid effect or an empty area gives no steps with finalCopy true, so the caller only
  // copies the new view.
  if (area.width <= 0 || area.height <= 0 || effect < kShuttersRight || effect > kCrossfade) return plan;
  // Each test takes the effects up to the named one that earlier tests left, so the chain depends
  // on the enum's order.
  if (effect <= kShuttersUp) {
    plan = shutters(effect, area, latencies.shutter, random);
  } else if (effect <= kWipeUpDown) {
    plan = wipe(effect, area, latencies.wipe, random);
  } else if (effect <= kVerticalSlide) {
    plan = slide(effect, area, latencies.slide, random);
  } else if (effect == kQuadrantSlide) {
    plan = quadrantSlide(area, latencies.quadrantSlide, random);
  } else if (effect <= kQuadrantPeel) {
    plan = quadrantWipe(effect, area, latencies.quadrantWipe, random);
  } else if (effect == kDissolve) {
    plan = dissolve(area, latencies.dissolve, random);
  } else {
    plan = crossfade(area, latencies.crossfade, random);
  }
  boundPauses(plan);
  return plan;
}

Rect32 applyTransitionStep(const TransitionStep& step, const PixelTarget& source, const PixelTarget& frame) {
  // A blend covers the whole frame, reading the source by the frame's width and height, and
  // reports all of it as changed.
  if (step.blendAlpha > 0) {
    const std::uint32_t alpha = static_cast<std::uint32_t>(std::min(step.blendAlpha, 255));
    for (std::int32_t y = 0; y < frame.height; ++y) {
      const std::uint32_t* from = pixelAt(source, 0, y);
      std::uint32_t* to = pixelAt(frame, 0, y);
      for (std::int32_t x = 0; x < frame.width; ++x) to[x] = blendChannels(from[x], to[x], alpha);
    }
    return {0, 0, frame.width, frame.height};
  }
  Rect32 changed;
  bool any = false;
  for (const AreaCopy& c : step.copies) {
    // Copies were clipped when the plan was made, so each row copy stays inside both frames.
    for (std::int32_t row = 0; row < c.height; ++row)
      std::memcpy(pixelAt(frame, c.x, c.y + row), pixelAt(source, c.sourceX, c.sourceY + row),
                  static_cast<std::size_t>(c.width) * sizeof(std::uint32_t));
    const Rect32 at = {c.x, c.y, c.x + c.width, c.y + c.height};
    if (!any) {
      changed = at;
      any = true;
    } else {
      changed = {std::min(changed.left, at.left), std::min(changed.top, at.top), std::max(changed.right, at.right),
                 std::max(changed.bottom, at.bottom)};
    }
  }
  return changed;
}

}  // namespace vistelo
