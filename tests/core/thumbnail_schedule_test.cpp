/*
 * Tests for ThumbnailScheduler, which turns a visible item range over a list of ExhibitEntry
 * values into orders to submit and cancel thumbnail jobs. The Catalog fixture plays the caller: it
 * passes the list, cell size and ThumbnailCache to each update, records every submitted job by id,
 * and lets tests report jobs done with finished() or call them all off with cancelAll(). The cases
 * fix the order of requests: visible items first, then the page ahead, then the page behind,
 * nearest first. They also fix the cap on jobs out, the skipping of cached keys, and cancelling
 * when an item's key changes or the item falls out of the wanted run.
 */
#include "catalog/thumbnail_schedule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace vistelo {
namespace {

constexpr std::uint32_t kCell = 96;

// Every entry gets its own path and a modification time with low part i + 1 and high part 7, so
// every item has a distinct ThumbKey.
std::vector<ExhibitEntry> entries(std::uint32_t count) {
  std::vector<ExhibitEntry> list;
  for (std::uint32_t i = 0; i < count; ++i) {
    ExhibitEntry e;
    e.path = L"C:\\pictures\\" + std::to_wstring(i) + L".jpg";
    e.modified = FileTime{i + 1, 7};
    list.push_back(e);
  }
  return list;
}

// Keeps only the item indexes of submitted jobs, in submission order, so tests can compare the
// order the scheduler chose.
std::vector<std::uint32_t> itemsOf(const std::vector<ThumbJob>& jobs) {
  std::vector<std::uint32_t> items;
  for (const ThumbJob& job : jobs) items.push_back(job.item);
  return items;
}

// Cancel lists are compared after sorting, so the tests do not depend on the order of cancels.
std::vector<std::uint32_t> sorted(std::vector<std::uint32_t> ids) {
  std::sort(ids.begin(), ids.end());
  return ids;
}

// Remembers which job was asked for which item, as the catalog does.
struct Catalog {
  // jobs is the scheduler's cap on jobs out at once; the limit tests show update submits no more
  // than that many.
  explicit Catalog(std::uint32_t count, std::uint32_t jobs = 64) : list(entries(count)), scheduler(jobs) {}

  // Each submitted job is checked before it is recorded: its id is nonzero, its key is what
  // thumbKeyOf gives for that item at this cell, and its id was never handed out before, even
  // after a cancel or cancelAll.
  ScheduleOrders update(std::uint32_t first, std::uint32_t last, std::uint32_t cell = kCell) {
    ScheduleOrders orders = scheduler.update(list, cell, ItemRange{first, last}, cache);
    for (const ThumbJob& job : orders.submit) {
      EXPECT_NE(job.id, 0u);
      EXPECT_EQ(job.key, thumbKeyOf(list[job.item], cell));
      EXPECT_EQ(jobOf.count(job.id), 0u) << "id " << job.id << " given twice";
      jobOf[job.id] = job;
    }
    return orders;
  }
  // jobOf is never pruned, so this collects every id ever submitted for the items, cancelled and
  // finished ones included, sorted so it can be compared with a sorted cancel list.
  std::vector<std::uint32_t> idsFor(std::vector<std::uint32_t> items) const {
    std::vector<std::uint32_t> ids;
    for (const auto& job : jobOf) {
      if (std::find(items.begin(), items.end(), job.second.item) != items.end()) ids.push_back(job.first);
    }
    return sorted(ids);
  }
  // Returns 0 when the item never had a job, and finished() reports 0 as unknown.
  std::uint32_t idFor(std::uint32_t item) const {
    std::uint32_t id = 0;
    for (const auto& job : jobOf) {
      if (job.second.item == item) id = std::max(id, job.first);  // the latest
    }
    return id;
  }

  std::vector<ExhibitEntry> list;
  ThumbnailScheduler scheduler;
  ThumbnailCache cache{1 << 20};
  std::map<std::uint32_t, ThumbJob> jobOf;
};

TEST(ThumbKeyTest, IsThePathCellAndModificationTime) {
  ExhibitEntry e;
  e.path = L"D:\\a\\b.lnk";
  // The two FileTime parts form one 64-bit value, the second part as the high half: {0x89ABCDEF,
  // 0x01234567} gives 0x0123456789ABCDEF. The creation time is set but is not among the fields
  // checked.
  e.modified = FileTime{0x89ABCDEF, 0x01234567};
  e.created = FileTime{1, 1};
  const ThumbKey key = thumbKeyOf(e, 128);
  EXPECT_EQ(key.path, L"D:\\a\\b.lnk");
  EXPECT_EQ(key.cell, 128u);
  EXPECT_EQ(key.modified, 0x0123456789ABCDEFull);
}

struct OrderCase {
  const char* name;
  std::uint32_t count;
  ItemRange visible;
  std::vector<std::uint32_t> expected;
};

void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

class ScheduleOrderTest : public ::testing::TestWithParam<OrderCase> {};

TEST_P(ScheduleOrderTest, AsksVisibleThenAheadThenBehind) {
  Catalog catalog(GetParam().count);
  const ScheduleOrders orders = catalog.update(GetParam().visible.first, GetParam().visible.last);
  EXPECT_EQ(itemsOf(orders.submit), GetParam().expected);
  EXPECT_TRUE(orders.cancel.empty());
  // jobsOut counts jobs submitted and not yet finished or cancelled; under the cap of 64 it equals
  // the first update's submissions.
  EXPECT_EQ(catalog.scheduler.jobsOut(), GetParam().expected.size());
}

// Ranges are half-open, so {10, 13} means items 10, 11 and 12. The pages ahead and behind each
// hold as many items as the visible part has inside the list: "middle" asks for 10..12, then
// 13..15, then 9, 8, 7. In "view_past_the_end", {8, 20} over 10 items is cut to 8 and 9, so
// nothing lies ahead and only 7 and 6 lie behind. An empty, reversed or out-of-list range asks for
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Schedule, ScheduleOrderTest,
    ::testing::ValuesIn(std::vector<OrderCase>{
        {"middle", 100, {10, 13}, {10, 11, 12, 13, 14, 15, 9, 8, 7}},
        {"top", 100, {0, 3}, {0, 1, 2, 3, 4, 5}},
        {"near_top", 100, {2, 5}, {2, 3, 4, 5, 6, 7, 1, 0}},
        {"bottom", 100, {97, 100}, {97, 98, 99, 96, 95, 94}},
        {"near_bottom", 100, {95, 98}, {95, 96, 97, 98, 99, 94, 93, 92}},
        {"whole_list_in_view", 4, {0, 4}, {0, 1, 2, 3}},
        {"view_past_the_end", 10, {8, 20}, {8, 9, 7, 6}},
        {"single_item", 1, {0, 1}, {0}},
        {"empty_list", 0, {0, 5}, {}},
        {"empty_range", 100, {10, 10}, {}},
        {"reversed_range", 100, {10, 5}, {}},
        {"range_past_the_end", 10, {20, 30}, {}},
    }),
    [](const ::testing::TestParamInfo<OrderCase>& p) { return std::string(p.param.name); });

TEST(ThumbnailSchedulerTest, LimitIsKeptAndRefilledAfterFinished) {
  Catalog catalog(100, 2);
  // With a cap of 2, only the first two visible items, 10 and 11, go out.
  EXPECT_EQ(itemsOf(catalog.update(10, 14).submit), (std::vector<std::uint32_t>{10, 11}));
  // Nothing new while both are out, and nothing asked twice.
  EXPECT_TRUE(catalog.update(10, 14).submit.empty());
  EXPECT_EQ(catalog.scheduler.jobsOut(), 2u);

  // finished() returns true once per job and false after that. Putting item 10's thumbnail in the
  // cache makes the next update skip 10 and keep 11 out, so 12 fills the freed place.
  EXPECT_TRUE(catalog.scheduler.finished(catalog.idFor(10)));
  EXPECT_FALSE(catalog.scheduler.finished(catalog.idFor(10)));
  EXPECT_EQ(catalog.scheduler.jobsOut(), 1u);
  catalog.cache.insert(thumbKeyOf(catalog.list[10], kCell), Thumbnail{});
  EXPECT_EQ(itemsOf(catalog.update(10, 14).submit), (std::vector<std::uint32_t>{12}));
  EXPECT_EQ(catalog.scheduler.jobsOut(), 2u);
}

TEST(ThumbnailSchedulerTest, FinishedWithoutResultIsAskedAgain) {
  // A job that ended with nothing kept in the cache leaves its item still wanted.
  Catalog catalog(100, 1);
  EXPECT_EQ(itemsOf(catalog.update(10, 14).submit), (std::vector<std::uint32_t>{10}));
  // Finishing frees the single place, and with no cache entry for item 10, the same item is
  // submitted again under a new id, which Catalog checks.
  EXPECT_TRUE(catalog.scheduler.finished(catalog.idFor(10)));
  EXPECT_EQ(itemsOf(catalog.update(10, 14).submit), (std::vector<std::uint32_t>{10}));
}

TEST(ThumbnailSchedulerTest, UnknownIdIsNotFinished) {
  Catalog catalog(10);
  catalog.update(0, 3);
  // Id 0 and an id never issued both give false and leave the six jobs out untouched.
  EXPECT_FALSE(catalog.scheduler.finished(0));
  EXPECT_FALSE(catalog.scheduler.finished(12345));
  EXPECT_EQ(catalog.scheduler.jobsOut(), 6u);
}

TEST(ThumbnailSchedulerTest, ScrollingAwayCancelsAndAsksForTheNewView) {
  // In both directions, with a cap of 4, none of the old jobs lies in the new wanted run, so all
  // four are cancelled and the four newly visible items take their places.
  for (const std::uint32_t from : {100u, 500u}) {
    const std::uint32_t to = from == 100 ? 500 : 100;  // down, then up
    SCOPED_TRACE(::testing::Message() << from << " to " << to);
    Catalog catalog(1000, 4);
    catalog.update(from, from + 4);
    const ScheduleOrders orders = catalog.update(to, to + 4);
    EXPECT_EQ(sorted(orders.cancel), catalog.idsFor({from, from + 1, from + 2, from + 3}));
    EXPECT_EQ(itemsOf(orders.submit), (std::vector<std::uint32_t>{to, to + 1, to + 2, to + 3}));
    EXPECT_EQ(catalog.scheduler.jobsOut(), 4u);
    // A job called off is no longer out when its result comes in.
    EXPECT_FALSE(catalog.scheduler.finished(catalog.idFor(from)));
  }
}

TEST(ThumbnailSchedulerTest, JobsStillInTheWantedRunAreKept) {
  Catalog catalog(100, 6);
  // A cap of 6 holds visible 10..12 and the page ahead, 13..15.
  EXPECT_EQ(itemsOf(catalog.update(10, 13).submit), (std::vector<std::uint32_t>{10, 11, 12, 13, 14, 15}));
  // Three rows down the old view is the page behind the new one: nothing is called off.
  ScheduleOrders orders = catalog.update(13, 16);
  EXPECT_TRUE(orders.cancel.empty());
  EXPECT_TRUE(orders.submit.empty());
  // One step further, item 10 falls out of the run [11, 20).
  orders = catalog.update(14, 17);
  EXPECT_EQ(orders.cancel, (std::vector<std::uint32_t>{catalog.idFor(10)}));
  // Item 10 was cancelled, and 11..15 are still out, which leaves one place. In the new order 14
  // and 15 are already out, so 16, the first visible item not out, gets the place.
  EXPECT_EQ(itemsOf(orders.submit), (std::vector<std::uint32_t>{16}));
}

// A cache hit needs the exact key. Items 10 and 12 match and are skipped. Item 11's cached key is
// one tick older and item 9's is for cell 97, so both are still asked for.
TEST(ThumbnailSchedulerTest, CachedItemsAreNotAskedFor) {
  Catalog catalog(100);
  catalog.cache.insert(thumbKeyOf(catalog.list[10], kCell), Thumbnail{});
  catalog.cache.insert(thumbKeyOf(catalog.list[12], kCell), Thumbnail{});
  // Kept for an older version of the file, or another cell size: no help.
  ThumbKey older = thumbKeyOf(catalog.list[11], kCell);
  older.modified -= 1;
  catalog.cache.insert(older, Thumbnail{});
  catalog.cache.insert(thumbKeyOf(catalog.list[9], kCell + 1), Thumbnail{});
  EXPECT_EQ(itemsOf(catalog.update(10, 13).submit), (std::vector<std::uint32_t>{11, 13, 14, 15, 9, 8, 7}));
}

// With a cap of 3, items 10..12 are out. Raising item 11's low modification part changes its key,
// so its job is cancelled and a new job with a new id and the new ticks() value replaces it.
TEST(ThumbnailSchedulerTest, ChangedModificationCancelsAndAsksAnew) {
  Catalog catalog(100, 3);
  catalog.update(10, 13);
  const std::uint32_t old = catalog.idFor(11);
  catalog.list[11].modified.low += 1;
  const ScheduleOrders orders = catalog.update(10, 13);
  EXPECT_EQ(orders.cancel, (std::vector<std::uint32_t>{old}));
  ASSERT_EQ(itemsOf(orders.submit), (std::vector<std::uint32_t>{11}));
  EXPECT_NE(orders.submit[0].id, old);
  EXPECT_EQ(orders.submit[0].key.modified, catalog.list[11].modified.ticks());
}

TEST(ThumbnailSchedulerTest, AnotherEntryAtTheItemCancels) {
  // The list was sorted anew: item 11 is now another file.
  Catalog catalog(100, 3);
  catalog.update(10, 13);
  const std::uint32_t old = catalog.idFor(11);
  catalog.list[11].path = L"C:\\pictures\\other.jpg";
  const ScheduleOrders orders = catalog.update(10, 13);
  // This is the same key check as before, now failing on the path.
  EXPECT_EQ(orders.cancel, (std::vector<std::uint32_t>{old}));
  ASSERT_EQ(orders.submit.size(), 1u);
  EXPECT_EQ(orders.submit[0].key.path, L"C:\\pictures\\other.jpg");
}

// Doubling the cell size changes every key, so all three jobs are cancelled and resubmitted in
// visible order.
TEST(ThumbnailSchedulerTest, NewCellSizeCancelsEverything) {
  Catalog catalog(100, 3);
  catalog.update(10, 13);
  const std::vector<std::uint32_t> old = catalog.idsFor({10, 11, 12});
  const ScheduleOrders orders = catalog.update(10, 13, kCell * 2);
  EXPECT_EQ(sorted(orders.cancel), old);
  EXPECT_EQ(itemsOf(orders.submit), (std::vector<std::uint32_t>{10, 11, 12}));
}

TEST(ThumbnailSchedulerTest, ShrunkenListCancelsItemsPastTheEnd) {
  Catalog catalog(10, 4);
  catalog.update(4, 8);
  catalog.list.resize(6);
  const ScheduleOrders orders = catalog.update(4, 8);
  EXPECT_EQ(sorted(orders.cancel), catalog.idsFor({6, 7}));
  // Item 4 and 5 are still out; the page behind the view is asked for.
  EXPECT_EQ(itemsOf(orders.submit), (std::vector<std::uint32_t>{3, 2}));
  EXPECT_EQ(catalog.scheduler.jobsOut(), 4u);
}

// With no items, every range is empty, so all jobs out are cancelled and nothing replaces them.
TEST(ThumbnailSchedulerTest, EmptiedListCancelsEverything) {
  Catalog catalog(10, 4);
  catalog.update(0, 4);
  catalog.list.clear();
  const ScheduleOrders orders = catalog.update(0, 4);
  EXPECT_EQ(sorted(orders.cancel), catalog.idsFor({0, 1, 2, 3}));
  EXPECT_TRUE(orders.submit.empty());
  EXPECT_EQ(catalog.scheduler.jobsOut(), 0u);
}

TEST(ThumbnailSchedulerTest, CancelAllCallsOffEveryJob) {
  Catalog catalog(100, 3);
  catalog.update(10, 13);
  // cancelAll returns the ids of every job out and leaves none. A second call has nothing to
  // return, and a finished() on a cancelled id is false.
  EXPECT_EQ(sorted(catalog.scheduler.cancelAll()), catalog.idsFor({10, 11, 12}));
  EXPECT_EQ(catalog.scheduler.jobsOut(), 0u);
  EXPECT_FALSE(catalog.scheduler.finished(catalog.idFor(10)));
  EXPECT_TRUE(catalog.scheduler.cancelAll().empty());
  // Opened again, the same items are asked for under new ids.
  const ScheduleOrders orders = catalog.update(10, 13);
  EXPECT_EQ(itemsOf(orders.submit), (std::vector<std::uint32_t>{10, 11, 12}));
  EXPECT_TRUE(orders.cancel.empty());
}

}  // namespace
}  // namespace vistelo
