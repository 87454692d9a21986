/*
 * Maps a one-based Go To answer to a wrapped list index.
 */
#include "exhibit/go_to.h"

namespace vistelo {

bool goToIndex(std::uint32_t answer, std::uint32_t count, std::uint32_t& index) {
  if (answer == 0 || count == 0) return false;
  index = (answer - 1) % count;
  return true;
}

}  // namespace vistelo
