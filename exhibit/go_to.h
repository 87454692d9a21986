#pragma once
// The jump to a numbered picture.

#include <cstdint>

namespace vistelo {

// The index a Go To answer names: positions count from 1 and wrap around the list.
// False, leaving `index` alone, for the answer 0 or an empty list.
bool goToIndex(std::uint32_t answer, std::uint32_t count, std::uint32_t& index);

}  // namespace vistelo
