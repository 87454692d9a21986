// Making a 12-megapixel photo (4000 x 3000, 24-bit as decoders give it) fit a 1920 x 1080
// screen: the area-averaging reduction to 1440 x 1080, and turning the result a quarter.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "view/pixel_scaler.h"

namespace {

constexpr std::int32_t kWidth = 4000;
constexpr std::int32_t kHeight = 3000;
// Three bytes a pixel with no row padding: 12,000 bytes a row.
constexpr std::int32_t kStride = kWidth * 3;

const std::vector<std::uint8_t>& photo() {
  static const std::vector<std::uint8_t> bytes = [] {
    std::vector<std::uint8_t> b(static_cast<std::size_t>(kStride) * kHeight);
    // A fixed seed gives the same noise on every run. Each byte is the top 8 bits of a 32-bit
    // draw.
    std::mt19937 random(7);
    for (std::uint8_t& v : b) v = static_cast<std::uint8_t>(random() >> 24);
    return b;
  }();
  return bytes;
}

void BM_ReduceToScreen(benchmark::State& state) {
  const vistelo::PixelSource source{photo().data(), kWidth, kHeight, kStride, vistelo::PixelLayout::kBgr24};
  std::vector<std::uint32_t> out(1440 * 1080);
  for (auto _ : state) {
    bool translucent = false;
    // 1440 x 1080 keeps the 4:3 shape at screen height: 4000 × 1080 / 3000 = 1440. The output
    // stride is one row of 1440 pixels.
    vistelo::reducePixels(source, {out.data(), 1440, 1080, 1440}, translucent);
    benchmark::DoNotOptimize(out.data());
  }
  // Items are counted as source pixels, so the rate reads as input pixels per second.
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kWidth * kHeight);
}
BENCHMARK(BM_ReduceToScreen)->Unit(benchmark::kMillisecond);

void BM_TurnQuarter(benchmark::State& state) {
  std::vector<std::uint32_t> in(1440 * 1080, 0x11223344);
  std::vector<std::uint32_t> out(1440 * 1080);
  for (auto _ : state) {
    // A quarter turn makes 1080 x 1440 from 1440 x 1080. The pixel count is unchanged, so the
    // output buffer has the same size.
    vistelo::turnPixels(in.data(), 1440, 1080, vistelo::RotateFlip::Rotate90FlipNone, out.data());
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_TurnQuarter)->Unit(benchmark::kMillisecond);

}  // namespace
