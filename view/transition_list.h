#pragma once
// The ordered list of enabled transitions, numbers 0 to 14, as the Transitions menu
// edits it.

#include <cstdint>
#include <vector>

namespace vistelo {

// Removes `number` when it is in the list, keeping the order of the others, and
// appends it when it is not. Numbers outside 0 to 14 change nothing.
void toggleTransition(std::vector<int>& enabled, std::int32_t number);

// 0, 1, ..., 14 in this order.
std::vector<int> allTransitions();

}  // namespace vistelo
