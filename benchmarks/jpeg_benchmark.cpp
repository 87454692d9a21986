// A 12-megapixel camera-like JPEG (4000 x 3000, 4:2:0) made ready for a 1440 x 1080 view
// by the decoding core (the smallest scale at least that large, then the area
// reduction), against the yardstick: what `djpeg -scale 1/2` does (the library's decode
// at half size into RGB) plus the area reduction of its 2000 x 1500 result alone.
//
// The picture is $VISTELO_BENCH_JPEG, or /tmp/vistelo-bench-core/12mp.jpg, made with
// ImageMagick when it is missing (a fractal landscape with noise, as the timing scripts
// make theirs).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "view/jpeg_decoder.h"
#include "view/pixel_scaler.h"

namespace {

const std::vector<std::uint8_t>& photo() {
  static const std::vector<std::uint8_t> bytes = [] {
    const char* named = std::getenv("VISTELO_BENCH_JPEG");
    const std::string path = named != nullptr ? named : "/tmp/vistelo-bench-core/12mp.jpg";
    std::ifstream probe(path, std::ios::binary);
    if (!probe) {
      const std::string make = "mkdir -p \"$(dirname '" + path + "')\" && convert -seed 7 -size 1000x750 plasma:fractal "
                               "-resize 4000x3000! -attenuate 0.4 +noise Gaussian -quality 90 'jpg:" + path + "'";
      if (std::system(make.c_str()) != 0) std::fprintf(stderr, "could not make %s\n", path.c_str());
    }
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }();
  return bytes;
}

const std::function<bool()> kNeverStop = [] { return false; };

void BM_CoreToView(benchmark::State& state) {
  std::vector<std::uint32_t> view(1440 * 1080);
  for (auto _ : state) {
    vistelo::JpegPixels pixels;
    vistelo::JpegHeader header;
    if (vistelo::decodeJpeg(photo().data(), photo().size(), {1440, 1080}, kNeverStop, pixels, header) !=
        vistelo::JpegOutcome::kDecoded) {
      state.SkipWithError("no picture");
      return;
    }
    bool translucent = false;
    vistelo::reducePixels(pixels.source(), {view.data(), 1440, 1080, 1440}, translucent);
    benchmark::DoNotOptimize(view.data());
  }
}
BENCHMARK(BM_CoreToView)->Unit(benchmark::kMillisecond);

// The library's calls as djpeg -scale 1/2 makes them (RGB out), without writing a file.
void BM_DjpegHalf(benchmark::State& state) {
  std::vector<std::uint8_t> rgb;
  for (auto _ : state) {
    jpeg_decompress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, photo().data(), static_cast<unsigned long>(photo().size()));
    jpeg_read_header(&info, TRUE);
    info.scale_num = 1;
    info.scale_denom = 2;
    jpeg_start_decompress(&info);
    const std::size_t stride = static_cast<std::size_t>(info.output_width) * 3;
    rgb.resize(stride * info.output_height);
    while (info.output_scanline < info.output_height) {
      JSAMPROW row = rgb.data() + stride * info.output_scanline;
      jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    benchmark::DoNotOptimize(rgb.data());
  }
}
BENCHMARK(BM_DjpegHalf)->Unit(benchmark::kMillisecond);

// The area reduction alone, of a half-size decode (2000 x 1500, BGRA) to the view.
void BM_ReduceHalfToView(benchmark::State& state) {
  vistelo::JpegPixels pixels;
  vistelo::JpegHeader header;
  vistelo::decodeJpeg(photo().data(), photo().size(), {2000, 1500}, kNeverStop, pixels, header);
  std::vector<std::uint32_t> view(1440 * 1080);
  for (auto _ : state) {
    bool translucent = false;
    vistelo::reducePixels(pixels.source(), {view.data(), 1440, 1080, 1440}, translucent);
    benchmark::DoNotOptimize(view.data());
  }
}
BENCHMARK(BM_ReduceHalfToView)->Unit(benchmark::kMillisecond);

// The core at each scale: what a quick preview at 1/8 would save against the scale a
// view needs.
void BM_CoreAtScale(benchmark::State& state) {
  const auto eighths = static_cast<std::int32_t>(state.range(0));
  vistelo::JpegDecoder probe;
  probe.readHeader(photo().data(), photo().size());
  const vistelo::Size32 needed = vistelo::jpegScaledSize(probe.header().size, eighths);
  for (auto _ : state) {
    vistelo::JpegPixels pixels;
    vistelo::JpegHeader header;
    vistelo::decodeJpeg(photo().data(), photo().size(), needed, kNeverStop, pixels, header);
    benchmark::DoNotOptimize(pixels.pixels.get());
  }
}
BENCHMARK(BM_CoreAtScale)->Arg(1)->Arg(2)->Arg(3)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond);

}  // namespace
