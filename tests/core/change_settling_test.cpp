#include "exhibit/change_settling.h"

#include <gtest/gtest.h>

namespace vistelo {
namespace {

TEST(ChangeSettlingTest, NothingIsDueWithoutAChange) {
  ChangeSettling settling;
  EXPECT_FALSE(settling.due(1000000));
  EXPECT_EQ(settling.waitFor(0), ChangeSettling::kForever);
}

// Fifty copies 50 ms apart are one rebuild, 200 ms after the last.
TEST(ChangeSettlingTest, ABurstBecomesOneRebuildAfterAQuietSpell) {
  ChangeSettling settling;
  std::uint64_t now = 10000;
  int rebuilds = 0;
  for (int copy = 0; copy < 50; ++copy) {
    settling.changed(now);
    EXPECT_EQ(settling.waitFor(now), kSettleMilliseconds);
    now += 50;
    if (settling.due(now)) ++rebuilds, settling.rebuildAsked();
  }
  EXPECT_EQ(rebuilds, 0);
  now += 149;
  EXPECT_FALSE(settling.due(now));
  EXPECT_EQ(settling.waitFor(now), 1u);
  now += 1;
  EXPECT_TRUE(settling.due(now));
  settling.rebuildAsked();
  EXPECT_FALSE(settling.due(now + 10000));
}

// A folder written to without pause still gets its rebuild, a while after the first change.
TEST(ChangeSettlingTest, SteadyActivityCannotPutTheRebuildOffForEver) {
  ChangeSettling settling;
  std::uint64_t now = 0;
  settling.changed(now);
  while (!settling.due(now)) {
    now += 100;
    settling.changed(now);
    ASSERT_LE(now, kLongestSettleMilliseconds);
  }
  EXPECT_EQ(now, kLongestSettleMilliseconds);
  // A change after the rebuild was asked for starts a new wait of its own.
  settling.rebuildAsked();
  settling.changed(now + 1);
  EXPECT_FALSE(settling.due(now + 2));
  EXPECT_TRUE(settling.due(now + 1 + kSettleMilliseconds));
}

ExhibitEntry entry(std::uint32_t created, std::uint32_t modified, std::uint32_t accessed) {
  ExhibitEntry e;
  e.created = {created, 0};
  e.modified = {modified, 0};
  e.accessed = {0, accessed};  // high halves count too
  return e;
}

TEST(LatestEntryTest, TheLatestTimeOfTheKindWinsAndTheFirstOfEqualOnes) {
  const std::vector<ExhibitEntry> entries = {entry(5, 9, 1), entry(7, 9, 3), entry(7, 2, 2)};
  EXPECT_EQ(latestEntry(entries, 1), 1);
  EXPECT_EQ(latestEntry(entries, 2), 0);
  EXPECT_EQ(latestEntry(entries, 3), 1);
  EXPECT_EQ(latestEntry(entries, 0), -1);
  EXPECT_EQ(latestEntry(entries, 4), -1);
  EXPECT_EQ(latestEntry({}, 1), -1);
}

}  // namespace
}  // namespace vistelo
