#include "view/view_effect.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "view/prepared_picture.h"
#include "view/scrolling.h"

namespace {

constexpr int kWidth = 96;
constexpr int kHeight = 64;

// Every pixel its own colour, none equal to the old view's.
void fillPattern(PixelCanvas& canvas, std::uint32_t seed) {
  const vistelo::PixelTarget p = canvas.area(canvas.width(), canvas.height());
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x)
      p.rows[static_cast<std::ptrdiff_t>(y) * p.stride + x] =
          (static_cast<std::uint32_t>(x * 7 + y * 13) * 2654435761u + seed) | 0x01000000u;
}

void fillWith(PixelCanvas& canvas, std::uint32_t colour) {
  const vistelo::PixelTarget p = canvas.area(canvas.width(), canvas.height());
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) p.rows[static_cast<std::ptrdiff_t>(y) * p.stride + x] = colour;
}

// The pixels of `area` of `canvas`, without the byte GDI may leave undefined.
std::vector<std::uint32_t> pixelsOf(const PixelCanvas& canvas, const RECT& area) {
  GdiFlush();
  const vistelo::PixelTarget p = canvas.area(canvas.width(), canvas.height());
  std::vector<std::uint32_t> out;
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x)
      out.push_back(p.rows[static_cast<std::ptrdiff_t>(y) * p.stride + x] & 0x00FFFFFFu);
  return out;
}

vistelo::TransitionLatencies slow() {
  vistelo::TransitionLatencies l;
  l.shutter = l.wipe = l.slide = l.quadrantSlide = l.quadrantWipe = l.dissolve = l.crossfade = 2000;
  return l;
}

class ViewEffectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(screen_.resize(kWidth + 20, kHeight + 10));
    ASSERT_TRUE(source_.resize(kWidth, kHeight));
    fillWith(screen_, 0x00203040u);
    fillPattern(source_, 5);
  }
  PixelCanvas screen_;  // stands for the window
  PixelCanvas source_;  // the new view
  ViewEffect effect_;
};

// Ended early (a key, a command), every effect shows exactly the new view, and nothing
// outside its area changes.
TEST_F(ViewEffectTest, EveryEffectEndedEarlyShowsTheNewViewExactly) {
  const RECT area = {12, 6, 12 + kWidth, 6 + kHeight};
  const RECT whole = {0, 0, kWidth + 20, kHeight + 10};
  for (int number = 0; number < 15; ++number) {
    fillWith(screen_, 0x00203040u);
    const std::vector<std::uint32_t> before = pixelsOf(screen_, whole);
    ASSERT_TRUE(effect_.startTransition(screen_.dc(), area, source_, number, slow(), nullptr)) << number;
    ASSERT_TRUE(effect_.running());
    effect_.finish(screen_.dc());
    EXPECT_FALSE(effect_.running());
    EXPECT_EQ(pixelsOf(screen_, area), pixelsOf(source_, {0, 0, kWidth, kHeight})) << number;
    // The margin around the area is as it was.
    const std::vector<std::uint32_t> after = pixelsOf(screen_, whole);
    for (int y = 0; y < whole.bottom; ++y)
      for (int x = 0; x < whole.right; ++x) {
        const POINT at = {x, y};
        if (PtInRect(&area, at)) continue;
        ASSERT_EQ(after[static_cast<std::size_t>(y) * whole.right + x], before[static_cast<std::size_t>(y) * whole.right + x]);
      }
  }
}

// A repaint during the effect shows what it had shown, not the new view nor the old.
TEST_F(ViewEffectTest, RepaintShowsTheEffectAsFarAsItHasCome) {
  const RECT area = {0, 0, kWidth, kHeight};
  ASSERT_TRUE(effect_.startTransition(screen_.dc(), area, source_, vistelo::kCrossfade, slow(), nullptr));
  const std::vector<std::uint32_t> shown = pixelsOf(screen_, area);
  EXPECT_NE(shown, pixelsOf(source_, area));
  PixelCanvas uncovered;
  ASSERT_TRUE(uncovered.resize(kWidth, kHeight));
  fillWith(uncovered, 0);
  effect_.repaint(uncovered.dc());
  EXPECT_EQ(pixelsOf(uncovered, area), shown);
  effect_.stop();
  EXPECT_FALSE(effect_.running());
}

// Without Overlap the effect starts from the background colour, not the old view.
TEST_F(ViewEffectTest, WithoutOverlapStartsFromTheBackground) {
  const RECT area = {0, 0, kWidth, kHeight};
  HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  ASSERT_TRUE(effect_.startTransition(screen_.dc(), area, source_, vistelo::kQuadrantPeel, slow(), black));
  // The first step shows nothing of the new view yet: all is background.
  EXPECT_EQ(pixelsOf(screen_, area), std::vector<std::uint32_t>(kWidth * kHeight, 0u));
  effect_.finish(screen_.dc());
}

// An effect with nothing to wait for (an unknown one, an area too small for it) is the
// plain copy at once.
TEST_F(ViewEffectTest, NothingToRunIsThePlainCopy) {
  const RECT area = {0, 0, kWidth, kHeight};
  EXPECT_FALSE(effect_.startTransition(screen_.dc(), area, source_, 99, slow(), nullptr));
  EXPECT_FALSE(effect_.running());
  EXPECT_EQ(pixelsOf(screen_, area), pixelsOf(source_, area));
  fillWith(screen_, 0x00203040u);
  const RECT thin = {0, 0, 1, kHeight};
  EXPECT_FALSE(effect_.startTransition(screen_.dc(), thin, source_, vistelo::kQuadrantSlide, slow(), nullptr));
  EXPECT_EQ(pixelsOf(screen_, thin), pixelsOf(source_, thin));
}

// The autoscroll ends on the view at its final position, whatever frame it was at.
TEST_F(ViewEffectTest, AutoscrollEndsOnTheFinalView) {
  std::uint32_t* bits = nullptr;
  HBITMAP picture = createTopDownBitmap(kWidth * 3, kHeight * 3, bits);
  ASSERT_NE(picture, nullptr);
  for (int i = 0; i < kWidth * 3 * kHeight * 3; ++i) bits[i] = static_cast<std::uint32_t>(i) * 2654435761u;
  const RECT area = {0, 0, kWidth, kHeight};
  HDC spare = CreateCompatibleDC(nullptr);
  // The view at the end shows the picture's middle.
  PixelCanvas finalView;
  ASSERT_TRUE(finalView.resize(kWidth, kHeight));
  HGDIOBJ old = SelectObject(spare, picture);
  BitBlt(finalView.dc(), 0, 0, kWidth, kHeight, spare, kWidth, kHeight, SRCCOPY);
  SelectObject(spare, old);
  const std::vector<vistelo::Point32> frames =
      vistelo::autoscrollFrames({kWidth, kHeight}, {kWidth * 2, kHeight * 2});
  ASSERT_TRUE(effect_.startAutoscroll(screen_.dc(), area, frames, picture, spare, {0, 0}, {kWidth, kHeight},
                                      finalView));
  // The first frame is the picture's top-left corner, a step on.
  EXPECT_NE(pixelsOf(screen_, area), pixelsOf(finalView, area));
  effect_.finish(screen_.dc());
  EXPECT_EQ(pixelsOf(screen_, area), pixelsOf(finalView, area));
  DeleteDC(spare);
  DeleteObject(picture);
}

}  // namespace
