/*
 * Works out the step size from the modifier keys, and does wrapping index arithmetic in 64 bits
 * over an exhibit of `count` entries.
 */
#include "app/navigation.h"

namespace vistelo {

std::uint32_t stepSize(bool shift, bool ctrl) {
  if (shift) return 5;
  if (ctrl) return 10;
  return 1;
}

std::uint32_t stepForward(std::uint32_t count, std::uint32_t index, std::uint32_t step) {
  // 64 bits: index + step cannot wrap before the modulo.
  return static_cast<std::uint32_t>((std::uint64_t{index % count} + step % count) % count);
}

std::uint32_t stepBackward(std::uint32_t count, std::uint32_t index, std::uint32_t step) {
  // For example, with count 4, index 1 and step 6: 1 + 4 − 2 = 3, so 3 % 4 gives 3.
  return static_cast<std::uint32_t>((std::uint64_t{index % count} + count - step % count) % count);
}

}  // namespace vistelo
