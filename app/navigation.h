#pragma once
// Stepping through the exhibit with Next and Previous.

#include <cstdint>

namespace vistelo {

// 5 entries while Shift is held, else 10 while Ctrl is held, else 1.
std::uint32_t stepSize(bool shift, bool ctrl);

// The index `step` entries after or before `index` in an exhibit of `count` entries,
// wrapping round; a step larger than the count still lands on an existing entry.
// `count` must not be 0.
std::uint32_t stepForward(std::uint32_t count, std::uint32_t index, std::uint32_t step);
std::uint32_t stepBackward(std::uint32_t count, std::uint32_t index, std::uint32_t step);

}  // namespace vistelo
