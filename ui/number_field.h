#pragma once
// The number dialog's field: how its text reads back, and which setting each kind of
// number dialog edits.

#include <cstdint>

#include "config/settings.h"

namespace vistelo {

// The value the field's text gives. An empty field (blanks alone count as empty) reads
// as 0. Decimal digits, blanks around them allowed, that fit 32 bits unsigned give
// their value. Anything else, such as pasted letters or a number too large for 32
// bits, keeps `previous`, so a slip never turns into another number.
std::uint32_t readNumberField(const wchar_t* text, std::uint32_t previous);

// The setting a number dialog of this kind edits (Timer 2, Thumbnail Size 8, Zoom
// Step 10, Collage Size 12), or null for any other kind.
std::int32_t Settings::*numberSettingForKind(std::int32_t kind);

// Stores an answer into a number setting, kept within the range its row of the
// settings schema allows, as a value read from the settings file would be.
void storeNumberAnswer(Settings& settings, std::int32_t Settings::*field, std::uint32_t answer);

}  // namespace vistelo
