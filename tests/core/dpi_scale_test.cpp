/*
 * Checks the DPI helpers against fixed numbers. The cases cover rescaleLength's rounding, clamping
 * and saturation, and the values built on it: status bar edges, scroll steps, drag wheel movement,
 * autoscroll frames, catalog cell spacing and the screen-size defaults in the settings. Lengths
 * start at 96 DPI unless a case names another source DPI. The last test also fixes an order:
 * scaleScreenSizeDefaults runs first and readSettingsText after it, so a size the file sets
 * replaces the scaled default.
 */
#include "window/dpi_scale.h"

#include <gtest/gtest.h>

#include <limits>

#include "catalog/catalog_rules.h"
#include "config/settings_file.h"
#include "view/scrolling.h"
#include "view/view_texts.h"

namespace vistelo {
namespace {

// Each case carries a name so a failing instance shows which rule broke; length is converted from
// DPI from to DPI to.
struct RescaleCase {
  const char* name;
  std::int32_t length;
  std::uint32_t from;
  std::uint32_t to;
  std::int32_t expected;
};

class RescaleTest : public ::testing::TestWithParam<RescaleCase> {};

TEST_P(RescaleTest, RoundsAsMulDivDoes) {
  const RescaleCase& c = GetParam();
  EXPECT_EQ(rescaleLength(c.length, c.from, c.to), c.expected);
}

// The extremes of int32, for the saturation cases.
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

// Worked: 100 from 96 to 144 is 100 × 144 / 96 = 150; 29 from 144 to 192 is 38.67, rounded to 39;
// 1 from 96 to 48 is exactly 0.5, which rounds away from zero to 1. kMax × 96 / 960 is
// 214748364.7, so the last case expects 214748365, which needs the product kMax × 96 formed
// without int32 overflow.
INSTANTIATE_TEST_SUITE_P(
    Cases, RescaleTest,
    ::testing::Values(RescaleCase{"same_dpi", 70, 96, 96, 70},
                      RescaleCase{"150_percent", 100, 96, 144, 150},
                      RescaleCase{"200_percent", 410, 96, 192, 820},
                      // 4.5 and -4.5: halves go away from zero.
                      RescaleCase{"half_up", 3, 96, 144, 5},
                      RescaleCase{"half_down_negative", -3, 96, 144, -5},
                      RescaleCase{"below_half_down", 1, 96, 120, 1},
                      RescaleCase{"a_pixel_never_vanishes", 1, 96, 48, 1},
                      RescaleCase{"zero_stays_zero", 0, 96, 192, 0},
                      RescaleCase{"back_to_96", 150, 144, 96, 100},
                      RescaleCase{"between_two_high_dpis", 29, 144, 192, 39},
                      // A failed DPI query (0) counts as 96; absurd ones are held to the range.
                      RescaleCase{"zero_dpi_is_96", 7, 96, 0, 7},
                      RescaleCase{"zero_source_dpi_is_96", 7, 0, 192, 14},
                      RescaleCase{"absurd_dpi_held_to_960", 10, 96, 5000, 100},
                      RescaleCase{"tiny_dpi_held_to_48", 10, 96, 1, 5},
                      RescaleCase{"saturates_high", kMax, 96, 960, kMax},
                      RescaleCase{"saturates_low", kMin, 96, 960, kMin},
                      RescaleCase{"largest_shrinks_exactly", kMax, 960, 96, 214748365}),
    [](const ::testing::TestParamInfo<RescaleCase>& p) { return std::string(p.param.name); });

// scaleToDpi always scales from 96, so 16 at 144 is 24; usableDpi turns a zero DPI into
// kDefaultDpi and passes an ordinary one through.
TEST(DpiScaleTest, ScaleToDpiIsFrom96) {
  EXPECT_EQ(scaleToDpi(16, 144), 24);
  EXPECT_EQ(scaleToDpi(16, 96), 16);
  EXPECT_EQ(usableDpi(0), kDefaultDpi);
  EXPECT_EQ(usableDpi(120), 120u);
}

// kStatusPartEdges are the 96 DPI edges. The first, 70, becomes 105 at 144 and 87.5, rounded to
// 88, at 120. The final -1 stays -1, where rescaling would give -2 at 144.
TEST(DpiScaleTest, StatusPartsKeepTheirWidthToTheEye) {
  const StatusEdges at96 = statusPartEdges(96);
  for (int i = 0; i < kStatusPartCount; ++i) EXPECT_EQ(at96.edge[i], kStatusPartEdges[i]);
  const std::int32_t at144[kStatusPartCount] = {105, 240, 300, 390, 540, 615, -1};
  const std::int32_t at120[kStatusPartCount] = {88, 200, 250, 325, 450, 513, -1};
  for (int i = 0; i < kStatusPartCount; ++i) {
    EXPECT_EQ(statusPartEdges(144).edge[i], at144[i]) << i;
    EXPECT_EQ(statusPartEdges(120).edge[i], at120[i]) << i;
  }
}

// The cases match 100 pixels plain, 200 with the first flag and 500 with the second, each scaled
// from 96: 100 × 144 / 96 = 150 and 500 × 192 / 96 = 1000. The third flag gives 1 at any DPI.
TEST(DpiScaleTest, ScrollStepsScaleButAltStaysOnePixel) {
  EXPECT_EQ(scrollStep(false, false, false, 144), 150);
  EXPECT_EQ(scrollStep(true, false, false, 144), 300);
  EXPECT_EQ(scrollStep(false, true, false, 192), 1000);
  EXPECT_EQ(scrollStep(false, false, true, 192), 1);
}

struct WheelCase {
  std::int32_t delta;
  std::uint32_t dpi;
  std::int32_t expected;
};

// The delta is divided by ten at 96 DPI and scaled, with the fraction dropped toward zero. So 5
// gives 0 and -15 gives -1, where rescaleLength's rounding would give 1 and -2; -7 at 192 is -1.4,
// so -1.
TEST(DpiScaleTest, WheelDuringADragMovesATenthOfTheDeltaAt96) {
  const WheelCase cases[] = {{120, 96, 12}, {-120, 96, -12}, {5, 96, 0},    {-15, 96, -1},
                             {120, 144, 18}, {120, 192, 24}, {-7, 192, -1}, {0, 144, 0}};
  for (const WheelCase& c : cases) EXPECT_EQ(dragWheelPixels(c.delta, c.dpi), c.expected) << c.delta << " " << c.dpi;
}

TEST(DpiScaleTest, AutoscrollStepsAreNeverBelowTheMinimum) {
  // 30 pixels to cross: one a frame at 96 DPI, two a frame where a pixel is two.
  EXPECT_EQ(autoscrollFrames({30, 0}, {30, 0}).size(), 30u);
  // The frames are successive positions, and the last one is the target. With a minimum of 2 the
  // first frame is {2, 0}, so 30 pixels take 15 frames.
  const std::vector<Point32> frames = autoscrollFrames({30, 0}, {30, 0}, 2);
  ASSERT_EQ(frames.size(), 15u);
  EXPECT_EQ(frames.front(), (Point32{2, 0}));
  EXPECT_EQ(frames.back(), (Point32{30, 0}));
  // A large overflow keeps its hundredth.
  EXPECT_EQ(autoscrollFrames({1000, 0}, {2000, 0}, 2).front(), (Point32{21, 0}));
  // An odd target is still reached exactly.
  EXPECT_EQ(autoscrollFrames({7, 5}, {7, 5}, 2).back(), (Point32{7, 5}));
}

TEST(DpiScaleTest, CatalogCellsLeaveRoomForTwoLinesOfLabel) {
  // At 96 DPI with the usual 13-pixel lines: the system's own spacing for a 100-pixel icon.
  EXPECT_EQ(catalogIconSpacing(100, 13, 96), (IconSpacing{143, 143}));
  EXPECT_EQ(catalogIconSpacing(150, 20, 144), (IconSpacing{215, 216}));
  EXPECT_EQ(catalogIconSpacing(0, 13, 96), (IconSpacing{43, 43}));
  // Nonsense measures stay within what the list view takes.
  EXPECT_EQ(catalogIconSpacing(100, -5, 96), (IconSpacing{143, 117}));
  // Oversized inputs must not push the height past int32.
  EXPECT_LT(catalogIconSpacing(0xFFFFFFFFu, 0x7FFFFFFF, 960).height, kMax);
}

TEST(DpiScaleTest, ScreenSizeDefaultsScaleAndFilesStillDecide) {
  struct Case {
    std::uint32_t dpi;
    std::int32_t thumbsize;
    std::int32_t collagesize;
  };
  // The defaults of 100 and 250 at 96 DPI scale with the DPI; at 960 the collage size reaches 2500
  // while the thumbnail size stops at 512.
  const Case cases[] = {{96, 100, 250}, {144, 150, 375}, {192, 200, 500}, {960, 512, 2500}};
  for (const Case& c : cases) {
    Settings settings;
    scaleScreenSizeDefaults(c.dpi, settings);
    EXPECT_EQ(settings.thumbsize, c.thumbsize) << c.dpi;
    EXPECT_EQ(settings.collagesize, c.collagesize) << c.dpi;
  }
  // A size the file sets is device pixels, whatever the DPI.
  Settings settings;
  // The defaults are scaled before the file is read, so thumbsize=80 replaces the scaled 200
  // unchanged, and collagesize keeps its scaled 500.
  scaleScreenSizeDefaults(192, settings);
  readSettingsText(L"[Catalog]\r\nthumbsize=80\r\n", settings);
  EXPECT_EQ(settings.thumbsize, 80);
  EXPECT_EQ(settings.collagesize, 500);
}

}  // namespace
}  // namespace vistelo
