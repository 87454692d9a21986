/*
 * Tests changeHotkey, registerHotkey and retryHotkey against a fake system that logs every call,
 * so each case checks both the outcome and the exact sequence of requests. FakeSystem keeps the
 * combinations others hold and the combination held under each of the program's ids; a
 * registration fails while its combination is held by others or its id is already in use. Change
 * cases start from a record holding kAltEsc, optionally registered, with the log cleared so only
 * the change's own calls are compared. Retry cases mark kAltEsc as taken and count
 * pause-then-register pairs.
 */
#include "window/hotkey_registration.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace vistelo {
namespace {

// The system's hotkeys: what others hold, and what this program holds under each id.
// A combination stays held by its id until it is unregistered, as on Windows.
class FakeSystem : public HotkeyHost {
 public:
  // Keyed by (modifiers, virtualKey), so two combinations differing only in modifiers are
  // distinct.
  std::set<std::pair<std::uint32_t, std::uint32_t>> takenByOthers;
  std::map<std::int32_t, HotkeyCombo> ours;
  std::vector<std::string> calls;
  int freeAfterAttempts = -1;  // others let go after this many failed attempts (-1: never)

  // Each failed attempt counts freeAfterAttempts down; the attempt that finds it at zero frees the
  // combination. With 3, attempts one to three fail and the fourth succeeds. With -1 the count is
  // never decremented, so every attempt fails.
  bool registerHotkey(std::int32_t id, const HotkeyCombo& combo) override {
    calls.push_back("register " + describe(combo));
    if (takenByOthers.count({combo.modifiers, combo.virtualKey}) != 0) {
      if (freeAfterAttempts != 0) {
        if (freeAfterAttempts > 0) --freeAfterAttempts;
        return false;
      }
      takenByOthers.erase({combo.modifiers, combo.virtualKey});
    }
    // Windows refuses an id already in use by the same window.
    if (ours.count(id) != 0) return false;
    ours[id] = combo;
    return true;
  }
  // Logged without the id, so the expected logs show only where an unregister falls among the
  // registrations.
  void unregisterHotkey(std::int32_t id) override {
    calls.push_back("unregister");
    ours.erase(id);
  }
  void pause(std::uint32_t ms) override { calls.push_back("pause " + std::to_string(ms)); }

  static std::string describe(const HotkeyCombo& c) {
    return std::to_string(c.modifiers) + "+" + std::to_string(c.virtualKey);
  }
  // Only the show/hide id is reported; an empty string means nothing is held, which the cases
  // compare against "".
  std::string held() const {
    const auto it = ours.find(kShowHideHotkeyId);
    return it == ours.end() ? "" : describe(it->second);
  }
};

// describe renders these as "1+27" and "2+120", the strings the expected logs use.
constexpr HotkeyCombo kAltEsc = {1, 27};
constexpr HotkeyCombo kCtrlF9 = {2, 120};

struct ChangeCase {
  const char* name;
  bool registeredBefore;
  HotkeyCombo wanted;
  bool wantedTaken;
  HotkeyChange result;
  HotkeyCombo recorded;
  bool registeredAfter;
  std::string held;  // what the system holds for the program afterwards
  std::vector<std::string> calls;
};

class ChangeHotkeyTest : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(ChangeHotkeyTest, Changes) {
  const ChangeCase& c = GetParam();
  FakeSystem system;
  HotkeyRecord record;
  record.combo = kAltEsc;
  // Registering first and then clearing the log leaves only the calls made by changeHotkey itself.
  if (c.registeredBefore) {
    ASSERT_TRUE(registerHotkey(record, system));
    system.calls.clear();
  }
  // freeAfterAttempts stays -1 here, so the wanted combination never becomes free.
  if (c.wantedTaken) system.takenByOthers.insert({c.wanted.modifiers, c.wanted.virtualKey});

  EXPECT_EQ(changeHotkey(record, c.wanted, system), c.result);
  EXPECT_TRUE(record.combo == c.recorded);
  EXPECT_EQ(record.registered, c.registeredAfter);
  EXPECT_EQ(system.held(), c.held);
  EXPECT_EQ(system.calls, c.calls);
}

// When the wanted key is taken and an old registration existed, the log shows unregister, the
// failed attempt, then re-registration of 1+27. Without an old registration nothing is restored
// and the record keeps kAltEsc unregistered.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChangeHotkeyTest,
    ::testing::Values(
        ChangeCase{"same_combination_asks_nothing", true, kAltEsc, false, HotkeyChange::kUnchanged, kAltEsc, true,
                   "1+27", {}},
        ChangeCase{"same_combination_unregistered_asks_nothing", false, kAltEsc, false, HotkeyChange::kUnchanged,
                   kAltEsc, false, "", {}},
        ChangeCase{"new_key_lets_the_old_go_first", true, kCtrlF9, false, HotkeyChange::kChanged, kCtrlF9, true,
                   "2+120", {"unregister", "register 2+120"}},
        ChangeCase{"new_modifiers_alone", true, {3, 27}, false, HotkeyChange::kChanged, {3, 27}, true, "3+27",
                   {"unregister", "register 3+27"}},
        ChangeCase{"new_key_without_an_old_registration", false, kCtrlF9, false, HotkeyChange::kChanged, kCtrlF9,
                   true, "2+120", {"register 2+120"}},
        ChangeCase{"taken_key_gives_the_old_one_back", true, kCtrlF9, true, HotkeyChange::kUnavailable, kAltEsc,
                   true, "1+27", {"unregister", "register 2+120", "register 1+27"}},
        ChangeCase{"taken_key_without_an_old_registration", false, kCtrlF9, true, HotkeyChange::kUnavailable,
                   kAltEsc, false, "", {"register 2+120"}},
        ChangeCase{"no_key_chosen_registers_nothing", true, {2, kNoKey}, false, HotkeyChange::kNothingChosen,
                   kAltEsc, true, "1+27", {}}),
    [](const ::testing::TestParamInfo<ChangeCase>& p) { return std::string(p.param.name); });

// A combination with kNoKey is refused before the system is asked at all.
TEST(HotkeyRegistration, RecordWithoutKeyRegistersNothing) {
  FakeSystem system;
  HotkeyRecord record;
  record.combo = {1, kNoKey};
  EXPECT_FALSE(registerHotkey(record, system));
  EXPECT_TRUE(system.calls.empty());
}

struct RetryCase {
  const char* name;
  bool registeredBefore;
  int freeAfterAttempts;  // -1: the other instance never lets go
  bool registeredAfter;
  // The number of pause-then-register pairs expected in the log.
  int attempts;
};

class RetryHotkeyTest : public ::testing::TestWithParam<RetryCase> {};

TEST_P(RetryHotkeyTest, Retries) {
  const RetryCase& c = GetParam();
  FakeSystem system;
  HotkeyRecord record;
  // The expected log assumes the default record combination describes as "1+27".
  if (c.registeredBefore) {
    ASSERT_TRUE(registerHotkey(record, system));
  }
  // Marked taken only after any prior registration, so the already-registered case succeeds first.
  system.takenByOthers.insert({kAltEsc.modifiers, kAltEsc.virtualKey});
  system.freeAfterAttempts = c.freeAfterAttempts;
  system.calls.clear();

  EXPECT_EQ(retryHotkey(record, system), c.registeredAfter);
  EXPECT_EQ(record.registered, c.registeredAfter);
  std::vector<std::string> expected;
  for (int i = 0; i < c.attempts; ++i) {
    expected.push_back("pause 100");
    expected.push_back("register 1+27");
  }
  EXPECT_EQ(system.calls, expected);
}

// With 9 failures the tenth attempt succeeds; with -1 all ten fail. Ten attempts is the ceiling
// these cases rely on.
INSTANTIATE_TEST_SUITE_P(Cases, RetryHotkeyTest,
                         ::testing::Values(RetryCase{"already_registered_waits_for_nothing", true, -1, true, 0},
                                           RetryCase{"free_at_the_first_retry", false, 0, true, 1},
                                           RetryCase{"free_at_the_fourth_retry", false, 3, true, 4},
                                           RetryCase{"free_at_the_last_retry", false, 9, true, 10},
                                           RetryCase{"never_free_gives_up_after_ten", false, -1, false, 10}),
                         [](const ::testing::TestParamInfo<RetryCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace vistelo
