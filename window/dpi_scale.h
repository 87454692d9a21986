#pragma once
// Sizes meant in screen units follow the window's dots per inch: a length written for
// 96 DPI (100 %) is scaled to the DPI the window is shown at, rounded as MulDiv rounds.
// Picture pixels never pass through here: at 100 % zoom one picture pixel is one
// screen pixel whatever the DPI.

#include <cstdint>

namespace vistelo {

constexpr std::uint32_t kDefaultDpi = 96;
// The range a DPI is taken in; beyond it the system's answer is not believable.
constexpr std::uint32_t kMinimumDpi = 48;
constexpr std::uint32_t kMaximumDpi = 960;

// A DPI as the program uses it: 0 (a failed call) is 96; anything else is held to
// [kMinimumDpi, kMaximumDpi].
std::uint32_t usableDpi(std::uint32_t dpi);

// length * to / from, rounded to the nearest integer with halves away from zero (as
// MulDiv does), saturated to the 32-bit range. Both DPIs go through usableDpi first.
std::int32_t rescaleLength(std::int32_t length, std::uint32_t fromDpi, std::uint32_t toDpi);

// A length meant at 96 DPI, at `dpi`. A length of at least one pixel stays at least one.
inline std::int32_t scaleToDpi(std::int32_t length, std::uint32_t dpi) {
  return rescaleLength(length, kDefaultDpi, dpi);
}

}  // namespace vistelo
