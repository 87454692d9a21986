/*
 * Clamps DPIs and rescales lengths between them in 64-bit arithmetic, so length times DPI cannot
 * overflow before the result is saturated to 32 bits.
 */
#include "window/dpi_scale.h"

#include <algorithm>
#include <limits>

namespace vistelo {

std::uint32_t usableDpi(std::uint32_t dpi) {
  if (dpi == 0) return kDefaultDpi;
  return std::min(std::max(dpi, kMinimumDpi), kMaximumDpi);
}

std::int32_t rescaleLength(std::int32_t length, std::uint32_t fromDpi, std::uint32_t toDpi) {
  const std::int64_t from = usableDpi(fromDpi);
  const std::int64_t to = usableDpi(toDpi);
  const std::int64_t product = std::int64_t{length} * to;
  // Half the divisor added before the division rounds halves away from zero.
  const std::int64_t rounded = product >= 0 ? (product + from / 2) / from : -((-product + from / 2) / from);
  const std::int64_t low = std::numeric_limits<std::int32_t>::min();
  const std::int64_t high = std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(std::min(std::max(rounded, low), high));
}

}  // namespace vistelo
