/*
 * Checks the collage layout. `collageTileSize` shrinks a picture to fit a square of the given
 * side, keeping its proportions and never enlarging it. `collageTilePlace` then puts that tile at
 * a random spot inside the view. The random source is passed in, so a fixed value makes each
 * placement predictable.
 */
#include "view/collage_layout.h"

#include <gtest/gtest.h>

#include <string>

namespace vistelo {
namespace {

struct TileSizeCase {
  const char* name;
  Size32 picture;
  std::int32_t side;
  Size32 expected;
};

class CollageTileSizeTest : public ::testing::TestWithParam<TileSizeCase> {};

TEST_P(CollageTileSizeTest, FitsIntoTheSquareWithoutEnlarging) {
  EXPECT_EQ(collageTileSize(GetParam().picture, GetParam().side), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CollageTileSizeTest,
    ::testing::Values(TileSizeCase{"landscape_shrinks", {4000, 3000}, 250, {250, 187}},
                      TileSizeCase{"portrait_shrinks", {3000, 4000}, 250, {187, 250}},
                      TileSizeCase{"small_keeps_its_size", {100, 80}, 250, {100, 80}},
                      TileSizeCase{"thin_line_keeps_a_pixel", {5000, 10}, 250, {250, 1}},
                      TileSizeCase{"no_picture", {0, 0}, 250, {0, 0}}),
    [](const ::testing::TestParamInfo<TileSizeCase>& p) { return std::string(p.param.name); });

int lastRandom = 0;
// Returns one fixed value, larger than any free span here, so the checks can show the offset is
// taken modulo the room left in the view.
int largeRandom() { return lastRandom = 123456; }

TEST(CollageTilePlaceTest, StaysInsideTheViewAtAnyRandomValue) {
  const DrawRect place = collageTilePlace({250, 187}, {1000, 700}, &largeRandom);
  // The free spans are 1000 - 250 = 750 across and 700 - 187 = 513 down, so the offsets are the
  // random value modulo each span.
  EXPECT_EQ(place.x, 123456 % 750);
  EXPECT_EQ(place.y, 123456 % 513);
  EXPECT_EQ(place.width, 250);
  EXPECT_EQ(place.height, 187);
}

// A tile wider than the view starts at its left edge and is cut at its right edge.
TEST(CollageTilePlaceTest, ATileWiderThanTheViewStartsAtZeroAndIsCut) {
  const DrawRect place = collageTilePlace({250, 100}, {200, 700}, &largeRandom);
  EXPECT_EQ(place.x, 0);
  EXPECT_EQ(place.width, 200);
  EXPECT_EQ(place.height, 100);
  // A tile exactly the view's size leaves no free span, and it is still placed at 0,0.
  const DrawRect exact = collageTilePlace({200, 700}, {200, 700}, &largeRandom);
  EXPECT_EQ(exact.x, 0);
  EXPECT_EQ(exact.y, 0);
}

TEST(CollageTilePlaceTest, NothingOnAnEmptyView) {
  EXPECT_TRUE(collageTilePlace({250, 187}, {0, 700}, &largeRandom).blank());
  EXPECT_TRUE(collageTilePlace({0, 0}, {100, 100}, &largeRandom).blank());
}

}  // namespace
}  // namespace vistelo
