/*
 * Turns the number dialog's edit text into an unsigned value and stores an answer into the
 * Settings field that a dialog kind names. readNumberField accepts only blanks, digits, blanks.
 * numberSettingForKind maps a kind to a member pointer. storeNumberAnswer finds the schema row
 * whose field is that same member, applies the row's Choices or Clamp rule, and stores the value
 * capped at the largest int32.
 */
#include "ui/number_field.h"

#include <cstdint>
#include <limits>

namespace vistelo {
namespace {

bool isBlank(wchar_t c) { return c == L' ' || c == L'\t'; }

}  // namespace

std::uint32_t readNumberField(const wchar_t* text, std::uint32_t previous) {
  if (text == nullptr) return previous;
  const wchar_t* p = text;
  while (isBlank(*p)) ++p;
  // Empty or blanks-only text gives 0, not previous.
  if (*p == 0) return 0;
  std::uint64_t value = 0;
  while (*p >= L'0' && *p <= L'9') {
    value = value * 10 + static_cast<std::uint64_t>(*p - L'0');
    // The 64-bit sum is checked after each digit: 4294967296 goes over on its last digit and gives
    // previous.
    if (value > std::numeric_limits<std::uint32_t>::max()) return previous;
    ++p;
  }
  while (isBlank(*p)) ++p;
  // 12a, 1 2 and abc all stop before the end and give previous.
  if (*p != 0) return previous;
  return static_cast<std::uint32_t>(value);
}

std::int32_t Settings::*numberSettingForKind(std::int32_t kind) {
  switch (kind) {
    case 2:
      return &Settings::timer;
    case 8:
      return &Settings::thumbsize;
    case 10:
      return &Settings::zoomstep;
    case 12:
      return &Settings::collagesize;
    default:
      return nullptr;
  }
}

void storeNumberAnswer(Settings& settings, std::int32_t Settings::*field, std::uint32_t answer) {
  if (field == nullptr) return;
  std::int32_t& target = settings.*field;
  // Compared in 64 bits: an answer above the signed range must not wrap to a
  // negative number before the range is applied.
  const std::int64_t wanted = answer;
  for (const SettingSpec& row : settingsSchema()) {
    if (row.kind != SettingKind::Small && row.kind != SettingKind::Number) continue;
    // Rows are matched by the address of the field in this same settings object.
    if (row.field(settings) != &target) continue;
    // Choices rejects an answer out of range and leaves the setting unchanged; Clamp with low 1
    // and high 60 stores 1 for 0 and 60 for 99.
    if (row.rule == RangeRule::Choices && (wanted < row.low || wanted > row.high)) return;
    if (row.rule == RangeRule::Clamp) {
      if (wanted < row.low) {
        target = row.low;
        return;
      }
      if (wanted > row.high) {
        target = row.high;
        return;
      }
    }
    // The first matching row decides. An answer in range, or a field with no row, goes on to the
    // store.
    break;
  }
  const std::int64_t largest = std::numeric_limits<std::int32_t>::max();
  // 3000000000 with no clamping row is stored as 2147483647.
  target = static_cast<std::int32_t>(wanted > largest ? largest : wanted);
}

}  // namespace vistelo
