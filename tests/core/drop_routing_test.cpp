/*
 * Drives DropRouting through scripted drags and checks, call by call, what it does with the
 * per-folder drop targets it gets from FolderDropTargets. FakeTargets hands out a FakeTarget for
 * each folder that has a Behaviour, naming it after the folder and its place in the handing-out
 * order. Every target call lands in one shared log, which tests compare through takeLog. A target
 * answers each call from its folder's current Behaviour, so a test can change the answer mid-drag.
 * The fixture destroys the routing before checking that each handed-out target was released
 * exactly once, so the routing's destructor is exercised by every test.
 */
#include "catalog/drop_routing.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vistelo {
namespace {

// Effect bits with OLE's DROPEFFECT values; combined as kAll they make the 7 that appears as e7 in
// the logs.
constexpr std::uint32_t kCopy = 1;
constexpr std::uint32_t kMove = 2;
constexpr std::uint32_t kLink = 4;
constexpr std::int32_t kFalse = 1;  // S_FALSE: a success that is not S_OK

// How the shell's target of a folder answers.
struct Behaviour {
  // By default every call succeeds with copy, so a default folder accepts a drag.
  std::int32_t enterResult = kDropOk;
  std::uint32_t enterEffect = kCopy;
  std::int32_t overResult = kDropOk;
  std::uint32_t overEffect = kCopy;
  std::int32_t leaveResult = kDropOk;
  std::int32_t dropResult = kDropOk;
  std::uint32_t dropEffect = kCopy;
};

class FakeTargets;

// Writes every call to the shared log as "<name> <call>" and fails the test on any
// call after release.
class FakeTarget : public FolderDropTarget {
 public:
  FakeTarget(FakeTargets& owner, std::string name, std::wstring folder)
      : owner_(owner), name_(std::move(name)), folder_(std::move(folder)) {}

  std::int32_t dragEnter(std::uint32_t keys, std::int32_t x, std::int32_t y, std::uint32_t& effect) override;
  std::int32_t dragOver(std::uint32_t keys, std::int32_t x, std::int32_t y, std::uint32_t& effect) override;
  std::int32_t dragLeave() override;
  std::int32_t drop(std::uint32_t keys, std::int32_t x, std::int32_t y, std::uint32_t& effect) override;
  void release() override;

  // Counts release calls; the fixture expects exactly 1 per target at the end.
  int releases = 0;

 private:
  void note(const std::string& call);
  const Behaviour& behaviour() const;

  // The owner's log and folder table are shared by all the targets it hands out.
  FakeTargets& owner_;
  std::string name_;
  std::wstring folder_;
};

class FakeTargets : public FolderDropTargets {
 public:
  // Folders without a behaviour have no drop target.
  std::map<std::wstring, Behaviour> folders;
  std::vector<std::string> log;

  // The number after # counts the targets handed out so far, so a folder without a behaviour uses
  // no number: after A#1, a miss on C and then B gives B#2.
  FolderDropTarget* targetFor(const std::wstring& folder) override {
    const auto found = folders.find(folder);
    const std::string name = narrow(folder) + "#" + std::to_string(targets_.size() + 1);
    if (found == folders.end()) {
      log.push_back("none for " + narrow(folder));
      return nullptr;
    }
    log.push_back("get " + name);
    // Targets stay owned here after release, so a call on a released target is still caught and
    // reported by note.
    targets_.push_back(std::make_unique<FakeTarget>(*this, name, folder));
    return targets_.back().get();
  }

  // Every target handed out has been released exactly once.
  void expectAllReleasedOnce() const {
    for (std::size_t i = 0; i < targets_.size(); ++i) EXPECT_EQ(targets_[i]->releases, 1) << "target " << i + 1;
  }
  std::size_t handedOut() const { return targets_.size(); }

  // Returns the log and leaves it empty, so the next comparison sees only calls made after this
  // one.
  std::vector<std::string> takeLog() {
    std::vector<std::string> out;
    out.swap(log);
    return out;
  }

  // Keeps only the low byte of each character; the folder names used here are single ASCII
  // letters.
  static std::string narrow(const std::wstring& text) {
    std::string out;
    for (wchar_t c : text) out += static_cast<char>(c);
    return out;
  }

 private:
  std::vector<std::unique_ptr<FakeTarget>> targets_;
};

void FakeTarget::note(const std::string& call) {
  // The misuse is reported, but the call is still logged, so the log comparison shows where it
  // happened.
  if (releases > 0) ADD_FAILURE() << name_ << " used after release: " << call;
  owner_.log.push_back(name_ + " " + call);
}

// Looked up on every call, not stored at creation, so changing a folder's behaviour mid-drag
// affects a target already handed out.
const Behaviour& FakeTarget::behaviour() const { return owner_.folders.at(folder_); }

// Formats a call's arguments as keys,x,y followed by e and the effect as offered, e.g. 1,10,20 e7
// for over().
std::string place(std::uint32_t keys, std::int32_t x, std::int32_t y, std::uint32_t effect) {
  return std::to_string(keys) + "," + std::to_string(x) + "," + std::to_string(y) + " e" + std::to_string(effect);
}

std::int32_t FakeTarget::dragEnter(std::uint32_t keys, std::int32_t x, std::int32_t y, std::uint32_t& effect) {
  // The effect is logged before it is overwritten, so the log shows what the routing offered, not
  // what the target answered.
  note("enter " + place(keys, x, y, effect));
  effect = behaviour().enterEffect;
  return behaviour().enterResult;
}

std::int32_t FakeTarget::dragOver(std::uint32_t keys, std::int32_t x, std::int32_t y, std::uint32_t& effect) {
  note("over " + place(keys, x, y, effect));
  effect = behaviour().overEffect;
  return behaviour().overResult;
}

std::int32_t FakeTarget::dragLeave() {
  note("leave");
  return behaviour().leaveResult;
}

std::int32_t FakeTarget::drop(std::uint32_t keys, std::int32_t x, std::int32_t y, std::uint32_t& effect) {
  note("drop " + place(keys, x, y, effect));
  effect = behaviour().dropEffect;
  return behaviour().dropResult;
}

void FakeTarget::release() {
  if (releases > 0) ADD_FAILURE() << name_ << " released twice";
  ++releases;
  owner_.log.push_back(name_ + " release");
}

using Log = std::vector<std::string>;

const std::wstring kA = L"A";
const std::wstring kB = L"B";
constexpr std::uint32_t kAll = kCopy | kMove | kLink;

class DropRoutingTest : public ::testing::Test {
 protected:
  // A and B both accept by default; tests change their behaviours before or during a drag.
  DropRoutingTest() {
    targets.folders[kA] = Behaviour{};
    targets.folders[kB] = Behaviour{};
  }
  ~DropRoutingTest() override {
    // The routing goes first, so any target it still holds is released before the counts are
    // checked.
    routing.reset();
    targets.expectAllReleasedOnce();
  }

  // A movement offering every effect; returns the effect the routing answers.
  std::uint32_t over(const std::wstring& folder, std::int32_t* result = nullptr) {
    // Every movement uses keys 1 at 10,20 with all three effects, hence the 1,10,20 e7 entries in
    // the expected logs.
    std::uint32_t effect = kAll;
    const std::int32_t r = routing->dragOver(folder, 1, 10, 20, effect);
    if (result != nullptr) *result = r;
    return effect;
  }

  FakeTargets targets;
  // Declared after targets, so it is built after targets and destroyed before it.
  std::unique_ptr<DropRouting> routing = std::make_unique<DropRouting>(targets);
};

// dragEnter fetches no target; a target is fetched only once a movement names a folder.
TEST_F(DropRoutingTest, EnterStartsWithNoEffectAndNoTarget) {
  std::uint32_t effect = kAll;
  EXPECT_EQ(routing->dragEnter(effect), kDropOk);
  EXPECT_EQ(effect, kDropEffectNone);
  EXPECT_FALSE(routing->holdsTarget());
  EXPECT_TRUE(targets.log.empty());
}

TEST_F(DropRoutingTest, AcceptedDragDropsOnTheHeldTarget) {
  targets.folders[kA].dropResult = kFalse;
  targets.folders[kA].dropEffect = kMove;
  std::uint32_t effect = kAll;
  routing->dragEnter(effect);
  // The first movement over A fetches a target, enters it and moves over it, all logged under A#1.
  EXPECT_EQ(over(kA), kCopy);
  EXPECT_TRUE(routing->holdsTarget());
  EXPECT_EQ(routing->heldFolder(), kA);
  EXPECT_EQ(over(kA), kCopy);
  effect = kAll;
  EXPECT_EQ(routing->drop(3, 7, 8, effect), kFalse);  // the target's own result
  EXPECT_EQ(effect, kMove);
  EXPECT_FALSE(routing->holdsTarget());
  EXPECT_EQ(routing->heldFolder(), L"");
  EXPECT_EQ(targets.takeLog(), (Log{"get A#1", "A#1 enter 1,10,20 e7", "A#1 over 1,10,20 e7", "A#1 over 1,10,20 e7",
                                    "A#1 drop 3,7,8 e7", "A#1 release"}));
}

TEST_F(DropRoutingTest, EnterAndFirstOverEachGetTheOfferedEffect) {
  // The target narrows the effect on entering; the movement after it still sees the offer.
  targets.folders[kA].enterEffect = kLink;
  targets.folders[kA].overEffect = kMove;
  // The answer is the over effect, move, not the link that the enter gave.
  EXPECT_EQ(over(kA), kMove);
  EXPECT_EQ(targets.takeLog(), (Log{"get A#1", "A#1 enter 1,10,20 e7", "A#1 over 1,10,20 e7"}));
}

// A success other than S_OK from the target is passed back unchanged, on the first movement and on
// later ones.
TEST_F(DropRoutingTest, OverPassesOnTheTargetsSuccessResult) {
  targets.folders[kA].overResult = kFalse;
  std::int32_t result = kDropFailed;
  EXPECT_EQ(over(kA, &result), kCopy);
  EXPECT_EQ(result, kFalse);
  EXPECT_EQ(over(kA, &result), kCopy);
  EXPECT_EQ(result, kFalse);
}

// Switching folders ends the old target completely, leave then release, before the new one is
// fetched and entered.
TEST_F(DropRoutingTest, FolderChangeLeavesAndReleasesTheOldTargetFirst) {
  over(kA);
  targets.takeLog();
  EXPECT_EQ(over(kB), kCopy);
  EXPECT_EQ(routing->heldFolder(), kB);
  EXPECT_EQ(targets.takeLog(), (Log{"A#1 leave", "A#1 release", "get B#2", "B#2 enter 1,10,20 e7",
                                    "B#2 over 1,10,20 e7"}));
  // Back to A: a new target for it.
  over(kA);
  // Going back to A fetches a new target, A#3, rather than reusing A#1.
  EXPECT_EQ(targets.takeLog(), (Log{"B#2 leave", "B#2 release", "get A#3", "A#3 enter 1,10,20 e7",
                                    "A#3 over 1,10,20 e7"}));
  std::uint32_t effect = kAll;
  routing->drop(0, 0, 0, effect);
  EXPECT_EQ(targets.takeLog(), (Log{"A#3 drop 0,0,0 e7", "A#3 release"}));
}

// An empty folder name means no folder under the cursor. The held target is left and released, and
// the answer is no effect with an OK result; later movements and the drop then call nothing.
TEST_F(DropRoutingTest, NoFolderUnderTheCursorLetsTheTargetGo) {
  over(kA);
  targets.takeLog();
  std::int32_t result = kDropFailed;
  EXPECT_EQ(over(L"", &result), kDropEffectNone);
  EXPECT_EQ(result, kDropOk);
  EXPECT_FALSE(routing->holdsTarget());
  EXPECT_EQ(targets.takeLog(), (Log{"A#1 leave", "A#1 release"}));
  // Still nothing: nothing asked, nothing called.
  EXPECT_EQ(over(L""), kDropEffectNone);
  EXPECT_TRUE(targets.log.empty());
  std::uint32_t effect = kAll;
  EXPECT_EQ(routing->drop(0, 0, 0, effect), kDropOk);
  EXPECT_EQ(effect, kDropEffectNone);
  EXPECT_TRUE(targets.log.empty());
}

// C has no Behaviour, so targetFor logs none for C and returns nullptr; the routing answers no
// effect with an OK result and holds nothing.
TEST_F(DropRoutingTest, FolderWithoutATargetGivesNoEffect) {
  std::int32_t result = kDropFailed;
  EXPECT_EQ(over(L"C", &result), kDropEffectNone);
  EXPECT_EQ(result, kDropOk);
  EXPECT_FALSE(routing->holdsTarget());
  // Moving from a held target to such a folder leaves the target.
  over(kA);
  targets.takeLog();
  EXPECT_EQ(over(L"C"), kDropEffectNone);
  EXPECT_FALSE(routing->holdsTarget());
  EXPECT_EQ(targets.takeLog(), (Log{"A#1 leave", "A#1 release", "none for C"}));
  std::uint32_t effect = kAll;
  EXPECT_EQ(routing->drop(0, 0, 0, effect), kDropOk);
  EXPECT_EQ(effect, kDropEffectNone);
  EXPECT_TRUE(targets.log.empty());
}

TEST_F(DropRoutingTest, DropWithNothingHeldDoesNothing) {
  std::uint32_t effect = kAll;
  routing->dragEnter(effect);
  effect = kAll;
  EXPECT_EQ(routing->drop(1, 2, 3, effect), kDropOk);
  EXPECT_EQ(effect, kDropEffectNone);
  EXPECT_EQ(targets.handedOut(), 0u);
  EXPECT_TRUE(targets.log.empty());
}

// A target whose enter fails is kept but counts as not entered, and the routing answers no effect
// with OK instead of the failure.
TEST_F(DropRoutingTest, FailedEnterHoldsTheTargetUnenteredUntilTheNextMovement) {
  targets.folders[kA].enterResult = kDropFailed;
  std::int32_t result = kDropFailed;
  EXPECT_EQ(over(kA, &result), kDropEffectNone);  // the target's own answer is not taken
  EXPECT_EQ(result, kDropOk);
  EXPECT_TRUE(routing->holdsTarget());
  EXPECT_EQ(targets.takeLog(), (Log{"get A#1", "A#1 enter 1,10,20 e7"}));
  // It is never moved over or left: the next movement tries a fresh target.
  targets.folders[kA].enterResult = kDropOk;
  EXPECT_EQ(over(kA), kCopy);
  // The unentered A#1 is released without a leave; then A#2 is fetched and, now succeeding,
  // entered and moved over.
  EXPECT_EQ(targets.takeLog(), (Log{"A#1 release", "get A#2", "A#2 enter 1,10,20 e7", "A#2 over 1,10,20 e7"}));
}

// Neither a drop nor dragLeave calls an unentered target; each only releases it.
TEST_F(DropRoutingTest, FailedEnterIsNeitherLeftNorDroppedOn) {
  targets.folders[kA].enterResult = kDropFailed;
  over(kA);
  targets.takeLog();
  std::uint32_t effect = kAll;
  EXPECT_EQ(routing->drop(0, 0, 0, effect), kDropOk);
  EXPECT_EQ(effect, kDropEffectNone);
  EXPECT_EQ(targets.takeLog(), (Log{"A#1 release"}));

  over(kA);
  targets.takeLog();
  EXPECT_EQ(routing->dragLeave(), kDropOk);
  EXPECT_EQ(targets.takeLog(), (Log{"A#2 release"}));
}

// An over that fails right after a successful enter leaves the target entered but not accepting.
TEST_F(DropRoutingTest, FailedFirstOverIsNotAnAcceptance) {
  targets.folders[kA].overResult = kDropFailed;
  targets.folders[kA].overEffect = kMove;  // whatever it wrote, the answer is none
  std::int32_t result = kDropFailed;
  EXPECT_EQ(over(kA, &result), kDropEffectNone);
  EXPECT_EQ(result, kDropOk);
  EXPECT_TRUE(routing->holdsTarget());
  targets.takeLog();
  // Entered, so the drop that follows leaves it instead of dropping.
  std::uint32_t effect = kAll;
  EXPECT_EQ(routing->drop(0, 0, 0, effect), kDropOk);
  EXPECT_EQ(effect, kDropEffectNone);
  EXPECT_EQ(targets.takeLog(), (Log{"A#1 leave", "A#1 release"}));
}

// Each movement decides acceptance anew, so a failed over after an accepted one means the drop
// only leaves.
TEST_F(DropRoutingTest, LaterFailedOverTakesBackTheAcceptance) {
  over(kA);
  targets.folders[kA].overResult = kDropFailed;
  std::int32_t result = kDropFailed;
  EXPECT_EQ(over(kA, &result), kDropEffectNone);
  EXPECT_EQ(result, kDropOk);
  targets.takeLog();
  std::uint32_t effect = kAll;
  routing->drop(0, 0, 0, effect);
  EXPECT_EQ(effect, kDropEffectNone);
  EXPECT_EQ(targets.takeLog(), (Log{"A#1 leave", "A#1 release"}));
}

// A target answering no effect on over counts as refusing, so the drop leaves it instead.
TEST_F(DropRoutingTest, RefusingTargetGetsNoDrop) {
  targets.folders[kA].overEffect = kDropEffectNone;
  EXPECT_EQ(over(kA), kDropEffectNone);
  targets.takeLog();
  std::uint32_t effect = kAll;
  EXPECT_EQ(routing->drop(0, 0, 0, effect), kDropOk);
  EXPECT_EQ(effect, kDropEffectNone);
  EXPECT_EQ(targets.takeLog(), (Log{"A#1 leave", "A#1 release"}));
}

// Only the last over counts: A refuses, then accepts link and gets the drop; B accepts copy, then
// refuses and is only left.
TEST_F(DropRoutingTest, AcceptanceFollowsTheLastMovement) {
  targets.folders[kA].overEffect = kDropEffectNone;
  over(kA);
  targets.folders[kA].overEffect = kLink;
  EXPECT_EQ(over(kA), kLink);  // refused, then accepted: the drop goes through
  targets.takeLog();
  std::uint32_t effect = kAll;
  routing->drop(0, 0, 0, effect);
  EXPECT_EQ(targets.takeLog(), (Log{"A#1 drop 0,0,0 e7", "A#1 release"}));

  over(kB);
  targets.folders[kB].overEffect = kDropEffectNone;
  EXPECT_EQ(over(kB), kDropEffectNone);  // accepted, then refused: no drop
  targets.takeLog();
  effect = kAll;
  routing->drop(0, 0, 0, effect);
  EXPECT_EQ(effect, kDropEffectNone);
  EXPECT_EQ(targets.takeLog(), (Log{"B#2 leave", "B#2 release"}));
}

// A failed drop result is returned to the caller, and the target is released all the same.
TEST_F(DropRoutingTest, FailedDropIsPassedOnAndTheTargetStillReleased) {
  targets.folders[kA].dropResult = kDropFailed;
  over(kA);
  targets.takeLog();
  std::uint32_t effect = kAll;
  EXPECT_EQ(routing->drop(0, 0, 0, effect), kDropFailed);
  EXPECT_FALSE(routing->holdsTarget());
  EXPECT_EQ(targets.takeLog(), (Log{"A#1 drop 0,0,0 e7", "A#1 release"}));
}

// dragLeave returns the target's leave result; with nothing held it returns OK and calls nothing.
TEST_F(DropRoutingTest, LeaveTellsAnEnteredTargetAndPassesOnItsResult) {
  targets.folders[kA].leaveResult = kFalse;
  over(kA);
  targets.takeLog();
  EXPECT_EQ(routing->dragLeave(), kFalse);
  EXPECT_FALSE(routing->holdsTarget());
  EXPECT_EQ(targets.takeLog(), (Log{"A#1 leave", "A#1 release"}));
  EXPECT_EQ(routing->dragLeave(), kDropOk);
  EXPECT_TRUE(targets.log.empty());
}

// A new dragEnter while a target is held releases it without a leave, and the drop that follows
// reaches nothing.
TEST_F(DropRoutingTest, NewDragLetsGoOfAnOldTargetWithoutLeaving) {
  over(kA);
  targets.takeLog();
  std::uint32_t effect = kAll;
  EXPECT_EQ(routing->dragEnter(effect), kDropOk);
  EXPECT_EQ(effect, kDropEffectNone);
  EXPECT_FALSE(routing->holdsTarget());
  EXPECT_EQ(targets.takeLog(), (Log{"A#1 release"}));
  // A drop straight after the new enter reaches nobody.
  effect = kAll;
  routing->drop(0, 0, 0, effect);
  EXPECT_EQ(effect, kDropEffectNone);
  EXPECT_TRUE(targets.log.empty());
}

// Destroying the routing while it holds an entered target only releases it; no leave is sent.
TEST_F(DropRoutingTest, EndingWhileHoldingReleasesWithoutLeaving) {
  over(kA);
  targets.takeLog();
  routing.reset();
  EXPECT_EQ(targets.takeLog(), (Log{"A#1 release"}));
}

TEST_F(DropRoutingTest, EndingWhileHoldingAnUnenteredTargetReleasesIt) {
  targets.folders[kA].enterResult = kDropFailed;
  over(kA);
  targets.takeLog();
  routing.reset();
  EXPECT_EQ(targets.takeLog(), (Log{"A#1 release"}));
}

// Traced: A gives A#1, the empty name releases it, and B gives B#2. F fails to enter on two
// movements in a row, giving F#3 and F#4. C gets no target and no number. Then come R#5, A#6, R#7,
// B#8 (kept over both B movements), F#9, and finally A#10, which accepts and gets the only drop.
TEST_F(DropRoutingTest, LongDragReleasesEveryTargetOnce) {
  // Wandering over folders, with and without targets, entering and failing.
  targets.folders[L"F"] = Behaviour{};
  targets.folders[L"F"].enterResult = kDropFailed;
  targets.folders[L"R"] = Behaviour{};
  targets.folders[L"R"].overEffect = kDropEffectNone;
  const std::wstring path[] = {L"A", L"A", L"", L"B", L"F", L"F", L"C", L"R", L"A", L"R", L"B", L"B", L"F", L"A"};
  std::uint32_t effect = kAll;
  routing->dragEnter(effect);
  for (const std::wstring& folder : path) over(folder);
  effect = kAll;
  EXPECT_EQ(routing->drop(0, 0, 0, effect), kDropOk);
  // The drop effect is A's default, copy.
  EXPECT_EQ(effect, kCopy);
  // Only the last target got a drop.
  int drops = 0;
  for (const std::string& line : targets.log) {
    if (line.find(" drop ") == std::string::npos) continue;
    ++drops;
    // A prefix test: the line must start with A#.
    EXPECT_EQ(line.rfind("A#", 0), 0u) << line;
  }
  EXPECT_EQ(drops, 1);
  // Every target that entered was left or dropped on once; one that failed to enter never.
  for (const std::string& line : targets.log) {
    if (line.rfind("get ", 0) != 0) continue;
    // Strips the leading "get " to leave the target's name, e.g. A#10.
    const std::string name = line.substr(4);
    int ends = 0;
    for (const std::string& other : targets.log)
      if (other == name + " leave" || other.rfind(name + " drop ", 0) == 0) ++ends;
    // F targets never entered, so they must have neither a leave nor a drop; every other target,
    // R's refusing ones included, has exactly one.
    EXPECT_EQ(ends, name[0] == 'F' ? 0 : 1) << name;
  }
}

}  // namespace
}  // namespace vistelo
