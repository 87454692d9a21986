/*
 * Checks the hotkey key rules: which virtual keys cannot be a hotkey, which are named as extended
 * keys, and how keyNameParam packs a key for a name lookup. storedHotkey validates a saved
 * modifier and key pair, and the modifier boxes convert to and from modifier bits. FakeKeyboard
 * implements KeyboardProbe with a fixed map of scan codes and names. That lets heldHotkeyKey and
 * hotkeyKeyName be checked against chosen held keys and recorded lookups.
 */
#include "window/hotkey_keys.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace vistelo {
namespace {

struct KeyCase {
  const char* name;
  std::uint32_t virtualKey;
  bool excluded;
  bool extended;
};

class HotkeyKeyTest : public ::testing::TestWithParam<KeyCase> {};

// keyNameParam puts the scan code byte in bits 16 to 23 and sets bit 24 for extended keys, the
// same packing FakeKeyboard::keyName matches against.
TEST_P(HotkeyKeyTest, ExclusionAndExtendedName) {
  const KeyCase& c = GetParam();
  EXPECT_EQ(keyExcludedFromHotkey(c.virtualKey), c.excluded);
  EXPECT_EQ(keyNamedAsExtended(c.virtualKey), c.extended);
  const std::int32_t param = keyNameParam(c.virtualKey, 0x47);
  EXPECT_EQ(param & 0x00FF0000, 0x47 << 16);
  EXPECT_EQ((param & (1 << 24)) != 0, c.extended);
}

// The excluded keys are Enter, Shift, Control and Alt (generic and sided) and both Windows keys.
// The extended keys are Page Up, Page Down, End, Home, the arrows, Insert, Delete and Num Lock.
INSTANTIATE_TEST_SUITE_P(
    Keys, HotkeyKeyTest,
    ::testing::Values(KeyCase{"backspace", 8, false, false}, KeyCase{"tab", 9, false, false},
                      KeyCase{"enter", 13, true, false}, KeyCase{"shift", 16, true, false},
                      KeyCase{"control", 17, true, false}, KeyCase{"alt", 18, true, false},
                      KeyCase{"pause", 19, false, false}, KeyCase{"esc", 27, false, false},
                      KeyCase{"space", 32, false, false}, KeyCase{"page_up", 33, false, true},
                      KeyCase{"page_down", 34, false, true}, KeyCase{"end", 35, false, true},
                      KeyCase{"home", 36, false, true}, KeyCase{"left", 37, false, true},
                      KeyCase{"down", 40, false, true}, KeyCase{"print_screen", 44, false, false},
                      KeyCase{"insert", 45, false, true}, KeyCase{"delete", 46, false, true},
                      KeyCase{"letter_a", 65, false, false}, KeyCase{"left_windows", 91, true, false},
                      KeyCase{"right_windows", 92, true, false}, KeyCase{"applications", 93, false, false},
                      KeyCase{"numpad_0", 96, false, false}, KeyCase{"f9", 120, false, false},
                      KeyCase{"num_lock", 144, false, true}, KeyCase{"scroll_lock", 145, false, false},
                      KeyCase{"left_shift", 160, true, false}, KeyCase{"right_shift", 161, true, false},
                      KeyCase{"left_control", 162, true, false}, KeyCase{"right_alt", 165, true, false},
                      KeyCase{"browser_back", 166, false, false}, KeyCase{"oem_tilde", 192, false, false}),
    [](const ::testing::TestParamInfo<KeyCase>& p) { return std::string(p.param.name); });

// Only the low byte of the scan code is kept, so 0x143 becomes 0x43 at bit 16; Page Down also sets
// bit 24.
TEST(HotkeyKeys, NameParamKeepsOnlyTheScanCodeByte) {
  EXPECT_EQ(keyNameParam(120, 0x143), 0x43 << 16);
  EXPECT_EQ(keyNameParam(33, 0x149), (0x49 << 16) | (1 << 24));
}

struct StoredCase {
  const char* name;
  std::int32_t hidemod;
  std::int32_t hidekey;
  HotkeyCombo expected;
};

class StoredHotkeyTest : public ::testing::TestWithParam<StoredCase> {};

// Any invalid part replaces both fields with 1 and 27, Alt and Esc; a valid half is never kept on
// its own.
TEST_P(StoredHotkeyTest, FallsBackToAltEscAsAPair) {
  const StoredCase& c = GetParam();
  const HotkeyCombo got = storedHotkey(c.hidemod, c.hidekey);
  EXPECT_EQ(got.modifiers, c.expected.modifiers);
  EXPECT_EQ(got.virtualKey, c.expected.virtualKey);
}

// Modifiers 0 to 15 and keys 1 to 254 pass unless the key is excluded. Modifier 16 or a negative
// value, key 0, 255, a key above a byte or a negative key, and Enter, Shift, Windows or right
// Control all fall back.
INSTANTIATE_TEST_SUITE_P(
    Stored, StoredHotkeyTest,
    ::testing::Values(StoredCase{"default_alt_esc", 1, 27, {1, 27}},
                      StoredCase{"ctrl_shift_f9", 6, 120, {6, 120}},
                      StoredCase{"no_modifier_is_a_choice", 0, 120, {0, 120}},
                      StoredCase{"all_four_modifiers", 15, 65, {15, 65}},
                      StoredCase{"lowest_key", 2, 1, {2, 1}},
                      StoredCase{"highest_key", 2, 254, {2, 254}},
                      StoredCase{"modifier_bit_beyond_win", 16, 120, {1, 27}},
                      StoredCase{"negative_modifiers", -1, 120, {1, 27}},
                      StoredCase{"key_zero", 2, 0, {1, 27}},
                      StoredCase{"key_255", 2, 255, {1, 27}},
                      StoredCase{"key_beyond_a_byte", 2, 0x141, {1, 27}},
                      StoredCase{"negative_key", 2, -27, {1, 27}},
                      StoredCase{"enter", 2, 13, {1, 27}},
                      StoredCase{"shift_alone", 2, 16, {1, 27}},
                      StoredCase{"windows_key", 1, 91, {1, 27}},
                      StoredCase{"right_control", 1, 163, {1, 27}}),
    [](const ::testing::TestParamInfo<StoredCase>& p) { return std::string(p.param.name); });

struct BoxCase {
  const char* name;
  std::uint32_t modifiers;
  ModifierBoxes boxes;  // Control, Shift, Alt, Win
};

class ModifierBoxTest : public ::testing::TestWithParam<BoxCase> {};

// Bit 1 is Alt, 2 Control, 4 Shift and 8 Win, while the boxes run Control, Shift, Alt, Win. So 3
// sets the first and third boxes.
TEST_P(ModifierBoxTest, BoxesAndModifiersBothWays) {
  const BoxCase& c = GetParam();
  EXPECT_TRUE(boxesFromModifiers(c.modifiers) == c.boxes);
  EXPECT_EQ(modifiersFromBoxes(c.boxes), c.modifiers);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, ModifierBoxTest,
    ::testing::Values(BoxCase{"none", 0, {{false, false, false, false}}},
                      BoxCase{"alt_is_the_third_box", 1, {{false, false, true, false}}},
                      BoxCase{"control_is_the_first_box", 2, {{true, false, false, false}}},
                      BoxCase{"shift_is_the_second_box", 4, {{false, true, false, false}}},
                      BoxCase{"win_is_the_fourth_box", 8, {{false, false, false, true}}},
                      BoxCase{"control_alt", 3, {{true, false, true, false}}},
                      BoxCase{"shift_win", 12, {{false, true, false, true}}},
                      BoxCase{"all", 15, {{true, true, true, true}}}),
    [](const ::testing::TestParamInfo<BoxCase>& p) { return std::string(p.param.name); });

// A keyboard of a few keys: each with the scan code and the name it reports.
class FakeKeyboard : public KeyboardProbe {
 public:
  struct Key {
    std::uint32_t scan;
    const wchar_t* name;  // null: no name
  };
  // keys maps a virtual key to its scan code and name; down holds the keys currently pressed.
  std::map<std::uint32_t, Key> keys;
  std::set<std::uint32_t> down;
  // Mutable so the const keyName can record every param it is asked for.
  mutable std::set<std::int32_t> askedParams;

  bool keyDown(std::uint32_t vk) const override { return down.count(vk) != 0; }
  // A key missing from the map reports scan code 0.
  std::uint32_t scanCode(std::uint32_t vk) const override {
    const auto it = keys.find(vk);
    return it == keys.end() ? 0 : it->second.scan;
  }
  // Finds a key whose packed param equals the one asked and that has a name, and returns whatever
  // assign returns; with no such key it returns false.
  bool keyName(std::int32_t param, KeyNameText& name) const override {
    askedParams.insert(param);
    for (const auto& [vk, key] : keys) {
      if (keyNameParam(vk, key.scan) != param || key.name == nullptr) continue;
      return name.assign(key.name);
    }
    return false;
  }
};

// Key 1, key 254 and key 255 each give heldHotkeyKey a different reason to pass a key over; 17 and
// 162 share one scan code.
FakeKeyboard standardKeyboard() {
  FakeKeyboard k;
  k.keys = {{1, {0, L"?"}},             // the left mouse button: no scan code
            {13, {0x1C, L"Enter"}},     {16, {0x2A, L"Shift"}},   {17, {0x1D, L"Ctrl"}},
            {18, {0x38, L"Alt"}},       {27, {0x01, L"Esc"}},     {34, {0x51, L"Page Down"}},
            {65, {0x1E, L"A"}},         {91, {0x5B, L"Win"}},     {120, {0x43, L"F9"}},
            {162, {0x1D, L"Ctrl"}},     {254, {0x70, nullptr}},   // a key without a name
            {255, {0x71, L"None"}}};    // what a keyboard may report for "no key"
  return k;
}

struct HeldCase {
  const char* name;
  std::set<std::uint32_t> down;
  std::uint32_t expectedKey;
  const wchar_t* expectedName;
};

class HeldKeyTest : public ::testing::TestWithParam<HeldCase> {};

// heldHotkeyKey takes the highest held key that is not excluded, has a scan code and a name, and
// is not 255. With no such key it gives kNoKey and an empty name, and held modifiers never block
// another key.
TEST_P(HeldKeyTest, TakesTheHighestTakableKey) {
  const HeldCase& c = GetParam();
  FakeKeyboard keyboard = standardKeyboard();
  keyboard.down = c.down;
  const HeldKey held = heldHotkeyKey(keyboard);
  EXPECT_EQ(held.virtualKey, c.expectedKey);
  EXPECT_EQ(std::wstring(held.name.c_str()), std::wstring(c.expectedName));
}

INSTANTIATE_TEST_SUITE_P(
    Held, HeldKeyTest,
    ::testing::Values(HeldCase{"nothing_down", {}, kNoKey, L""},
                      HeldCase{"control_alone_changes_nothing", {17, 162}, kNoKey, L""},
                      HeldCase{"all_modifiers_and_enter", {13, 16, 17, 18, 91, 162}, kNoKey, L""},
                      HeldCase{"f9", {120}, 120, L"F9"},
                      HeldCase{"f9_with_control_held", {17, 120, 162}, 120, L"F9"},
                      HeldCase{"esc", {27}, 27, L"Esc"},
                      HeldCase{"page_down_by_its_extended_name", {34}, 34, L"Page Down"},
                      HeldCase{"two_keys_the_higher_wins", {65, 27}, 65, L"A"},
                      HeldCase{"mouse_button_has_no_scan_code", {1}, kNoKey, L""},
                      HeldCase{"key_without_name_is_passed_over", {65, 254}, 65, L"A"},
                      HeldCase{"key_255_is_no_key", {65, 255}, 65, L"A"}),
    [](const ::testing::TestParamInfo<HeldCase>& p) { return std::string(p.param.name); });

TEST(HotkeyKeys, ExtendedKeysAreNamedWithTheExtendedBit) {
  FakeKeyboard keyboard = standardKeyboard();
  keyboard.down = {34};
  heldHotkeyKey(keyboard);
  // Only Page Down is held, and its single name lookup carried bit 24 alongside scan 0x51.
  EXPECT_EQ(keyboard.askedParams, (std::set<std::int32_t>{(0x51 << 16) | (1 << 24)}));
}

TEST(HotkeyKeys, StoredKeyName) {
  const FakeKeyboard keyboard = standardKeyboard();
  // hotkeyKeyName returns the key's name, and an empty string for a key without a name, a key
  // without a scan code, or kNoKey.
  EXPECT_EQ(std::wstring(hotkeyKeyName(keyboard, 27).c_str()), L"Esc");
  EXPECT_EQ(std::wstring(hotkeyKeyName(keyboard, 34).c_str()), L"Page Down");
  // Without a name the prompt stays as it is.
  EXPECT_EQ(std::wstring(hotkeyKeyName(keyboard, 254).c_str()), L"");
  EXPECT_EQ(std::wstring(hotkeyKeyName(keyboard, 1).c_str()), L"");
  EXPECT_EQ(std::wstring(hotkeyKeyName(keyboard, kNoKey).c_str()), L"");
}

}  // namespace
}  // namespace vistelo
