#include "window/window_placement.h"

#include <gtest/gtest.h>

namespace vistelo {
namespace {

// The primary monitor, one to its left at negative coordinates, and a projector right of it.
const std::vector<MonitorArea> kThree = {
    {{0, 0, 1920, 1080}, {0, 0, 1920, 1040}},
    {{-1280, 0, 0, 1024}, {-1280, 0, 0, 1024}},
    {{1920, -200, 3200, 824}, {1920, -200, 3200, 824}},
};

struct MonitorCase {
  const char* name;
  Rect32 window;
  int expected;
};

class MonitorForTest : public ::testing::TestWithParam<MonitorCase> {};

TEST_P(MonitorForTest, TheMonitorAWindowBelongsOn) {
  EXPECT_EQ(monitorFor(kThree, GetParam().window), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MonitorForTest,
    ::testing::Values(MonitorCase{"centre_on_primary", {100, 100, 500, 400}, 0},
                      MonitorCase{"centre_on_the_left_one", {-900, 100, -100, 600}, 1},
                      MonitorCase{"centre_on_the_projector", {2000, -100, 2400, 300}, 2},
                      // Centre in no monitor (below the projector's bottom): the one it overlaps most.
                      MonitorCase{"centre_off_screen_overlapping", {2000, 700, 2400, 1000}, 2},
                      // A monitor that went away: the nearest one takes the window.
                      MonitorCase{"far_right_of_everything", {5000, 100, 5400, 300}, 2},
                      MonitorCase{"far_below_the_primary", {200, 3000, 600, 3300}, 0}),
    [](const ::testing::TestParamInfo<MonitorCase>& p) { return std::string(p.param.name); });

TEST(MonitorTest, NoMonitorsGiveNone) {
  EXPECT_EQ(monitorFor({}, {0, 0, 10, 10}), -1);
  EXPECT_EQ(monitorAt({}, {0, 0}), -1);
  EXPECT_EQ(projectorMonitor({}), -1);
}

TEST(MonitorTest, TheProjectorIsTheFirstMonitorNotAtTheOrigin) {
  EXPECT_EQ(projectorMonitor(kThree), 1);
  EXPECT_EQ(projectorMonitor({kThree[0]}), -1);
  EXPECT_EQ(projectorMonitor({kThree[0], kThree[2]}), 1);
}

struct CorralCase {
  const char* name;
  Rect32 window;
  Rect32 monitor;
  Rect32 expected;
  std::uint32_t dpi = 96;
};

class CorralTest : public ::testing::TestWithParam<CorralCase> {};

TEST_P(CorralTest, KeepsTheWindowOnItsMonitor) {
  EXPECT_EQ(corralled(GetParam().window, GetParam().monitor, GetParam().dpi), GetParam().expected);
}

const Rect32 kPrimary{0, 0, 1920, 1080};
const Rect32 kLeft{-1280, 0, 0, 1024};

INSTANTIATE_TEST_SUITE_P(
    Cases, CorralTest,
    ::testing::Values(
        CorralCase{"small_window_grows_to_100", {200, 200, 250, 240}, kPrimary, {200, 200, 300, 300}},
        CorralCase{"five_below_the_bottom_stays", {200, 585, 600, 1085}, kPrimary, {200, 585, 600, 1085}},
        CorralCase{"eleven_below_is_pulled_up", {200, 591, 600, 1091}, kPrimary, {200, 580, 600, 1080}},
        CorralCase{"past_the_right_is_pulled_in", {1800, 100, 2200, 400}, kPrimary, {1520, 100, 1920, 400}},
        CorralCase{"left_of_the_screen", {-500, 100, -100, 400}, kPrimary, {0, 100, 400, 400}},
        CorralCase{"above_the_screen", {100, -50, 500, 250}, kPrimary, {100, 0, 500, 300}},
        CorralCase{"ten_over_the_left_stays", {-10, 100, 390, 400}, kPrimary, {-10, 100, 390, 400}},
        // On a monitor at negative coordinates the window stays there.
        CorralCase{"on_a_monitor_left_of_the_primary", {-900, 100, -500, 400}, kLeft, {-900, 100, -500, 400}},
        CorralCase{"past_the_left_monitor_left_edge", {-1400, 100, -1000, 400}, kLeft, {-1280, 100, -880, 400}},
        CorralCase{"past_the_left_monitor_right_edge", {-200, 100, 200, 400}, kLeft, {-400, 100, 0, 400}},
        // At 200 % the smallest window and the slack are twice as many pixels.
        CorralCase{"small_window_grows_to_200_at_200_percent", {200, 200, 250, 240}, kPrimary, {200, 200, 400, 400}, 192},
        CorralCase{"fifteen_below_stays_at_200_percent", {200, 595, 600, 1095}, kPrimary, {200, 595, 600, 1095}, 192},
        CorralCase{"twenty_one_below_is_pulled_up_at_200_percent", {200, 601, 600, 1101}, kPrimary, {200, 580, 600, 1080}, 192}),
    [](const ::testing::TestParamInfo<CorralCase>& p) { return std::string(p.param.name); });

TEST(CentredTest, KeepsTheSizeInTheMiddleOfTheWorkArea) {
  EXPECT_EQ(centred({5, 5, 405, 305}, {0, 0, 1920, 1040}), (Rect32{760, 370, 1160, 670}));
  EXPECT_EQ(centred({0, 0, 401, 301}, {-1280, 0, 0, 1024}), (Rect32{-841, 361, -440, 662}));
  // Larger than the work area: it sticks out on both sides alike.
  EXPECT_EQ(centred({0, 0, 2000, 1100}, {0, 0, 1920, 1040}), (Rect32{-40, -30, 1960, 1070}));
}

TEST(KeptWithinTest, NoLargerThanTheWorkAreaAndInsideIt) {
  const Rect32 work{0, 0, 1024, 728};
  // Already inside: unchanged.
  EXPECT_EQ(keptWithin({100, 50, 700, 500}, work), (Rect32{100, 50, 700, 500}));
  // Taller than the work area (a dialog template at a high DPI): cut to it, at its top.
  EXPECT_EQ(keptWithin({56, -1, 968, 770}, work), (Rect32{56, 0, 968, 728}));
  // Past the right and bottom edges: moved back, size kept.
  EXPECT_EQ(keptWithin({900, 600, 1200, 800}, work), (Rect32{724, 528, 1024, 728}));
  // On a monitor at negative coordinates.
  EXPECT_EQ(keptWithin({-1400, 10, -1000, 300}, {-1280, 0, 0, 1024}), (Rect32{-1280, 10, -880, 300}));
  // An inverted rectangle becomes an empty one inside.
  EXPECT_EQ(keptWithin({500, 500, 400, 400}, work), (Rect32{500, 500, 500, 500}));
}

struct UsableCase {
  const char* name;
  Rect32 given;
  Rect32 expected;
};

class UsableRectTest : public ::testing::TestWithParam<UsableCase> {};

TEST_P(UsableRectTest, RectanglesFromTheSettingsLandOnAMonitor) {
  EXPECT_EQ(usableRect(GetParam().given, kThree, {0, 0, 1920, 1040}, {120, 100}), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UsableRectTest,
    ::testing::Values(UsableCase{"good_one_kept", {100, 100, 700, 500}, {100, 100, 700, 500}},
                      UsableCase{"on_the_left_monitor_kept", {-900, 100, -300, 500}, {-900, 100, -300, 500}},
                      UsableCase{"on_no_monitor", {9000, 9000, 9600, 9400}, {660, 320, 1260, 720}},
                      UsableCase{"inverted", {700, 500, 100, 100}, {900, 470, 1020, 570}},
                      UsableCase{"empty", {300, 300, 300, 300}, {900, 470, 1020, 570}},
                      UsableCase{"too_small", {10, 10, 40, 30}, {900, 470, 1020, 570}},
                      UsableCase{"larger_than_the_work_area", {50000, 0, 60000, 8000}, {0, 0, 1920, 1040}}),
    [](const ::testing::TestParamInfo<UsableCase>& p) { return std::string(p.param.name); });

TEST(LeaveFullscreenTest, TheWindowComesBackWhereItWas) {
  const WindowedState saved{{300, 200, 900, 650}, 3};
  for (bool wrap : {false, true}) {
    for (bool collage : {false, true}) {
      const LeaveFullscreen back = leaveFullscreen(saved, wrap, collage);
      EXPECT_EQ(back.rect, saved.windowRect);
      EXPECT_EQ(back.layout, 3);
      EXPECT_EQ(back.rewrap, wrap && !collage);
    }
  }
}

}  // namespace
}  // namespace vistelo
