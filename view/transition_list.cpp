/*
 * Keeps the ordered list of enabled effect numbers that the Transitions menu edits: a toggle
 * removes or appends one number, and allTransitions lists every number up to kTransitionCount.
 */
#include "view/transition_list.h"

#include <algorithm>

#include "config/settings.h"

namespace vistelo {

void toggleTransition(std::vector<int>& enabled, std::int32_t number) {
  if (number < 0 || number >= kTransitionCount) return;
  const auto found = std::find(enabled.begin(), enabled.end(), number);
  if (found != enabled.end()) {
    enabled.erase(found);
  } else {
    enabled.push_back(number);
  }
}

std::vector<int> allTransitions() {
  std::vector<int> all;
  for (int n = 0; n < kTransitionCount; ++n) all.push_back(n);
  return all;
}

}  // namespace vistelo
