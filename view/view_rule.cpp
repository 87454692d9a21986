#include "view/view_rule.h"

#include <algorithm>
#include <cmath>

namespace vistelo {

bool ViewRule::operator==(const ViewRule& o) const {
  if (wrap != o.wrap || zoom != o.zoom || modes.squeeze != o.modes.squeeze || modes.shrink != o.modes.shrink ||
      modes.stretch != o.modes.stretch)
    return false;
  // Only what the rule in force uses counts.
  return wrap ? wrapArea == o.wrapArea && clampToArea == o.clampToArea : client == o.client;
}

Size32 viewClientSize(Size32 image, const ViewRule& rule) {
  if (!rule.wrap) return rule.client;
  const DrawnSize fitted = fitSize(image, rule.wrapArea, rule.zoom, rule.modes);
  if (fitted.blank()) return {0, 0};
  Size32 client{fitted.width, fitted.height};
  if (rule.clampToArea) {
    const Size32 room = sizeOf(rule.wrapArea);
    client.width = std::min(client.width, room.width);
    client.height = std::min(client.height, room.height);
  }
  return client;
}

DrawnSize viewDrawnSize(Size32 image, const ViewRule& rule) {
  const Size32 client = viewClientSize(image, rule);
  return fitSize(image, {0, 0, client.width, client.height}, rule.zoom, rule.modes);
}

bool PrepareRule::operator==(const PrepareRule& o) const {
  return view == o.view && turning.exiforient == o.turning.exiforient &&
         turning.lock.rotation == o.turning.lock.rotation && turning.lock.rotateaspect == o.turning.lock.rotateaspect &&
         aspectArea == o.aspectArea && userTurn == o.userTurn && interpolation == o.interpolation &&
         animate == o.animate;
}

PreparePlan planPreparation(Size32 decoded, std::int32_t exifOrientation, const PrepareRule& rule) {
  PreparePlan plan;
  const OrientationPlan turning =
      rule.turning.plan(exifOrientation, {decoded.width, decoded.height}, rule.aspectArea);
  plan.lockRotation = turning.lockTurn.appliedRotation;
  plan.turn = combineTurns(combineTurns(turning.exifTurn, turning.lockTurn.operation), rule.userTurn);
  const PixelSize turned = PixelSize{decoded.width, decoded.height}.turned(plan.turn);
  plan.turned = {turned.width, turned.height};
  plan.drawn = viewDrawnSize(plan.turned, rule.view);
  const Size32 asked{plan.drawn.width, plan.drawn.height};
  Size32 made = cappedPreparedSize(asked);
  // Enlarged beyond the limits, the picture is prepared at its own size and the view
  // scales it up where it shows: a bitmap of the largest size within them would take
  // the library many seconds to fill, and show no more.
  const bool enlarged = asked.width > plan.turned.width || asked.height > plan.turned.height;
  if (enlarged && !(made == asked)) made = cappedPreparedSize(plan.turned);
  plan.beforeTurn = swapsSides(plan.turn) ? Size32{made.height, made.width} : made;
  plan.ownReduction = ownReduction(rule.interpolation, plan.beforeTurn, decoded);
  return plan;
}

bool ownReduction(std::int32_t interpolation, Size32 size, Size32 decoded) {
  return interpolation == 0 && size.width <= decoded.width && size.height <= decoded.height;
}

namespace {

// `size` scaled by the square root of num / den (both sides alike), at least 1 x 1.
Size32 scaledArea(Size32 size, double num, double den) {
  const double factor = std::sqrt(num / den);
  const auto side = [factor](std::int32_t v) {
    const double scaled = std::floor(static_cast<double>(v) * factor);
    return static_cast<std::int32_t>(std::max(1.0, scaled));
  };
  return {side(size.width), side(size.height)};
}

}  // namespace

Size32 cappedPreparedSize(Size32 size) {
  if (size.width <= 0 || size.height <= 0) return {1, 1};
  std::int64_t w = size.width;
  std::int64_t h = size.height;
  // The longer side down to the side limit, the other in proportion.
  if (w > kMaxDrawnSide || h > kMaxDrawnSide) {
    if (w >= h) {
      h = std::max<std::int64_t>(1, h * kMaxDrawnSide / w);
      w = kMaxDrawnSide;
    } else {
      w = std::max<std::int64_t>(1, w * kMaxDrawnSide / h);
      h = kMaxDrawnSide;
    }
  }
  Size32 capped{static_cast<std::int32_t>(w), static_cast<std::int32_t>(h)};
  if (w * h > kMaxDrawnPixels) {
    capped = scaledArea(capped, static_cast<double>(kMaxDrawnPixels), static_cast<double>(w * h));
    // Rounding never lands above the limit.
    while (static_cast<std::int64_t>(capped.width) * capped.height > kMaxDrawnPixels) {
      capped.width = std::max(1, capped.width - 1);
      capped.height = std::max(1, capped.height - 1);
    }
  }
  return capped;
}

Size32 smallerPreparedSize(Size32 size) {
  if (size.width <= 1 && size.height <= 1) return {1, 1};
  return scaledArea({std::max(1, size.width), std::max(1, size.height)}, 1.0, 2.0);
}

}  // namespace vistelo
