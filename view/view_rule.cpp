#include "view/view_rule.h"

#include <algorithm>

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
         aspectArea == o.aspectArea && userTurn == o.userTurn && interpolation == o.interpolation;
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
  plan.beforeTurn = swapsSides(plan.turn) ? Size32{plan.drawn.height, plan.drawn.width}
                                           : Size32{plan.drawn.width, plan.drawn.height};
  plan.ownReduction = rule.interpolation == 0 && !plan.drawn.blank() && plan.beforeTurn.width <= decoded.width &&
                      plan.beforeTurn.height <= decoded.height;
  return plan;
}

}  // namespace vistelo
