// Times each transition effect on a window of the given size (default 1920 x 1080) as
// the program runs it, from the window's timer: its length against the pauses its plan
// holds (what the drawing and the timer add to the waiting), and the window's slowest
// answer while it runs, measured by a second thread that keeps sending it WM_NULL as
// the system and other programs do.
// Not a test; run under Wine with a display (benchmarks/transition_times.py) or on Windows.
//
//   transition_benchmark.exe [RUNS] [WIDTH HEIGHT]
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <vector>

#include "config/settings.h"
#include "view/pixel_canvas.h"
#include "view/view_effect.h"

namespace {

constexpr UINT_PTR kFrameTimer = 1;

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

ViewEffect effect;
bool effectEnded = false;

LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_TIMER && wParam == kFrameTimer) {
    KillTimer(window, kFrameTimer);
    HDC dc = GetDC(window);
    effectEnded = effect.advance(dc);
    ReleaseDC(window, dc);
    if (!effectEnded) SetTimer(window, kFrameTimer, effect.wait(), nullptr);
    return 0;
  }
  if (message == WM_PAINT) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    if (effect.running()) effect.repaint(dc);
    EndPaint(window, &paint);
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

// Sends WM_NULL to the window over and over while `measuring` is set, keeping the
// longest wait for an answer.
struct Prober {
  HWND window = nullptr;
  std::atomic<bool> measuring{false};
  std::atomic<bool> quit{false};
  std::atomic<long long> worstMicroseconds{0};
};

DWORD WINAPI probe(void* parameter) {
  Prober& p = *static_cast<Prober*>(parameter);
  while (!p.quit) {
    if (!p.measuring) {
      Sleep(1);
      continue;
    }
    const double sent = nowMilliseconds();
    DWORD_PTR result = 0;
    SendMessageTimeoutW(p.window, WM_NULL, 0, 0, SMTO_NORMAL, 30000, &result);
    const long long waited = static_cast<long long>((nowMilliseconds() - sent) * 1000.0);
    if (p.measuring && waited > p.worstMicroseconds) p.worstMicroseconds = waited;
    Sleep(2);
  }
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const int runs = argc > 1 ? std::max(1, _wtoi(argv[1])) : 3;
  const int width = argc > 3 ? _wtoi(argv[2]) : 1920;
  const int height = argc > 3 ? _wtoi(argv[3]) : 1080;
  WNDCLASSW windowClass = {};
  windowClass.lpfnWndProc = windowProc;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = L"TransitionBenchmark";
  RegisterClassW(&windowClass);
  HWND window = CreateWindowExW(WS_EX_TOPMOST, windowClass.lpszClassName, L"transitions", WS_POPUP | WS_VISIBLE, 0,
                                0, width, height, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  if (window == nullptr) return 1;
  pumpMessages();
  PixelCanvas views[2];
  for (int i = 0; i < 2; ++i) {
    if (!views[i].resize(width, height)) return 1;
    paintPattern(views[i], width, height, 40u * static_cast<unsigned>(i));
  }
  Prober prober;
  prober.window = window;
  HANDLE proberThread = CreateThread(nullptr, 0, probe, &prober, 0, nullptr);
  const vistelo::TransitionLatencies latencies;  // the defaults
  std::printf("%dx%d, %d runs each, default latencies\n", width, height, runs);
  std::printf("  effect  length ms (median)  pauses ms  length/pauses  (worst run)  slowest answer ms  (worst run)\n");
  const RECT area = {0, 0, width, height};
  int shown = 0;
  for (int number = 0; number < vistelo::kTransitionCount; ++number) {
    std::vector<double> lengths, pauses, ratios, slowest;
    for (int run = 0; run < runs; ++run) {
      const unsigned seed = 1000u * static_cast<unsigned>(number) + static_cast<unsigned>(run);
      std::srand(seed);
      pauses.push_back(static_cast<double>(
          vistelo::planTransition(number, {width, height}, latencies, &std::rand).sleepTotal()));
      std::srand(seed);
      shown = 1 - shown;
      prober.worstMicroseconds = 0;
      prober.measuring = true;
      const double start = nowMilliseconds();
      HDC dc = GetDC(window);
      effectEnded = !effect.startTransition(dc, area, views[shown], number, latencies, nullptr);
      ReleaseDC(window, dc);
      if (!effectEnded) SetTimer(window, kFrameTimer, effect.wait(), nullptr);
      MSG message;
      while (!effectEnded && GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
      GdiFlush();
      lengths.push_back(nowMilliseconds() - start);
      if (pauses.back() > 0) ratios.push_back(lengths.back() / pauses.back());
      prober.measuring = false;
      slowest.push_back(static_cast<double>(prober.worstMicroseconds) / 1000.0);
      pumpMessages();
    }
    std::sort(lengths.begin(), lengths.end());
    std::sort(pauses.begin(), pauses.end());
    std::sort(ratios.begin(), ratios.end());
    std::sort(slowest.begin(), slowest.end());
    const double length = lengths[lengths.size() / 2];
    const double pause = pauses[pauses.size() / 2];
    const double ratio = ratios.empty() ? 0.0 : ratios[ratios.size() / 2];
    const double worstRatio = ratios.empty() ? 0.0 : ratios.back();
    std::printf("  %6d  %18.0f  %9.0f  %13.3f  %11.3f  %18.1f  %11.1f\n", number, length, pause, ratio, worstRatio,
                slowest[slowest.size() / 2], slowest.back());
  }
  prober.quit = true;
  WaitForSingleObject(proberThread, 5000);
  CloseHandle(proberThread);
  DestroyWindow(window);
  return 0;
}
