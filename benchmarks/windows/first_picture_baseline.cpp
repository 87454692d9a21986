// The least a picture viewer must do to show a picture, for comparison with Vistelo's
// start-up: decode the file with GDI+ and paint it fitted into a window covering the
// work area. Nothing else: no settings, no exhibit, no status bar.
//
//     first_picture_baseline.exe PICTURE
//
// Ends by itself on WM_CLOSE. Run by benchmarks/picture_times.py, not a test.
#include <windows.h>
#include <objidl.h>  // gdiplus.h needs it with the lean Windows headers
#include <gdiplus.h>

#include <algorithm>

namespace {

namespace gp = Gdiplus::DllExports;

Gdiplus::GpImage* picture = nullptr;

void paint(HWND window) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  RECT client;
  GetClientRect(window, &client);
  FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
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

LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      paint(window);
      return 0;
    case WM_ERASEBKGND:
      return 1;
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

  WNDCLASSW type = {};
  type.lpfnWndProc = windowProc;
  type.hInstance = instance;
  type.lpszClassName = L"FirstPictureBaseline";
  type.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  RegisterClassW(&type);
  RECT work;
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  HWND window = CreateWindowExW(0, type.lpszClassName, L"Baseline", WS_POPUP | WS_VISIBLE, work.left, work.top,
                                work.right - work.left, work.bottom - work.top, nullptr, nullptr, instance, nullptr);
  if (window == nullptr) return 1;
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  if (picture != nullptr) gp::GdipDisposeImage(picture);
  Gdiplus::GdiplusShutdown(token);
  return 0;
}
