/*
 * Tests a least-recently-used thumbnail store bounded by a byte budget, keyed by path, cell size
 * and modification stamp. A lookup hits only when all three match. Inserting a path and cell with
 * another stamp replaces the old entry, while different cell sizes are kept side by side.
 * Insertions evict the least recently used entries until the total fits, yet the newest entry
 * stays even when it alone exceeds the budget. A successful find refreshes an entry's recency and
 * contains does not; empty, failed thumbnails are stored and counted like any other.
 */
#include "catalog/thumbnail_cache.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace vistelo {
namespace {

// Tests change one part of the key at a time. By default the stamp is 1 and the cell 96, and the
// path always sits under the same folder.
ThumbKey key(const wchar_t* name, std::uint64_t modified = 1, std::uint32_t cell = 96) {
  return ThumbKey{std::wstring(L"C:\\pictures\\") + name, cell, modified};
}

// The fit is eight pixels wide and pixels / 8 tall. Every pixel holds the given colour so tests
// can tell entries apart.
Thumbnail thumb(std::size_t pixels, std::uint32_t colour = 0x00102030) {
  Thumbnail t;
  t.fit = ThumbFit{0, 0, 8, static_cast<std::uint32_t>(pixels / 8)};
  t.pixels.assign(pixels, colour);
  return t;
}

TEST(ThumbnailTest, CostsFourBytesAPixelAndSomethingWhenEmpty) {
  // Each pixel costs four bytes on top of a fixed amount, which an empty thumbnail still pays.
  EXPECT_EQ(thumb(100).bytes() - thumb(0).bytes(), 400u);
  EXPECT_GT(thumb(0).bytes(), 0u);
}

TEST(ThumbnailCacheTest, HitNeedsTheSameModificationAndCell) {
  ThumbnailCache cache(1 << 20);
  cache.insert(key(L"a.jpg", 5), thumb(64, 0xAA));
  const Thumbnail* hit = cache.find(key(L"a.jpg", 5));
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->pixels.front(), 0xAAu);
  EXPECT_TRUE(cache.contains(key(L"a.jpg", 5)));
  // Each miss differs from the stored key in exactly one part: a newer stamp, an older stamp, the
  // cell size or the path.
  for (const ThumbKey& miss : {key(L"a.jpg", 6), key(L"a.jpg", 4), key(L"a.jpg", 5, 128), key(L"b.jpg", 5)}) {
    EXPECT_EQ(cache.find(miss), nullptr);
    EXPECT_FALSE(cache.contains(miss));
  }
}

TEST(ThumbnailCacheTest, NewVersionReplacesTheOld) {
  ThumbnailCache cache(1 << 20);
  cache.insert(key(L"a.jpg", 1), thumb(64, 0x11));
  cache.insert(key(L"a.jpg", 2), thumb(32, 0x22));
  EXPECT_EQ(cache.size(), 1u);
  // The byte total equals only the new thumbnail, so the replaced entry's bytes are released, not
  // added.
  EXPECT_EQ(cache.bytes(), thumb(32).bytes());
  EXPECT_EQ(cache.find(key(L"a.jpg", 1)), nullptr);
  const Thumbnail* now = cache.find(key(L"a.jpg", 2));
  ASSERT_NE(now, nullptr);
  EXPECT_EQ(now->pixels.front(), 0x22u);

  // The same version again replaces too, and an older one can come back.
  cache.insert(key(L"a.jpg", 2), thumb(16));
  // Stamps are not compared for order. Whatever version was inserted last is the one kept.
  cache.insert(key(L"a.jpg", 1), thumb(8));
  EXPECT_EQ(cache.size(), 1u);
  EXPECT_EQ(cache.bytes(), thumb(8).bytes());
  EXPECT_TRUE(cache.contains(key(L"a.jpg", 1)));
}

TEST(ThumbnailCacheTest, CellSizesAreKeptApart) {
  ThumbnailCache cache(1 << 20);
  cache.insert(key(L"a.jpg", 1, 96), thumb(10));
  cache.insert(key(L"a.jpg", 1, 128), thumb(20));
  EXPECT_EQ(cache.size(), 2u);
  EXPECT_EQ(cache.bytes(), thumb(10).bytes() + thumb(20).bytes());
  // The same path and stamp at two cell sizes count as two entries whose bytes add up.
  EXPECT_EQ(cache.find(key(L"a.jpg", 1, 96))->pixels.size(), 10u);
  EXPECT_EQ(cache.find(key(L"a.jpg", 1, 128))->pixels.size(), 20u);
}

// Room for three: a, b and c go in, something is done to a, then d goes in and either
// a or b (the least recently used) goes.
struct TouchCase {
  const char* name;
  std::function<void(ThumbnailCache&)> touch;
  bool aSurvives;
};

// Lets the test framework print a case by its name instead of dumping the bytes of the
// std::function.
void PrintTo(const TouchCase& c, std::ostream* os) { *os << c.name; }

class ThumbnailCacheTouchTest : public ::testing::TestWithParam<TouchCase> {};

TEST_P(ThumbnailCacheTouchTest, LeastRecentlyUsedGoesFirst) {
  // The budget fits exactly three 100-pixel thumbnails, so inserting d forces one eviction. c is
  // always more recent than a and b, so the loser is a or b.
  ThumbnailCache cache(3 * thumb(100).bytes());
  cache.insert(key(L"a.jpg"), thumb(100));
  cache.insert(key(L"b.jpg"), thumb(100));
  cache.insert(key(L"c.jpg"), thumb(100));
  GetParam().touch(cache);
  cache.insert(key(L"d.jpg"), thumb(100));
  EXPECT_EQ(cache.size(), 3u);
  EXPECT_EQ(cache.bytes(), 3 * thumb(100).bytes());
  EXPECT_EQ(cache.contains(key(L"a.jpg")), GetParam().aSurvives);
  EXPECT_EQ(cache.contains(key(L"b.jpg")), !GetParam().aSurvives);
  EXPECT_TRUE(cache.contains(key(L"c.jpg")));
  EXPECT_TRUE(cache.contains(key(L"d.jpg")));
}

// Only a successful find or a reinsertion makes a the most recent. A plain contains, or a find
// that misses on stamp or cell, leaves a the oldest.
INSTANTIATE_TEST_SUITE_P(
    Cache, ThumbnailCacheTouchTest,
    ::testing::ValuesIn(std::vector<TouchCase>{
        {"nothing", [](ThumbnailCache&) {}, false},
        {"found", [](ThumbnailCache& c) { c.find(key(L"a.jpg")); }, true},
        {"contains_does_not_touch", [](ThumbnailCache& c) { c.contains(key(L"a.jpg")); }, false},
        {"miss_by_modification_does_not_touch", [](ThumbnailCache& c) { c.find(key(L"a.jpg", 2)); }, false},
        {"miss_by_cell_does_not_touch", [](ThumbnailCache& c) { c.find(key(L"a.jpg", 1, 128)); }, false},
        {"reinserted", [](ThumbnailCache& c) { c.insert(key(L"a.jpg"), thumb(100)); }, true},
    }),
    [](const ::testing::TestParamInfo<TouchCase>& p) { return std::string(p.param.name); });

TEST(ThumbnailCacheTest, EvictsAsManyAsNeededForALargeOne) {
  ThumbnailCache cache(4 * thumb(100).bytes());
  for (const wchar_t* name : {L"a.jpg", L"b.jpg", L"c.jpg", L"d.jpg"}) cache.insert(key(name), thumb(100));
  // The budget is four overheads plus 1,600 pixel bytes. Dropping only a and b would leave c, d
  // and big at three overheads plus 1,800 pixel bytes, which is still over unless the overhead
  // reaches 200, so c goes too.
  cache.insert(key(L"big.jpg"), thumb(250));
  EXPECT_FALSE(cache.contains(key(L"a.jpg")));
  EXPECT_FALSE(cache.contains(key(L"b.jpg")));
  EXPECT_FALSE(cache.contains(key(L"c.jpg")));
  EXPECT_TRUE(cache.contains(key(L"d.jpg")));
  EXPECT_TRUE(cache.contains(key(L"big.jpg")));
  EXPECT_EQ(cache.bytes(), thumb(100).bytes() + thumb(250).bytes());
  EXPECT_LE(cache.bytes(), cache.budget());
}

TEST(ThumbnailCacheTest, BudgetBelowOneThumbnailKeepsTheNewest) {
  // A ten-byte budget is below any thumbnail's cost, yet each insert keeps the newest entry alone
  // and evicts the one before it.
  ThumbnailCache cache(10);
  cache.insert(key(L"a.jpg"), thumb(100));
  EXPECT_TRUE(cache.contains(key(L"a.jpg")));
  EXPECT_EQ(cache.bytes(), thumb(100).bytes());
  cache.insert(key(L"b.jpg"), thumb(100));
  EXPECT_EQ(cache.size(), 1u);
  EXPECT_FALSE(cache.contains(key(L"a.jpg")));
  EXPECT_TRUE(cache.contains(key(L"b.jpg")));
  EXPECT_EQ(cache.bytes(), thumb(100).bytes());
}

TEST(ThumbnailCacheTest, FailedThumbnailsAreKeptAndCount) {
  ThumbnailCache cache(1 << 20);
  // A default Thumbnail stands for a failed load. It is cached so the file is not retried until
  // its stamp changes.
  cache.insert(key(L"broken.jpg"), Thumbnail{});
  const Thumbnail* failed = cache.find(key(L"broken.jpg"));
  ASSERT_NE(failed, nullptr);
  EXPECT_FALSE(failed->loaded());
  EXPECT_EQ(cache.bytes(), Thumbnail{}.bytes());
  // Once the file changes it is tried again.
  EXPECT_FALSE(cache.contains(key(L"broken.jpg", 2)));
}

TEST(ThumbnailCacheTest, ManyFailedThumbnailsStayWithinBudget) {
  ThumbnailCache cache(10 * Thumbnail{}.bytes());
  // Each empty thumbnail costs the fixed amount, so only the last ten inserted, 90 to 99, remain.
  for (int i = 0; i < 100; ++i) cache.insert(key((std::to_wstring(i) + L".jpg").c_str()), Thumbnail{});
  EXPECT_EQ(cache.size(), 10u);
  EXPECT_TRUE(cache.contains(key(L"99.jpg")));
  EXPECT_TRUE(cache.contains(key(L"90.jpg")));
  EXPECT_FALSE(cache.contains(key(L"89.jpg")));
}

TEST(ThumbnailCacheTest, ClearEmptiesEverything) {
  ThumbnailCache cache(1 << 20);
  cache.insert(key(L"a.jpg"), thumb(10));
  cache.insert(key(L"b.jpg"), Thumbnail{});
  // After clear the cache reports zero bytes and entries, and it accepts new inserts with the byte
  // count starting from zero.
  cache.clear();
  EXPECT_EQ(cache.bytes(), 0u);
  EXPECT_EQ(cache.size(), 0u);
  EXPECT_EQ(cache.find(key(L"a.jpg")), nullptr);
  cache.insert(key(L"a.jpg"), thumb(10));
  EXPECT_EQ(cache.bytes(), thumb(10).bytes());
}

}  // namespace
}  // namespace vistelo
