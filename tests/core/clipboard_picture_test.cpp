/*
 * Checks two clipboard-picture helpers: `pastedSizeAllowed` refuses empty, negative or oversized
 * bitmaps, and `visiblePart` picks the rectangle of the picture to draw from its size, the view's
 * size and the scroll position.
 */
#include "view/clipboard_picture.h"

#include <gtest/gtest.h>

namespace vistelo {
namespace {

TEST(PastedSizeTest, AbsurdBitmapsAreRefused) {
  EXPECT_TRUE(pastedSizeAllowed({1, 1}));
  EXPECT_TRUE(pastedSizeAllowed({8000, 8000}));
  EXPECT_FALSE(pastedSizeAllowed({0, 100}));
  EXPECT_FALSE(pastedSizeAllowed({100, -5}));
  EXPECT_FALSE(pastedSizeAllowed({16385, 10}));
  EXPECT_FALSE(pastedSizeAllowed({16384, 16384}));  // 256 Mi pixels is a gigabyte
}

TEST(VisiblePartTest, SmallPictureWhole) {
  const ViewPart part = visiblePart({300, 200}, {800, 600}, {0, 0});
  EXPECT_EQ(part.width, 300);
  EXPECT_EQ(part.height, 200);
  EXPECT_EQ(part.x, 0);
  EXPECT_EQ(part.y, 0);
}

TEST(VisiblePartTest, LargePictureFromItsScrollPosition) {
  const ViewPart part = visiblePart({3000, 2000}, {800, 600}, {200, 100});
  EXPECT_EQ(part.x, 200);
  EXPECT_EQ(part.y, 100);
  EXPECT_EQ(part.width, 800);
  EXPECT_EQ(part.height, 600);
  // A stale scroll position never reads past the picture.
  const ViewPart past = visiblePart({3000, 500}, {800, 600}, {2900, 50});
  // Traced: the picture is 3000 wide and the view 800, so x is clamped to 3000 - 800 = 2200. The
  // picture is only 500 high, under the view's 600, so y falls to 0 and the height stays 500.
  EXPECT_EQ(past.x, 2200);
  EXPECT_EQ(past.y, 0);
  EXPECT_EQ(past.height, 500);
}

}  // namespace
}  // namespace vistelo
