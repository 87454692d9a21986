/*
 * Keeps a HotkeyRecord's `registered` flag in step with what a HotkeyHost accepts: registerHotkey
 * asks once, retryHotkey asks again with pauses, and changeHotkey swaps the combination but takes
 * the old one back when the new one is refused.
 */
#include "window/hotkey_registration.h"

namespace vistelo {

bool registerHotkey(HotkeyRecord& record, HotkeyHost& host) {
  // The && stops before the host is asked when no key is set, so such a record ends unregistered.
  record.registered = record.combo.virtualKey != kNoKey && host.registerHotkey(record.id, record.combo);
  return record.registered;
}

bool retryHotkey(HotkeyRecord& record, HotkeyHost& host) {
  for (int attempt = 0; attempt < kHotkeyRetries && !record.registered; ++attempt) {
    host.pause(kHotkeyRetryPause);
    registerHotkey(record, host);
  }
  return record.registered;
}

HotkeyChange changeHotkey(HotkeyRecord& record, const HotkeyCombo& wanted, HotkeyHost& host) {
  if (wanted == record.combo) return HotkeyChange::kUnchanged;
  if (wanted.virtualKey == kNoKey) return HotkeyChange::kNothingChosen;
  const bool held = record.registered;
  if (held) {
    host.unregisterHotkey(record.id);
    record.registered = false;
  }
  if (host.registerHotkey(record.id, wanted)) {
    record.combo = wanted;
    record.registered = true;
    return HotkeyChange::kChanged;
  }
  // The old combination was let go above, so it is asked for again; if the system refuses it now,
  // `registered` stays false.
  if (held) registerHotkey(record, host);
  return HotkeyChange::kUnavailable;
}

}  // namespace vistelo
