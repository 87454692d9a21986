// The hold rule: which commands wait, in which order they run, what ends the wait; and
// which entry a command on the picture acts on.
#include "app/command_hold.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vistelo {
namespace {

constexpr std::int32_t kNext = 1051, kPrevious = 1052, kRecycle = 1431, kSaveAs = 1413, kExit = 1515,
                       kStatusBar = 1303, kRotate = 1221, kWallpaper = 1382, kCopyImage = 1421, kPaste = 1423,
                       kMoveRename = 1412, kBookmark = 1145, kSort = 1040;

HoldFacts facts(bool walk, bool picture, bool running = false) {
  HoldFacts f;
  f.walkAwaited = walk;
  f.pictureAwaited = picture;
  f.pictureCommandRunning = running;
  if (picture) f.awaitedPath = L"c";
  f.shownPath = L"b";
  return f;
}

HeldCommand command(std::int32_t id, bool shift = false) {
  HeldCommand c;
  c.id = id;
  c.fromUser = true;
  c.shift = shift;
  return c;
}

// The picture awaited comes on screen.
HoldFacts shown(const wchar_t* path) {
  HoldFacts f;
  f.shownPath = path;
  return f;
}

TEST(CommandHoldTest, TheCommandsOnThePictureAreMarked) {
  for (std::int32_t id : {kRecycle, kSaveAs, kRotate, kWallpaper, kCopyImage, kPaste, kMoveRename, kBookmark,
                          1151, 1152, 1154, 1155, 1161, 1162, 1401, 1402, 1403, 1411, 1422, 1211, 1212, 1213})
    EXPECT_TRUE(actsOnPicture(*findCommandRow(id))) << id;
  // Stepping retargets the picture awaited; the rest does not touch the picture.
  for (std::int32_t id : {kNext, kPrevious, 1053, 1054, 1055, 1056, 1057, 1146, 1148, kStatusBar, kSort, kExit, 1001})
    EXPECT_FALSE(actsOnPicture(*findCommandRow(id))) << id;
}

struct HoldCase {
  const char* name;
  HoldFacts facts;
  std::vector<std::int32_t> arriving;  // in this order
  std::vector<std::int32_t> runNow;    // those not held
};

class HoldOnArrivalTest : public ::testing::TestWithParam<HoldCase> {};

TEST_P(HoldOnArrivalTest, HoldsWhatMustWait) {
  CommandHold hold;
  std::vector<std::int32_t> ran;
  for (std::int32_t id : GetParam().arriving)
    if (!hold.holds(command(id), GetParam().facts)) ran.push_back(id);
  EXPECT_EQ(ran, GetParam().runNow);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HoldOnArrivalTest,
    ::testing::Values(
        HoldCase{"nothing_awaited", facts(false, false), {kNext, kRecycle, kSaveAs}, {kNext, kRecycle, kSaveAs}},
        // Steps retarget at once, and so does everything that does not act on the picture;
        // a command on the picture waits for it.
        HoldCase{"picture_awaited", facts(false, true), {kNext, kNext, kRecycle, kRotate, kNext, kStatusBar},
                 {kNext, kNext, kNext, kStatusBar}},
        HoldCase{"picture_awaited_other_commands", facts(false, true), {kStatusBar, kSort, kNext},
                 {kStatusBar, kSort, kNext}},
        HoldCase{"walk_awaited", facts(true, false), {kNext, kStatusBar, kRecycle}, {}},
        // Exit is never held.
        HoldCase{"exit_goes_through", facts(true, true), {kRecycle, kExit}, {kExit}},
        // A command on the picture has its question open: what comes waits behind it.
        HoldCase{"behind_a_running_command", facts(false, false, true), {kNext, kStatusBar}, {}}),
    [](const ::testing::TestParamInfo<HoldCase>& p) { return std::string(p.param.name); });

// Next, Next, Delete over a slow third picture: the steps go at once, the Delete (and a
// turn after it) wait for the third picture and run in order once it is on screen.
TEST(CommandHoldTest, HeldCommandsRunInOrderOnceTheirPictureIsOnScreen) {
  CommandHold hold;
  EXPECT_FALSE(hold.holds(command(kNext), facts(false, true)));
  EXPECT_FALSE(hold.holds(command(kNext), facts(false, true)));
  EXPECT_TRUE(hold.holds(command(kRecycle), facts(false, true)));
  EXPECT_TRUE(hold.holds(command(kRotate), facts(false, true)));
  HeldCommand next;
  EXPECT_FALSE(hold.next(facts(false, true), next));  // c is still awaited
  ASSERT_TRUE(hold.next(shown(L"c"), next));
  EXPECT_EQ(next.id, kRecycle);
  // While its question is open nothing else runs, and what comes waits behind it.
  HoldFacts asking = shown(L"c");
  asking.pictureCommandRunning = true;
  EXPECT_FALSE(hold.next(asking, next));
  EXPECT_TRUE(hold.holds(command(kNext), asking));
  ASSERT_TRUE(hold.next(shown(L"c"), next));
  EXPECT_EQ(next.id, kRotate);
  ASSERT_TRUE(hold.next(shown(L"c"), next));
  EXPECT_EQ(next.id, kNext);
  EXPECT_TRUE(hold.empty());
}

// What cancels a held command on the picture: the picture it waits for will not come.
struct CancelCase {
  const char* name;
  HoldFacts then;  // the facts when the held commands are asked for
};

class HoldCancelTest : public ::testing::TestWithParam<CancelCase> {};

TEST_P(HoldCancelTest, ACommandWhosePictureWillNotComeIsDropped) {
  CommandHold hold;
  ASSERT_TRUE(hold.holds(command(kRecycle), facts(false, true)));  // held for c
  HeldCommand next;
  EXPECT_FALSE(hold.next(GetParam().then, next));
  EXPECT_TRUE(hold.empty());
}

HoldFacts steppedOn() {
  HoldFacts f = facts(false, true);
  f.awaitedPath = L"d";  // a step asked for d meanwhile
  return f;
}

INSTANTIATE_TEST_SUITE_P(Cases, HoldCancelTest,
                         ::testing::Values(CancelCase{"a_step_asked_for_another", steppedOn()},
                                           CancelCase{"another_stayed_on_screen", shown(L"b")},
                                           CancelCase{"nothing_loaded", shown(L"")}),
                         [](const ::testing::TestParamInfo<CancelCase>& p) { return std::string(p.param.name); });

// Held behind a walk, a command on the picture runs when nothing is awaited after it,
// and otherwise waits for the picture awaited then.
TEST(CommandHoldTest, CommandsHeldBehindAWalkRunInOrderAfterIt) {
  CommandHold hold;
  ASSERT_TRUE(hold.holds(command(kNext, true), facts(true, false)));  // Shift held with it
  ASSERT_TRUE(hold.holds(command(kSaveAs), facts(true, false)));
  ASSERT_TRUE(hold.holds(command(kStatusBar), facts(true, false)));
  HeldCommand next;
  ASSERT_TRUE(hold.next(shown(L"b"), next));
  EXPECT_EQ(next.id, kNext);
  EXPECT_TRUE(next.shift);
  // The step asked for c, which is being prepared.
  EXPECT_FALSE(hold.next(facts(false, true), next));
  EXPECT_EQ(hold.size(), 2u);
  // Another command on the picture comes meanwhile: it queues behind.
  EXPECT_TRUE(hold.holds(command(kCopyImage), facts(false, false)));
  ASSERT_TRUE(hold.next(shown(L"c"), next));
  EXPECT_EQ(next.id, kSaveAs);
  ASSERT_TRUE(hold.next(shown(L"c"), next));
  EXPECT_EQ(next.id, kStatusBar);
  ASSERT_TRUE(hold.next(shown(L"c"), next));
  EXPECT_EQ(next.id, kCopyImage);
}

struct TargetCase {
  const char* name;
  std::int32_t command;
  std::vector<const wchar_t*> list;
  std::uint32_t current;
  const wchar_t* currentPath;
  const wchar_t* shown;  // nullptr: nothing on screen
  ShownTarget want;
  std::uint32_t index;   // the entry acted on
};

class ShownTargetTest : public ::testing::TestWithParam<TargetCase> {};

TEST_P(ShownTargetTest, ActsOnTheEntryOnScreen) {
  const TargetCase& c = GetParam();
  Exhibit exhibit;
  for (const wchar_t* path : c.list) exhibit.append({path, {}, {}, {}});
  exhibit.currentIndex = c.current;
  exhibit.currentPath.assign(c.currentPath);
  const std::wstring shown = c.shown != nullptr ? c.shown : L"";
  std::uint32_t index = 99;
  EXPECT_EQ(shownTarget(*findCommandRow(c.command), exhibit, c.shown != nullptr ? &shown : nullptr, index), c.want);
  EXPECT_EQ(index, c.index);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShownTargetTest,
    ::testing::Values(
        TargetCase{"on_screen", kRecycle, {L"a", L"b", L"c"}, 1, L"b", L"b", ShownTarget::kAsIs, 1},
        // A rebuild ended the wait for c while b stayed on screen.
        TargetCase{"wait_given_up", kRecycle, {L"a", L"b", L"c"}, 2, L"c", L"b", ShownTarget::kRealign, 1},
        TargetCase{"shown_left_the_list", kRecycle, {L"a", L"c"}, 1, L"c", L"b", ShownTarget::kRefuse, 1},
        TargetCase{"nothing_on_screen", kRecycle, {L"bad1", L"bad2"}, 1, L"bad2", nullptr, ShownTarget::kRefuse, 1},
        // Commands that need no entry run as they are.
        TargetCase{"paste_with_nothing_on_screen", kPaste, {L"a"}, 0, L"a", nullptr, ShownTarget::kAsIs, 0},
        TargetCase{"zoom_shown_left_the_list", 1211, {L"a", L"c"}, 1, L"c", L"b", ShownTarget::kAsIs, 1},
        // A pasted picture is no entry: the command's own "Not a file" or pixels decide.
        TargetCase{"pasted_picture", kSaveAs, {L"a", L"b"}, 1, L"Clipboard_Image", L"Clipboard_Image",
                   ShownTarget::kAsIs, 1},
        // Of two entries of the same file, the current one when it is that file.
        TargetCase{"duplicate_current", kRecycle, {L"a", L"b", L"a"}, 2, L"a", L"a", ShownTarget::kAsIs, 2}),
    [](const ::testing::TestParamInfo<TargetCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace vistelo
