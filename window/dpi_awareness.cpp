/*
 * Finds the DPI a window is shown at, and measures frame metrics, window rectangles and interface
 * fonts at a given DPI. Each per-DPI system function is called when it can be found by name, and
 * the older call is used otherwise. Every DPI taken or returned passes through usableDpi.
 * NonClientDpiScaling hooks window creation on its thread so that the next top-level window has
 * caption scaling turned on during WM_NCCREATE, after which that window's own procedure is
 * restored and the hook removed.
 */
#include "window/dpi_awareness.h"

#include "window/dpi_scale.h"

namespace {

typedef UINT(WINAPI* GetDpiForWindowFn)(HWND);
typedef UINT(WINAPI* GetDpiForSystemFn)();
typedef HRESULT(WINAPI* GetDpiForMonitorFn)(HMONITOR, int, UINT*, UINT*);
typedef int(WINAPI* GetSystemMetricsForDpiFn)(int, UINT);
typedef BOOL(WINAPI* AdjustWindowRectExForDpiFn)(RECT*, DWORD, BOOL, DWORD, UINT);
typedef BOOL(WINAPI* SystemParametersInfoForDpiFn)(UINT, UINT, void*, UINT, UINT);
typedef BOOL(WINAPI* EnableNonClientDpiScalingFn)(HWND);
typedef HANDLE(WINAPI* GetThreadDpiAwarenessContextFn)();
typedef BOOL(WINAPI* AreDpiAwarenessContextsEqualFn)(HANDLE, HANDLE);

constexpr int kEffectiveDpi = 0;  // MDT_EFFECTIVE_DPI
const HANDLE kPerMonitorAware = reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-3));

template <typename Function>
Function user32Function(const char* name) {
  // GetModuleHandleW takes no reference, so nothing is freed. A missing export gives null, which
  // callers treat as the older path. Each caller caches the result in a static, so a name is
  // looked up once.
  HMODULE user32 = GetModuleHandleW(L"user32.dll");
  return user32 != nullptr ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(user32, name)))
                           : nullptr;
}

// Windows 8.1 has the monitor's DPI only in the shell's scaling library.
GetDpiForMonitorFn dpiForMonitor() {
  static const GetDpiForMonitorFn function = [] {
    // Loaded once and never freed, so the cached pointer stays valid for the life of the process.
    HMODULE shcore = LoadLibraryW(L"shcore.dll");
    return shcore != nullptr ? reinterpret_cast<GetDpiForMonitorFn>(
                                   reinterpret_cast<void*>(GetProcAddress(shcore, "GetDpiForMonitor")))
                             : nullptr;
  }();
  return function;
}

UINT deviceContextDpi(HWND window) {
  HDC dc = GetDC(window);
  if (dc == nullptr) return 0;
  const int dpi = GetDeviceCaps(dc, LOGPIXELSY);
  ReleaseDC(window, dc);
  return dpi > 0 ? static_cast<UINT>(dpi) : 0;
}

UINT systemDpi() {
  static const auto getDpiForSystem = user32Function<GetDpiForSystemFn>("GetDpiForSystem");
  const UINT dpi = getDpiForSystem != nullptr ? getDpiForSystem() : deviceContextDpi(nullptr);
  return vistelo::usableDpi(dpi);
}

}  // namespace

UINT windowDpi(HWND window) {
  static const auto getDpiForWindow = user32Function<GetDpiForWindowFn>("GetDpiForWindow");
  UINT dpi = 0;
  if (window != nullptr && getDpiForWindow != nullptr) {
    dpi = getDpiForWindow(window);
  } else if (window != nullptr && dpiForMonitor() != nullptr) {
    UINT x = 0;
    UINT y = 0;
    // The vertical DPI is taken, matching LOGPIXELSY in the last fallback; a window off every
    // monitor is measured on the nearest one.
    if (SUCCEEDED(dpiForMonitor()(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), kEffectiveDpi, &x, &y))) dpi = y;
  }
  // Reached for a null window, when neither call exists, when the monitor query failed, or when
  // either call answered 0.
  if (dpi == 0) dpi = deviceContextDpi(window);
  return vistelo::usableDpi(dpi);
}

int systemMetricForDpi(int index, UINT dpi) {
  static const auto getSystemMetricsForDpi = user32Function<GetSystemMetricsForDpiFn>("GetSystemMetricsForDpi");
  // Without the call the frame is the system's at every DPI: Windows does not scale it.
  return getSystemMetricsForDpi != nullptr ? getSystemMetricsForDpi(index, vistelo::usableDpi(dpi))
                                           : GetSystemMetrics(index);
}

BOOL adjustWindowRectForDpi(RECT& rect, DWORD style, DWORD exStyle, UINT dpi) {
  static const auto adjustForDpi = user32Function<AdjustWindowRectExForDpiFn>("AdjustWindowRectExForDpi");
  return adjustForDpi != nullptr ? adjustForDpi(&rect, style, FALSE, exStyle, vistelo::usableDpi(dpi))
                                 : AdjustWindowRectEx(&rect, style, FALSE, exStyle);
}

bool systemFontForDpi(SystemFont which, UINT dpi, LOGFONTW& font) {
  static const auto parametersForDpi = user32Function<SystemParametersInfoForDpiFn>("SystemParametersInfoForDpi");
  dpi = vistelo::usableDpi(dpi);
  if (which == SystemFont::kIconTitle) {
    if (parametersForDpi != nullptr && parametersForDpi(SPI_GETICONTITLELOGFONT, sizeof font, &font, 0, dpi))
      return true;
    if (!SystemParametersInfoW(SPI_GETICONTITLELOGFONT, sizeof font, &font, 0)) return false;
  } else {
    NONCLIENTMETRICSW metrics = {};
    metrics.cbSize = sizeof metrics;
    const bool atDpi =
        parametersForDpi != nullptr && parametersForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi);
    if (!atDpi && !SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) return false;
    font = which == SystemFont::kStatus ? metrics.lfStatusFont : metrics.lfMessageFont;
    // The ForDpi answer is already at dpi; only an answer from the older call falls through to the
    // rescale.
    if (atDpi) return true;
  }
  // The system's answer is at the system's DPI.
  font.lfHeight = vistelo::rescaleLength(font.lfHeight, systemDpi(), dpi);
  return true;
}

HFONT createSystemFont(SystemFont which, UINT dpi) {
  LOGFONTW font = {};
  return systemFontForDpi(which, dpi, font) ? CreateFontIndirectW(&font) : nullptr;
}

namespace {

constexpr wchar_t kOriginalProcedure[] = L"Vistelo.NonClientDpiScaling";
HHOOK scalingHook = nullptr;

LRESULT CALLBACK scalingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const auto original = reinterpret_cast<WNDPROC>(GetPropW(window, kOriginalProcedure));
  // Without the stored procedure there is nothing to forward to, so the default procedure answers.
  if (original == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  // Messages before WM_NCCREATE pass straight through. On WM_NCCREATE scaling is enabled, then the
  // original procedure and property are restored before forwarding, so the subclass ends with this
  // message.
  if (message == WM_NCCREATE) {
    static const auto enable = user32Function<EnableNonClientDpiScalingFn>("EnableNonClientDpiScaling");
    if (enable != nullptr) enable(window);
    SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
    RemovePropW(window, kOriginalProcedure);
  }
  return CallWindowProcW(original, window, message, wParam, lParam);
}

void unhook() {
  if (scalingHook != nullptr) UnhookWindowsHookEx(scalingHook);
  scalingHook = nullptr;
}

// Sees the next top-level window before its first message, and lets go of the thread.
LRESULT CALLBACK creationHook(int code, WPARAM wParam, LPARAM lParam) {
  // Only window creation is looked at; every other CBT event, and any child window, passes on
  // while the hook stays in place.
  if (code == HCBT_CREATEWND) {
    const auto* create = reinterpret_cast<const CBT_CREATEWNDW*>(lParam);
    const auto window = reinterpret_cast<HWND>(wParam);
    if (create != nullptr && create->lpcs != nullptr && (create->lpcs->style & WS_CHILD) == 0) {
      const LONG_PTR original = GetWindowLongPtrW(window, GWLP_WNDPROC);
      // The original procedure is stored as a property before the swap because scalingProcedure
      // finds it there; if SetPropW fails, the window keeps its own procedure.
      if (original != 0 && SetPropW(window, kOriginalProcedure, reinterpret_cast<HANDLE>(original)))
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(scalingProcedure));
      // The handle is copied first because unhook clears scalingHook. The hook removes itself at
      // the first top-level window, so later windows of the thread are not subclassed.
      const HHOOK hook = scalingHook;
      unhook();
      return CallNextHookEx(hook, code, wParam, lParam);
    }
  }
  return CallNextHookEx(scalingHook, code, wParam, lParam);
}

// Per-monitor awareness of the first kind (Windows 10 1607 knows no other): only there
// is the frame left at the DPI the program started at unless asked for.
bool perMonitorFirstKind() {
  static const auto threadContext = user32Function<GetThreadDpiAwarenessContextFn>("GetThreadDpiAwarenessContext");
  static const auto contextsEqual = user32Function<AreDpiAwarenessContextsEqualFn>("AreDpiAwarenessContextsEqual");
  // Both functions must exist; where either is missing the answer is false and no hook is
  // installed.
  return threadContext != nullptr && contextsEqual != nullptr && contextsEqual(threadContext(), kPerMonitorAware);
}

}  // namespace

NonClientDpiScaling::NonClientDpiScaling() {
  // scalingHook is one global, so while a hook is installed a second instance installs none and
  // keeps hook_ null.
  if (scalingHook != nullptr || !perMonitorFirstKind()) return;
  scalingHook = SetWindowsHookExW(WH_CBT, creationHook, nullptr, GetCurrentThreadId());
  hook_ = scalingHook;
}

NonClientDpiScaling::~NonClientDpiScaling() {
  // Unhooks only while this instance's hook is still installed; once the hook has removed itself,
  // scalingHook is null and nothing is done.
  if (hook_ != nullptr && hook_ == scalingHook) unhook();
}
