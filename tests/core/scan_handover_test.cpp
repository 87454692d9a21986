// How a walk's results reach the window: the batch queue between the threads, and the
// changes the window made meanwhile carried over to the walk's final list.
#include <gtest/gtest.h>

#include <thread>

#include "exhibit/scan_batches.h"
#include "exhibit/walk_changes.h"

namespace vistelo {
namespace {

// Splits the 64-bit access time into its low and high 32-bit halves, so entry(p, 3) carries {3, 0}
// and ticks() gives 3 back.
ExhibitEntry entry(const std::wstring& path, std::uint64_t accessed = 0) {
  return ExhibitEntry{path, {}, {}, {static_cast<std::uint32_t>(accessed), static_cast<std::uint32_t>(accessed >> 32)}};
}

// One batch of a walk: its generation, whether it ends the walk, and entries whose access time is
// zero.
ScanBatch batchOf(std::uint32_t generation, std::initializer_list<const wchar_t*> paths, bool final = false) {
  ScanBatch batch;
  batch.generation = generation;
  batch.final = final;
  for (const wchar_t* p : paths) batch.entries.push_back(entry(p));
  return batch;
}

TEST(ScanBatchQueueTest, TakesBatchesInTheOrderTheyCame) {
  ScanBatchQueue queue;
  queue.push(batchOf(1, {L"C:\\a.jpg"}));
  queue.push(batchOf(2, {L"C:\\b.jpg", L"C:\\c.jpg"}, true));
  ScanBatch taken;
  ASSERT_TRUE(queue.take(taken));
  EXPECT_EQ(taken.generation, 1u);
  EXPECT_FALSE(taken.final);
  ASSERT_TRUE(queue.take(taken));
  EXPECT_EQ(taken.generation, 2u);
  EXPECT_TRUE(taken.final);
  EXPECT_EQ(taken.entries.size(), 2u);
  // take reports false once the queue is empty, rather than waiting.
  EXPECT_FALSE(queue.take(taken));
}

TEST(ScanBatchQueueTest, ClearDropsEverythingWaiting) {
  ScanBatchQueue queue;
  queue.push(batchOf(1, {L"C:\\a.jpg"}));
  queue.push(batchOf(1, {L"C:\\b.jpg"}));
  queue.clear();
  ScanBatch taken;
  // Both waiting batches are gone, whatever their generation.
  EXPECT_FALSE(queue.take(taken));
}

TEST(ScanBatchQueueTest, EveryBatchOfAnotherThreadArrivesOnceWhileTaken) {
  // The walk's thread pushes while the window takes: nothing lost, nothing doubled,
  // each batch whole.
  constexpr std::uint32_t kBatches = 2000;
  ScanBatchQueue queue;
  std::thread walk([&queue] {
    for (std::uint32_t i = 0; i < kBatches; ++i) {
      ScanBatch batch;
      batch.generation = i;
      // Sizes cycle from 1 to 7 and every entry names its batch, so a batch taken half filled, or
      // one belonging to another index, fails the checks below.
      batch.entries.assign(i % 7 + 1, entry(L"C:\\" + std::to_wstring(i) + L".jpg"));
      queue.push(std::move(batch));
    }
  });
  std::uint32_t next = 0;
  ScanBatch taken;
  while (next < kBatches) {
    // take does not block: an empty queue only means the walk has not pushed yet, so the loop
    // yields and asks again.
    if (!queue.take(taken)) {
      std::this_thread::yield();
      continue;
    }
    // Generations must arrive in push order, with none skipped or repeated.
    ASSERT_EQ(taken.generation, next);
    ASSERT_EQ(taken.entries.size(), next % 7 + 1);
    EXPECT_EQ(taken.entries.back().path, L"C:\\" + std::to_wstring(next) + L".jpg");
    ++next;
  }
  walk.join();
  // Once the walk has ended and all 2000 batches are taken, nothing extra is left.
  EXPECT_FALSE(queue.take(taken));
}

std::vector<std::wstring> pathsOf(const std::vector<ExhibitEntry>& list) {
  std::vector<std::wstring> paths;
  for (const ExhibitEntry& e : list) paths.push_back(e.path);
  return paths;
}

TEST(WalkChangesTest, RemovalsLeaveAndShownEntriesKeepTheirTime) {
  WalkChanges changes;
  changes.shown(L"C:\\b.jpg", {5, 1});
  changes.removed(L"C:\\c.jpg");
  changes.shown(L"C:\\d.jpg", {7, 0});
  changes.shown(L"C:\\d.jpg", {9, 0});  // shown twice: the later time counts
  std::vector<ExhibitEntry> list = {entry(L"C:\\a.jpg", 3), entry(L"C:\\b.jpg", 3), entry(L"C:\\c.jpg", 3),
                                    entry(L"C:\\d.jpg", 3)};
  // applyTo drops removed paths, keeps the rest in their order, and sets the access time of each
  // shown entry; a keeps its starting 3.
  changes.applyTo(list);
  EXPECT_EQ(pathsOf(list), (std::vector<std::wstring>{L"C:\\a.jpg", L"C:\\b.jpg", L"C:\\d.jpg"}));
  EXPECT_EQ(list[0].accessed.ticks(), 3u);
  EXPECT_EQ(list[1].accessed, (FileTime{5, 1}));
  EXPECT_EQ(list[2].accessed, (FileTime{9, 0}));
}

TEST(WalkChangesTest, AShownEntryThatWasThenRemovedStaysOut) {
  WalkChanges changes;
  changes.shown(L"C:\\a.jpg", {5, 0});
  // A removal wins over a later shown of the same path.
  changes.removed(L"C:\\a.jpg");
  changes.shown(L"C:\\a.jpg", {6, 0});
  std::vector<ExhibitEntry> list = {entry(L"C:\\a.jpg"), entry(L"C:\\A.jpg")};
  changes.applyTo(list);
  EXPECT_EQ(pathsOf(list), (std::vector<std::wstring>{L"C:\\A.jpg"}));  // paths compare exactly
}

TEST(WalkChangesTest, ClearedChangesTouchNothing) {
  WalkChanges changes;
  changes.removed(L"C:\\a.jpg");
  changes.shown(L"C:\\b.jpg", {5, 0});
  // clear forgets both kinds of change, so applyTo below leaves the list and its times as they
  // were.
  changes.clear();
  EXPECT_TRUE(changes.empty());
  std::vector<ExhibitEntry> list = {entry(L"C:\\a.jpg", 1), entry(L"C:\\b.jpg", 1)};
  changes.applyTo(list);
  EXPECT_EQ(list.size(), 2u);
  EXPECT_EQ(list[1].accessed.ticks(), 1u);
}

}  // namespace
}  // namespace vistelo
