#pragma once
// The keys of the show/hide hotkey: the combination kept in the settings, which keys
// the hotkey dialog takes and how it names them, and how its check boxes stand for the
// modifiers.

#include <cstdint>

#include "config/fixed_text.h"

namespace vistelo {

// The system's hotkey modifier bits.
constexpr std::uint32_t kModAlt = 1;
constexpr std::uint32_t kModControl = 2;
constexpr std::uint32_t kModShift = 4;
constexpr std::uint32_t kModWin = 8;
constexpr std::uint32_t kAllModifiers = kModAlt | kModControl | kModShift | kModWin;

constexpr std::uint32_t kNoKey = 0;

struct HotkeyCombo {
  std::uint32_t modifiers = kModAlt;
  std::uint32_t virtualKey = 27;  // Esc
  bool operator==(const HotkeyCombo& o) const { return modifiers == o.modifiers && virtualKey == o.virtualKey; }
  bool operator!=(const HotkeyCombo& o) const { return !(*this == o); }
};

constexpr HotkeyCombo kDefaultHotkey = {kModAlt, 27};  // Alt+Esc

// Keys that are never the hotkey's key: Enter presses the dialog's OK, and Shift,
// Control, Alt and the Windows keys are chosen with the check boxes.
bool keyExcludedFromHotkey(std::uint32_t virtualKey);

// The combination the stored `hidemod` and `hidekey` stand for. Modifiers beyond the
// four bits, a key outside 1 to 254 or one the dialog never takes make the pair
// meaningless, and Alt+Esc stands in for it.
HotkeyCombo storedHotkey(std::int32_t hidemod, std::int32_t hidekey);

// Page Up to the arrows, Insert, Delete and Num Lock share their scan codes with keys of
// the number pad; their own names are those of the extended keys.
bool keyNamedAsExtended(std::uint32_t virtualKey);

// What the system's key-name lookup takes: the scan code in bits 16 to 23 and, for
// the keys above, the extended-key bit 24.
std::int32_t keyNameParam(std::uint32_t virtualKey, std::uint32_t scanCode);

// A key's name as the dialog shows it: at most 9 characters.
using KeyNameText = FixedText<10>;

// The dialog's four check boxes, in their order: Control, Shift, Alt, Win.
constexpr int kModifierBoxCount = 4;

struct ModifierBoxes {
  bool checked[kModifierBoxCount] = {false, false, false, false};
  bool operator==(const ModifierBoxes& o) const {
    for (int i = 0; i < kModifierBoxCount; ++i)
      if (checked[i] != o.checked[i]) return false;
    return true;
  }
};

ModifierBoxes boxesFromModifiers(std::uint32_t modifiers);
std::uint32_t modifiersFromBoxes(const ModifierBoxes& boxes);

// The keyboard as the dialog's poll sees it.
class KeyboardProbe {
 public:
  virtual ~KeyboardProbe() = default;
  virtual bool keyDown(std::uint32_t virtualKey) const = 0;
  virtual std::uint32_t scanCode(std::uint32_t virtualKey) const = 0;  // 0 when it has none
  // False when the key has no name.
  virtual bool keyName(std::int32_t nameParam, KeyNameText& name) const = 0;
};

struct HeldKey {
  std::uint32_t virtualKey = kNoKey;
  KeyNameText name;
};

// The key the dialog takes from what is held down now: of the keys 1 to 254 with a
// scan code and a name that are not excluded, the highest. `virtualKey` is kNoKey when
// there is none.
HeldKey heldHotkeyKey(const KeyboardProbe& keyboard);

// The name of `virtualKey` for the dialog's prompt; empty when it has none.
KeyNameText hotkeyKeyName(const KeyboardProbe& keyboard, std::uint32_t virtualKey);

}  // namespace vistelo
