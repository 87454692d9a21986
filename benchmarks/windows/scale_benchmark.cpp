// Making a decoded photo fit the screen, timed per method on the same decoded pixels:
// the imaging library's scaled draw at each of its quality settings (default, high,
// high-quality bicubic) and the program's own area averaging. Each result is written as
// a 24-bit BMP so that benchmarks/scale_quality.py can compare it with a reference.
//
//     scale_benchmark.exe PICTURE WIDTH HEIGHT OUTFOLDER [REPEATS]
//
// Prints one line per method: name, median milliseconds, output file. Not a test.
#include <windows.h>
#include <objidl.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>
using std::max;
using std::min;
#include <gdiplus.h>

#include "view/pixel_scaler.h"

namespace {

namespace gp = Gdiplus::DllExports;

// Turns the span between two performance-counter readings into milliseconds: the tick difference
// is divided by the counter's frequency, read here after `to` was taken, so the query costs
// nothing in the timed span; 3,000,000 ticks at 10,000,000 per second give 300.0.
double milliseconds(const LARGE_INTEGER& from, const LARGE_INTEGER& to) {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  return 1000.0 * static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Lays the whole file out in memory before one write: a 54-byte header (14 bytes of file header,
// 40 of info header), then rows padded to whole 4-byte groups, so a width of 5 gives 15 bytes of
// colour and a stride of 16.
bool writeBmp(const std::wstring& path, const std::vector<std::uint32_t>& pixels, int width, int height) {
  const int stride = (width * 3 + 3) & ~3;
  // Zero-filled, so row padding and every header field not set below (compression, image size,
  // resolution, palette counts) stay 0.
  std::vector<std::uint8_t> file(54 + static_cast<std::size_t>(stride) * height, 0);
  auto put32 = [&file](std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) file[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
  };
  file[0] = 'B';
  file[1] = 'M';
  put32(2, static_cast<std::uint32_t>(file.size()));
  put32(10, 54);
  put32(14, 40);
  put32(18, static_cast<std::uint32_t>(width));
  // A negative height stores the rows top to bottom, which lets row y go at 54 + y * stride
  // without flipping the picture.
  put32(22, static_cast<std::uint32_t>(-height));
  file[26] = 1;
  file[28] = 24;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Each pixel's low byte is written as blue, the next as green and the next as red; the top
      // byte is dropped.
      const std::uint32_t p = pixels[static_cast<std::size_t>(y) * width + x];
      std::uint8_t* out = file.data() + 54 + static_cast<std::size_t>(y) * stride + x * 3;
      out[0] = static_cast<std::uint8_t>(p);
      out[1] = static_cast<std::uint8_t>(p >> 8);
      out[2] = static_cast<std::uint8_t>(p >> 16);
    }
  }
  HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  // Fails as well when fewer bytes than the whole file were written.
  const bool ok = WriteFile(h, file.data(), static_cast<DWORD>(file.size()), &written, nullptr) && written == file.size();
  CloseHandle(h);
  return ok;
}

// The canvas is made over out's own memory with a stride of width * 4, so the scaled draw lands
// directly in out; out must already hold width * height pixels.
bool libraryDraw(Gdiplus::GpImage* image, int mode, std::vector<std::uint32_t>& out, int width, int height) {
  Gdiplus::GpBitmap* canvas = nullptr;
  if (gp::GdipCreateBitmapFromScan0(width, height, width * 4, PixelFormat32bppPARGB,
                                    reinterpret_cast<BYTE*>(out.data()), &canvas) != Gdiplus::Ok)
    return false;
  Gdiplus::GpGraphics* graphics = nullptr;
  bool ok = gp::GdipGetImageGraphicsContext(canvas, &graphics) == Gdiplus::Ok;
  if (ok) {
    // `mode` is passed through as the interpolation setting, with no check of its range.
    gp::GdipSetInterpolationMode(graphics, static_cast<Gdiplus::InterpolationMode>(mode));
    ok = gp::GdipDrawImageRectI(graphics, image, 0, 0, width, height) == Gdiplus::Ok;
    gp::GdipDeleteGraphics(graphics);
  }
  gp::GdipDisposeImage(canvas);
  return ok;
}

// The whole picture is locked as 24-bit BGR before reducing, so any conversion GDI+ does from the
// decoded format is counted in this method's time.
bool ownReduction(Gdiplus::GpImage* image, std::vector<std::uint32_t>& out, int width, int height) {
  auto* bitmap = static_cast<Gdiplus::GpBitmap*>(image);
  UINT w = 0, h = 0;
  gp::GdipGetImageWidth(image, &w);
  gp::GdipGetImageHeight(image, &h);
  const Gdiplus::Rect whole(0, 0, static_cast<INT>(w), static_cast<INT>(h));
  Gdiplus::BitmapData data = {};
  if (gp::GdipBitmapLockBits(bitmap, &whole, Gdiplus::ImageLockModeRead, PixelFormat24bppRGB, &data) != Gdiplus::Ok)
    return false;
  // The source rows step by the lock's Stride, which can be larger than three bytes per pixel.
  const vistelo::PixelSource source{static_cast<const std::uint8_t*>(data.Scan0), static_cast<std::int32_t>(w),
                                    static_cast<std::int32_t>(h), data.Stride, vistelo::PixelLayout::kBgr24};
  bool translucent = false;
  // The target's stride is given in pixels, equal to its width, matching the packed layout
  // writeBmp reads.
  const bool ok = vistelo::reducePixels(source, {out.data(), width, height, width}, translucent);
  // Unlocked whatever the reduction returned, so the image can be locked again on the next repeat.
  gp::GdipBitmapUnlockBits(bitmap, &data);
  return ok;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: scale_benchmark PICTURE WIDTH HEIGHT OUTFOLDER [REPEATS]\n");
    return 2;
  }
  const int width = _wtoi(argv[2]);
  const int height = _wtoi(argv[3]);
  const std::wstring folder = argv[4];
  // At least one repeat, five when none is given; with five times, the median printed is the third
  // after sorting.
  const int repeats = argc > 5 ? std::max(1, _wtoi(argv[5])) : 5;
  ULONG_PTR token = 0;
  Gdiplus::GdiplusStartupInput input;
  Gdiplus::GdiplusStartup(&token, &input, nullptr);
  Gdiplus::GpImage* image = nullptr;
  if (gp::GdipLoadImageFromFile(argv[1], &image) != Gdiplus::Ok) {
    std::fprintf(stderr, "cannot load the picture\n");
    return 1;
  }
  // Decoded once before any timing: every method starts from the same pixels.
  std::vector<std::uint32_t> out(static_cast<std::size_t>(width) * height);
  // This draw is untimed, and each run below clears out first, so nothing of this draw's result
  // reaches a written file.
  libraryDraw(image, 5, out, width, height);

  struct Method {
    const char* name;
    int mode;  // the library's interpolation, or -1 for the program's own reduction
  };
  const Method methods[] = {{"library-default", 0}, {"library-high", 2}, {"library-bicubic", 7}, {"own-area", -1}};
  for (const Method& method : methods) {
    std::vector<double> times;
    bool ok = true;
    // The repeats stop at the first failure; the file and line below then come from that failed
    // run.
    for (int r = 0; r < repeats && ok; ++r) {
      // Cleared before every run, so a method that writes nothing leaves a black file rather than
      // the previous method's pixels.
      std::fill(out.begin(), out.end(), 0u);
      LARGE_INTEGER from, to;
      QueryPerformanceCounter(&from);
      ok = method.mode >= 0 ? libraryDraw(image, method.mode, out, width, height)
                            : ownReduction(image, out, width, height);
      QueryPerformanceCounter(&to);
      times.push_back(milliseconds(from, to));
    }
    std::sort(times.begin(), times.end());
    // The ASCII method name is widened char by char into the file name.
    const std::wstring file = folder + L"\\" + std::wstring(method.name, method.name + strlen(method.name)) + L".bmp";
    writeBmp(file, out, width, height);
    // The median is printed only when every run succeeded; otherwise -1.0 and "failed".
    std::printf("%s %.1f %s\n", method.name, ok ? times[times.size() / 2] : -1.0, ok ? "ok" : "failed");
  }
  gp::GdipDisposeImage(image);
  Gdiplus::GdiplusShutdown(token);
  return 0;
}
