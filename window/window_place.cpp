/*
 * WindowPlace keeps the main window's monitor rectangle, work area, DPI and frame sizes in step
 * with the system, and moves the window by the rules in vistelo's placement functions. Every query
 * lists the monitors afresh through systemMonitors, so an index from monitorAt or monitorFor
 * refers only to that one list. moveTo writes the rectangle the window really got back into the
 * shared settings. initialise must run first: it sets the DPI, the frame and a starting monitor,
 * and looks up the translucency function that applyTranslucency needs.
 */
#include "window/window_place.h"

#include <vector>

#include "window/dpi_awareness.h"
#include "window/dpi_scale.h"
#include "window/window_placement.h"

namespace {

RECT toRect(const vistelo::Rect32& r) { return {r.left, r.top, r.right, r.bottom}; }

// Enumeration callback: `list` carries the vector being filled, a monitor whose information can't
// be read is skipped, and returning TRUE lets the enumeration go on.
BOOL CALLBACK addMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM list) {
  MONITORINFO info = {};
  info.cbSize = sizeof info;
  if (GetMonitorInfoW(monitor, &info)) {
    auto* monitors = reinterpret_cast<std::vector<vistelo::MonitorArea>*>(list);
    vistelo::MonitorArea area{toRect32(info.rcMonitor), toRect32(info.rcWork)};
    // The primary monitor first, as the system counts it.
    if (info.dwFlags & MONITORINFOF_PRIMARY) {
      // Inserting at the front makes index 0 the primary monitor, whatever order the system
      // reports them in.
      monitors->insert(monitors->begin(), area);
    } else {
      monitors->push_back(area);
    }
  }
  return TRUE;
}

std::vector<vistelo::MonitorArea> systemMonitors() {
  std::vector<vistelo::MonitorArea> monitors;
  EnumDisplayMonitors(nullptr, nullptr, addMonitor, reinterpret_cast<LPARAM>(&monitors));
  // When enumeration yields nothing, one monitor the size of the primary screen at the origin is
  // made up, so callers get at least one entry.
  if (monitors.empty()) {
    RECT work = {};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    monitors.push_back({{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}, toRect32(work)});
  }
  return monitors;
}

}  // namespace

void WindowPlace::initialise() {
  takeDpi(windowDpi(window_));
  // Until detectMonitor runs, the window's monitor is taken to be the primary screen at the
  // origin.
  monitorRect = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &workArea, 0);
  // Older systems have no translucent windows: the switch is then ignored.
  setLayeredWindowAttributes_ = reinterpret_cast<SetLayeredWindowAttributesFn>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32"), "SetLayeredWindowAttributes")));
}

int WindowPlace::scaled(int length) const { return vistelo::scaleToDpi(length, dpi); }

void WindowPlace::takeDpi(UINT newDpi) {
  // The frame sizes are read at the DPI usableDpi returned, so they agree with `dpi`.
  dpi = vistelo::usableDpi(newDpi);
  frameWidth = systemMetricForDpi(SM_CXSIZEFRAME, dpi);
  frameHeight = systemMetricForDpi(SM_CYSIZEFRAME, dpi);
}

// The system may not give the window exactly the requested rectangle, so the rectangle it really
// has is read back for the settings.
void WindowPlace::moveTo(const vistelo::Rect32& r) {
  MoveWindow(window_, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
  RECT now;
  GetWindowRect(window_, &now);
  settings_.windowRect = toRect32(now);
}

void WindowPlace::detectMonitor() {
  const std::vector<vistelo::MonitorArea> monitors = systemMonitors();
  RECT window;
  GetWindowRect(window_, &window);
  // The centre decides the monitor; when it lies on no monitor, monitorRect and workArea keep
  // their old values.
  const int index = vistelo::monitorAt(monitors, vistelo::centreOf(toRect32(window)));
  if (index < 0) return;
  const vistelo::MonitorArea& found = monitors[static_cast<std::size_t>(index)];
  monitorRect = toRect(found.monitor);
  workArea = toRect(found.work);
  if (!settings_.projector) homeMonitorRect = monitorRect;
}

void WindowPlace::measureMonitors() {
  const std::vector<vistelo::MonitorArea> monitors = systemMonitors();
  RECT window;
  GetWindowRect(window_, &window);
  // Only a plain window (layer 0) is pulled back. corralled gets no DPI here, so its 100-pixel
  // minimum and 10-pixel slack stay at 96 DPI, and it keeps the window on the chosen monitor's
  // work area.
  if (settings_.layer == 0 && vistelo::monitorAt(monitors, vistelo::centreOf(toRect32(window))) < 0) {
    const int nearest = vistelo::monitorFor(monitors, toRect32(window));
    if (nearest >= 0) moveTo(vistelo::corralled(toRect32(window), monitors[static_cast<std::size_t>(nearest)].work));
  }
  // The order matters: the monitor is read after any move, the projector then replaces monitorRect
  // (but not workArea), and coverMonitor uses the result.
  detectMonitor();
  if (settings_.projector) findProjector();
  if (settings_.layer == 1) coverMonitor();
}

void WindowPlace::findProjector() {
  const std::vector<vistelo::MonitorArea> monitors = systemMonitors();
  const int index = vistelo::projectorMonitor(monitors);
  // With no monitor away from the origin, monitorRect keeps what it had.
  if (index >= 0) monitorRect = toRect(monitors[static_cast<std::size_t>(index)].monitor);
}

void WindowPlace::corral() {
  detectMonitor();
  RECT window;
  GetWindowRect(window_, &window);
  // Unlike measureMonitors, this corrals against the whole monitor rather than its work area, and
  // at the window's DPI.
  moveTo(vistelo::corralled(toRect32(window), toRect32(monitorRect), dpi));
}

void WindowPlace::centre() {
  RECT window;
  GetWindowRect(window_, &window);
  // No detectMonitor here: the work area is the one measured last.
  moveTo(vistelo::centred(toRect32(window), toRect32(workArea)));
}

void WindowPlace::coverMonitor(UINT flags) {
  SetWindowPos(window_, nullptr, monitorRect.left, monitorRect.top, monitorRect.right - monitorRect.left,
               monitorRect.bottom - monitorRect.top, flags);
}

RECT WindowPlace::monitorClient() const {
  // Origin at 0,0: a monitor at (1920,0)-(3840,1080) gives {0,0,1920,1080}.
  return {0, 0, monitorRect.right - monitorRect.left, monitorRect.bottom - monitorRect.top};
}

vistelo::Rect32 WindowPlace::usableRect(const vistelo::Rect32& rect) const {
  RECT primaryWork = {};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &primaryWork, 0);
  // The smallest size allowed is the system's minimum tracking size at the window's DPI.
  return vistelo::usableRect(rect, systemMonitors(), toRect32(primaryWork),
                             {systemMetricForDpi(SM_CXMINTRACK, dpi), systemMetricForDpi(SM_CYMINTRACK, dpi)});
}

void WindowPlace::applyTranslucency(bool blend, int opacity) {
  const LONG_PTR exStyle = GetWindowLongPtrW(window_, GWL_EXSTYLE);
  // Translucency is set only outside the wallpaper mode, when asked for and when the function
  // exists; otherwise a WS_EX_LAYERED flag left from before is cleared. The cast keeps only
  // `opacity`'s low 8 bits, so it should lie in 0..255.
  if (settings_.layer != 2 && blend && setLayeredWindowAttributes_ != nullptr) {
    SetWindowLongPtrW(window_, GWL_EXSTYLE, exStyle | WS_EX_LAYERED);
    setLayeredWindowAttributes_(window_, 0, static_cast<BYTE>(opacity), LWA_ALPHA);
  } else if (exStyle & WS_EX_LAYERED) {
    SetWindowLongPtrW(window_, GWL_EXSTYLE, exStyle & ~WS_EX_LAYERED);
  }
}
