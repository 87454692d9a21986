#pragma once
// The show/hide hotkey's registration with the system: taking it at start, taking it
// over from an instance that is closing, and changing it from the hotkey dialog. The
// system is reached through a HotkeyHost, which the Windows side implements over the
// main window and the tests over a set of keys already taken.

#include <cstdint>

#include "window/hotkey_keys.h"

namespace vistelo {

constexpr std::int32_t kShowHideHotkeyId = 1351;

struct HotkeyRecord {
  HotkeyCombo combo = kDefaultHotkey;
  std::int32_t id = kShowHideHotkeyId;
  bool registered = false;  // the system holds `combo` for this program
};

class HotkeyHost {
 public:
  virtual ~HotkeyHost() = default;
  // False when another program (or another instance) holds the combination.
  virtual bool registerHotkey(std::int32_t id, const HotkeyCombo& combo) = 0;
  virtual void unregisterHotkey(std::int32_t id) = 0;
  virtual void pause(std::uint32_t milliseconds) = 0;
};

// Registers the record's combination; a record without a key registers nothing.
// Returns whether the system holds it now.
bool registerHotkey(HotkeyRecord& record, HotkeyHost& host);

// An instance asked to close lets its hotkey go only as it ends: unless the record is
// registered already, tries again up to 10 times, 100 ms apart.
constexpr int kHotkeyRetries = 10;
constexpr std::uint32_t kHotkeyRetryPause = 100;
bool retryHotkey(HotkeyRecord& record, HotkeyHost& host);

enum class HotkeyChange {
  kUnchanged,       // the combination is the one recorded: nothing is asked of the system
  kNothingChosen,   // no key chosen: nothing registered, the old one kept
  kChanged,         // the new combination is registered and recorded
  kUnavailable,     // the new one cannot be had: the old one is kept, and held again
};

// The dialog's OK. The old combination is let go first, so that the system does not
// keep it beside the new one under the same id, and taken back when the new one fails.
HotkeyChange changeHotkey(HotkeyRecord& record, const HotkeyCombo& wanted, HotkeyHost& host);

}  // namespace vistelo
