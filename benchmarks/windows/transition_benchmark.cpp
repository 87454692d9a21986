// Times each transition effect on a window of the given size (default 1920 x 1080)
// against the pauses its plan holds: what the drawing costs on top of the waiting.
// Not a test; run under Wine with a display (benchmarks/transition_times.py) or on Windows.
//
//   transition_benchmark.exe [RUNS] [WIDTH HEIGHT]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <vector>

#include "view/pixel_canvas.h"
#include "view/transition_run.h"

namespace {

double nowMilliseconds() {
  LARGE_INTEGER frequency, counter;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&counter);
  return 1000.0 * static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

void pumpMessages() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
}

// A view whose every pixel differs from its neighbours, like a photograph.
void paintPattern(PixelCanvas& canvas, int width, int height, unsigned seed) {
  const vistelo::PixelTarget pixels = canvas.area(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      pixels.rows[static_cast<std::ptrdiff_t>(y) * pixels.stride + x] =
          ((x * 3 + seed) & 0xFF) << 16 | ((y * 5 + seed) & 0xFF) << 8 | ((x ^ y) & 0xFF);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const int runs = argc > 1 ? std::max(1, _wtoi(argv[1])) : 3;
  const int width = argc > 3 ? _wtoi(argv[2]) : 1920;
  const int height = argc > 3 ? _wtoi(argv[3]) : 1080;
  HWND window = CreateWindowExW(WS_EX_TOPMOST, L"STATIC", L"transitions", WS_POPUP | WS_VISIBLE, 0, 0, width, height,
                                nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  if (window == nullptr) return 1;
  pumpMessages();
  PixelCanvas views[2];
  PixelCanvas frame;
  for (int i = 0; i < 2; ++i) {
    if (!views[i].resize(width, height)) return 1;
    paintPattern(views[i], width, height, 40u * static_cast<unsigned>(i));
  }
  const vistelo::TransitionLatencies latencies;  // the defaults
  std::printf("%dx%d, %d runs each, default latencies\n", width, height, runs);
  std::printf("  effect  wall ms (median)  pauses ms  wall/pauses\n");
  HDC dc = GetDC(window);
  int shown = 0;
  for (int effect = 0; effect < vistelo::kTransitionCount; ++effect) {
    std::vector<double> walls, pauses;
    for (int run = 0; run < runs; ++run) {
      const unsigned seed = 1000u * static_cast<unsigned>(effect) + static_cast<unsigned>(run);
      std::srand(seed);
      pauses.push_back(static_cast<double>(
          vistelo::planTransition(effect, {width, height}, latencies, &std::rand).sleepTotal()));
      std::srand(seed);
      shown = 1 - shown;
      const double start = nowMilliseconds();
      runTransition(dc, 0, 0, width, height, views[shown], effect, latencies, nullptr, frame);
      GdiFlush();
      walls.push_back(nowMilliseconds() - start);
      pumpMessages();
    }
    std::sort(walls.begin(), walls.end());
    std::sort(pauses.begin(), pauses.end());
    const double wall = walls[walls.size() / 2];
    const double pause = pauses[pauses.size() / 2];
    std::printf("  %6d  %16.0f  %9.0f  %11.2f\n", effect, wall, pause, pause > 0 ? wall / pause : 0.0);
  }
  ReleaseDC(window, dc);
  DestroyWindow(window);
  return 0;
}
