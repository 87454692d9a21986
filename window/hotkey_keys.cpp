/*
 * Checks the stored show/hide hotkey, names keys through a KeyboardProbe, and maps the dialog's
 * four check boxes to the modifier bits and back, with kBoxModifiers fixing which box is which
 * bit.
 */
#include "window/hotkey_keys.h"

namespace vistelo {
namespace {

// 0 and 255 stand for no key.
constexpr std::uint32_t kLowestKey = 1;
constexpr std::uint32_t kHighestKey = 254;
constexpr std::int32_t kExtendedKeyBit = 1 << 24;

// The modifier each check box stands for, in box order.
constexpr std::uint32_t kBoxModifiers[kModifierBoxCount] = {kModControl, kModShift, kModAlt, kModWin};

}  // namespace

bool keyExcludedFromHotkey(std::uint32_t virtualKey) {
  switch (virtualKey) {
    case 13:  // Enter
    case 16:  // Shift
    case 17:  // Control
    case 18:  // Alt
    case 91:  // left Windows key
    case 92:  // right Windows key
      return true;
    default:
      return virtualKey >= 160 && virtualKey <= 165;  // left and right Shift, Control, Alt
  }
}

HotkeyCombo storedHotkey(std::int32_t hidemod, std::int32_t hidekey) {
  // hidemod is checked for a negative value before the cast, so it cannot wrap into range. For
  // example, hidemod 16 or -1 falls back to Alt+Esc, and so does hidekey 160.
  if (hidemod < 0 || static_cast<std::uint32_t>(hidemod) > kAllModifiers) return kDefaultHotkey;
  if (hidekey < static_cast<std::int32_t>(kLowestKey) || static_cast<std::uint32_t>(hidekey) > kHighestKey)
    return kDefaultHotkey;
  if (keyExcludedFromHotkey(static_cast<std::uint32_t>(hidekey))) return kDefaultHotkey;
  return {static_cast<std::uint32_t>(hidemod), static_cast<std::uint32_t>(hidekey)};
}

bool keyNamedAsExtended(std::uint32_t virtualKey) {
  return (virtualKey >= 33 && virtualKey <= 40) || virtualKey == 45 || virtualKey == 46 || virtualKey == 144;
}

std::int32_t keyNameParam(std::uint32_t virtualKey, std::uint32_t scanCode) {
  // Only the low byte of the scan code is used. For example, a scan code of 0x1E for a key not
  // named as extended gives 0x001E0000; for Delete it gives the same bits plus 0x01000000.
  const std::int32_t param = static_cast<std::int32_t>((scanCode & 0xFF) << 16);
  return keyNamedAsExtended(virtualKey) ? param | kExtendedKeyBit : param;
}

ModifierBoxes boxesFromModifiers(std::uint32_t modifiers) {
  ModifierBoxes boxes;
  // Bits beyond the four are dropped, so a round trip through modifiersFromBoxes gives back only
  // the bits within kAllModifiers.
  for (int i = 0; i < kModifierBoxCount; ++i) boxes.checked[i] = (modifiers & kBoxModifiers[i]) != 0;
  return boxes;
}

std::uint32_t modifiersFromBoxes(const ModifierBoxes& boxes) {
  std::uint32_t modifiers = 0;
  for (int i = 0; i < kModifierBoxCount; ++i)
    if (boxes.checked[i]) modifiers |= kBoxModifiers[i];
  return modifiers;
}

HeldKey heldHotkeyKey(const KeyboardProbe& keyboard) {
  HeldKey held;
  // There is no break: each later match overwrites the earlier one, which is how the highest held
  // key wins.
  for (std::uint32_t key = kLowestKey; key <= kHighestKey; ++key) {
    if (!keyboard.keyDown(key) || keyExcludedFromHotkey(key)) continue;
    const std::uint32_t scan = keyboard.scanCode(key);
    if (scan == 0) continue;  // mouse buttons and keys the keyboard does not have
    KeyNameText name;
    if (!keyboard.keyName(keyNameParam(key, scan), name) || name.empty()) continue;
    held.virtualKey = key;
    held.name = name;
  }
  return held;
}

KeyNameText hotkeyKeyName(const KeyboardProbe& keyboard, std::uint32_t virtualKey) {
  KeyNameText name;
  const std::uint32_t scan = virtualKey == kNoKey ? 0 : keyboard.scanCode(virtualKey);
  // The name is cleared on failure so a partly written result never reaches the prompt; kNoKey is
  // never passed to the probe.
  if (scan == 0 || !keyboard.keyName(keyNameParam(virtualKey, scan), name)) name.clear();
  return name;
}

}  // namespace vistelo
