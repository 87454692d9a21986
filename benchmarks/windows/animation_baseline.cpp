// The least a picture viewer must do to play an animated GIF, for comparison with
// Vistelo's playing: GDI+ decodes the file, and on a window timer the frame due is
// selected in the image and painted fitted into a window covering the work area, the
// next timer set for the next frame's due time (delays of 0 and 1 hundredth play as 10).
// Nothing else: no settings, no exhibit, no status bar, no frames kept.
//
//     animation_baseline.exe PICTURE
//
// Ends by itself on WM_CLOSE. Run by benchmarks/animation_times.py, not a test.
#include <windows.h>
#include <objidl.h>  // gdiplus.h needs it with the lean Windows headers
#include <gdiplus.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

namespace gp = Gdiplus::DllExports;

constexpr UINT_PTR kFrameTimer = 1;
constexpr PROPID kFrameDelayTag = 0x5100;
const GUID kTimeDimension = {0x6aedbd6d, 0x3fb5, 0x418a, {0x83, 0xa6, 0x7f, 0x45, 0x22, 0x9d, 0xc8, 0x72}};

Gdiplus::GpImage* picture = nullptr;
std::vector<std::uint32_t> delays;  // milliseconds
UINT frame = 0;
ULONGLONG due = 0;  // when the frame on screen ends

void readFrames() {
  UINT count = 0;
  if (gp::GdipImageGetFrameCount(picture, &kTimeDimension, &count) != Gdiplus::Ok || count < 2) return;
  UINT size = 0;
  if (gp::GdipGetPropertyItemSize(picture, kFrameDelayTag, &size) != Gdiplus::Ok || size < sizeof(Gdiplus::PropertyItem))
    return;
  std::vector<std::uint8_t> buffer(size);
  auto* item = reinterpret_cast<Gdiplus::PropertyItem*>(buffer.data());
  if (gp::GdipGetPropertyItem(picture, kFrameDelayTag, size, item) != Gdiplus::Ok) return;
  const auto* hundredths = static_cast<const LONG*>(item->value);
  const UINT given = static_cast<UINT>(item->length / sizeof(LONG));
  for (UINT i = 0; i < count; ++i) {
    const LONG d = i < given ? hundredths[i] : 10;
    delays.push_back(static_cast<std::uint32_t>(d <= 1 ? 100 : d * 10));
  }
}

void paint(HWND window) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  RECT client;
  GetClientRect(window, &client);
  UINT width = 0, height = 0;
  if (picture != nullptr && gp::GdipGetImageWidth(picture, &width) == Gdiplus::Ok &&
      gp::GdipGetImageHeight(picture, &height) == Gdiplus::Ok && width > 0 && height > 0) {
    const double scale = std::min(static_cast<double>(client.right) / width, static_cast<double>(client.bottom) / height);
    const INT drawnWidth = static_cast<INT>(width * scale), drawnHeight = static_cast<INT>(height * scale);
    Gdiplus::GpGraphics* graphics = nullptr;
    if (gp::GdipCreateFromHDC(dc, &graphics) == Gdiplus::Ok) {
      gp::GdipDrawImageRectI(graphics, picture, (client.right - drawnWidth) / 2, (client.bottom - drawnHeight) / 2,
                             drawnWidth, drawnHeight);
      gp::GdipDeleteGraphics(graphics);
    }
  }
  EndPaint(window, &ps);
}

void nextFrame(HWND window) {
  const ULONGLONG now = GetTickCount64();
  while (due <= now) {
    frame = (frame + 1) % static_cast<UINT>(delays.size());
    due += delays[frame];
  }
  gp::GdipImageSelectActiveFrame(picture, &kTimeDimension, frame);
  InvalidateRect(window, nullptr, FALSE);
  SetTimer(window, kFrameTimer, static_cast<UINT>(due - now), nullptr);
}

LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      paint(window);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_TIMER:
      if (wParam == kFrameTimer) nextFrame(window);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR file, int) {
  ULONG_PTR token = 0;
  Gdiplus::GdiplusStartupInput input;
  if (Gdiplus::GdiplusStartup(&token, &input, nullptr) != Gdiplus::Ok) return 1;
  if (gp::GdipLoadImageFromFile(file, &picture) != Gdiplus::Ok) picture = nullptr;
  if (picture != nullptr) readFrames();

  WNDCLASSW type = {};
  type.lpfnWndProc = windowProc;
  type.hInstance = instance;
  type.lpszClassName = L"AnimationBaseline";
  type.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  type.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  RegisterClassW(&type);
  RECT work;
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  HWND window = CreateWindowExW(0, type.lpszClassName, L"Baseline", WS_POPUP | WS_VISIBLE, work.left, work.top,
                                work.right - work.left, work.bottom - work.top, nullptr, nullptr, instance, nullptr);
  if (window == nullptr) return 1;
  if (delays.size() >= 2) {
    due = GetTickCount64() + delays[0];
    SetTimer(window, kFrameTimer, delays[0], nullptr);
  }
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  if (picture != nullptr) gp::GdipDisposeImage(picture);
  Gdiplus::GdiplusShutdown(token);
  return 0;
}
