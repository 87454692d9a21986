// Window modes, monitors and placement: windowed, fullscreen on the window's monitor (or
// the projector), the wallpaper mode with the window hidden; the monitor of the window,
// Corral, centring, presets, layouts and translucency. Where things go is decided by
// window/window_placement; this reads the system and moves the window.
#include <windows.h>

#include <cstdlib>
#include <vector>

#include "app/app_info.h"
#include "app/viewer.h"
#include "window/dpi_awareness.h"
#include "window/window_frame.h"
#include "window/window_placement.h"

namespace {

constexpr LONG_PTR kFrameStyles = WS_CAPTION | WS_THICKFRAME;

RECT toRect(const vistelo::Rect32& r) { return {r.left, r.top, r.right, r.bottom}; }

BOOL CALLBACK addMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM list) {
  MONITORINFO info = {};
  info.cbSize = sizeof info;
  if (GetMonitorInfoW(monitor, &info)) {
    auto* monitors = reinterpret_cast<std::vector<vistelo::MonitorArea>*>(list);
    vistelo::MonitorArea area{toRect32(info.rcMonitor), toRect32(info.rcWork)};
    // The primary monitor first, as the system counts it.
    if (info.dwFlags & MONITORINFOF_PRIMARY) {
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
  if (monitors.empty()) {
    RECT work = {};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    monitors.push_back({{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}, toRect32(work)});
  }
  return monitors;
}


}  // namespace

void Viewer::moveWindowTo(const vistelo::Rect32& r) {
  MoveWindow(mainWindow, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
  RECT now;
  GetWindowRect(mainWindow, &now);
  settings.windowRect = toRect32(now);
}

void Viewer::detectMonitor() {
  const std::vector<vistelo::MonitorArea> monitors = systemMonitors();
  RECT window;
  GetWindowRect(mainWindow, &window);
  const int index = vistelo::monitorAt(monitors, vistelo::centreOf(toRect32(window)));
  if (index < 0) return;
  const vistelo::MonitorArea& found = monitors[static_cast<std::size_t>(index)];
  monitorRect = toRect(found.monitor);
  workArea = toRect(found.work);
  // The monitor to come back to when the projector is let go.
  if (!settings.projector) homeMonitorRect = monitorRect;
}

void Viewer::measureMonitors() {
  const std::vector<vistelo::MonitorArea> monitors = systemMonitors();
  RECT window;
  GetWindowRect(mainWindow, &window);
  // A window whose monitor has gone is brought onto the nearest one left.
  if (settings.layer == 0 && vistelo::monitorAt(monitors, vistelo::centreOf(toRect32(window))) < 0) {
    const int nearest = vistelo::monitorFor(monitors, toRect32(window));
    if (nearest >= 0) moveWindowTo(vistelo::corralled(toRect32(window), monitors[static_cast<std::size_t>(nearest)].work));
  }
  detectMonitor();
  if (settings.projector) findProjector();
  if (settings.layer == 1) {
    MoveWindow(mainWindow, monitorRect.left, monitorRect.top, monitorRect.right - monitorRect.left,
               monitorRect.bottom - monitorRect.top, TRUE);
  }
}

void Viewer::findProjector() {
  const std::vector<vistelo::MonitorArea> monitors = systemMonitors();
  const int index = vistelo::projectorMonitor(monitors);
  if (index >= 0) monitorRect = toRect(monitors[static_cast<std::size_t>(index)].monitor);
}

void Viewer::corralWindow() {
  detectMonitor();
  RECT window;
  GetWindowRect(mainWindow, &window);
  moveWindowTo(vistelo::corralled(toRect32(window), toRect32(monitorRect), dpi));
}

void Viewer::centerWindow() {
  RECT window;
  GetWindowRect(mainWindow, &window);
  moveWindowTo(vistelo::centred(toRect32(window), toRect32(workArea)));
}

void Viewer::applyTranslucency() {
  const LONG_PTR exStyle = GetWindowLongPtrW(mainWindow, GWL_EXSTYLE);
  if (settings.layer != 2 && blend && setLayeredWindowAttributes != nullptr) {
    SetWindowLongPtrW(mainWindow, GWL_EXSTYLE, exStyle | WS_EX_LAYERED);
    setLayeredWindowAttributes(mainWindow, 0, static_cast<BYTE>(blendOpacity), LWA_ALPHA);
  } else if (exStyle & WS_EX_LAYERED) {
    SetWindowLongPtrW(mainWindow, GWL_EXSTYLE, exStyle & ~WS_EX_LAYERED);
  }
}

void Viewer::setMode(int mode) {
  if (mode < 0 || mode > 2) return;
  const int previous = settings.layer;
  settings.layer = mode;
  if (mode == 0) SetWindowPos(mainWindow, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOREDRAW);
  if (mode == 1 && previous != 1) {
    // Fullscreen on the monitor the window is on now, or on the projector.
    if (settings.projector) {
      findProjector();
    } else {
      detectMonitor();
    }
    SetWindowRgn(mainWindow, nullptr, TRUE);
    if (!settings.fullscreencursor) ShowCursor(FALSE);
    if (statusBar != nullptr) {
      DestroyWindow(statusBar);
      statusBar = nullptr;
    }
    windowedLayout = settings.layout;
    settings.layout = settings.fullscreenlayout;
    if (!manualZoom) zoomPercent = settings.zoom;
    const bool visible = IsWindowVisible(mainWindow) != FALSE;
    if (visible) ShowWindow(mainWindow, SW_HIDE);
    changeStyle(mainWindow, 0, kFrameStyles);
    if (visible) ShowWindow(mainWindow, SW_SHOW);
    SetWindowPos(mainWindow, nullptr, monitorRect.left, monitorRect.top, monitorRect.right - monitorRect.left,
                 monitorRect.bottom - monitorRect.top, SWP_NOZORDER | SWP_NOREDRAW | SWP_NOCOPYBITS);
    refreshView();
  } else if (previous == 1) {
    // A second Fullscreen leaves it too.
    settings.layer = mode == 1 ? 0 : mode;
    const vistelo::LeaveFullscreen back =
        vistelo::leaveFullscreen({settings.windowRect, windowedLayout}, settings.wrap, settings.collage);
    settings.layout = back.layout;
    if (!settings.crop) {
      changeStyle(mainWindow, kFrameStyles, 0);
      if (settings.statusbar && statusBar == nullptr) createStatusBar();
    }
    if (!settings.fullscreencursor) ShowCursor(TRUE);
    moveWindowTo(back.rect);
    detectMonitor();
    if (!manualZoom) zoomPercent = settings.zoom;
    InvalidateRect(nullptr, nullptr, TRUE);
    SetForegroundWindow(mainWindow);
    BringWindowToTop(mainWindow);
    refreshView();
  }
  // Leaving the wallpaper mode takes away the icon it added, unless the user keeps one.
  if (previous == 2 && settings.layer != 2 && !settings.trayicon) trayIcon.remove();
  if (!IsWindowVisible(mainWindow)) {
    if (settings.layer == 2) {
      SetWindowLongPtrW(mainWindow, GWL_EXSTYLE, GetWindowLongPtrW(mainWindow, GWL_EXSTYLE) & ~WS_EX_LAYERED);
      // The window stays hidden: the notification icon is the way back to the program.
      if (!settings.trayicon) trayIcon.add();
      return;
    }
    ShowWindow(mainWindow, SW_SHOWNORMAL);
  }
  applyTranslucency();
}

void Viewer::setLayout(std::int32_t layout) {
  // In fullscreen it waits for the window.
  if (settings.layer == 1) {
    windowedLayout = layout;
    return;
  }
  settings.layout = layout;
  refreshView();
}

void Viewer::savePreset(int n) {
  if (settings.layer == 1 || n < 1 || n > vistelo::kPresetCount) return;
  RECT window;
  GetWindowRect(mainWindow, &window);
  settings.windowRect = toRect32(window);
  settings.presets[n - 1] = settings.windowRect;
  settings.wrap = false;
}

vistelo::Rect32 Viewer::usableWindowRect(const vistelo::Rect32& rect) const {
  // A rectangle from the settings file may lie where no monitor is now, or be no window.
  RECT primaryWork = {};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &primaryWork, 0);
  return vistelo::usableRect(rect, systemMonitors(), toRect32(primaryWork),
                             {systemMetricForDpi(SM_CXMINTRACK, dpi), systemMetricForDpi(SM_CYMINTRACK, dpi)});
}

void Viewer::restorePreset(int n) {
  if (n < 1 || n > vistelo::kPresetCount) return;
  settings.wrap = false;
  if (!manualZoom) zoomPercent = settings.zoom;
  const vistelo::Rect32 preset = usableWindowRect(settings.presets[n - 1]);
  settings.windowRect = preset;
  if (settings.layer == 1) {
    MoveWindow(mainWindow, monitorRect.left, monitorRect.top, monitorRect.right - monitorRect.left,
               monitorRect.bottom - monitorRect.top, TRUE);
  } else {
    moveWindowTo(preset);
  }
  detectMonitor();
  if (settings.squeeze) {
    refreshView();
  } else {
    showCurrent(true);
  }
}

void Viewer::refreshView() {
  ++viewVersion;
  if (settings.layer == 2) {
    applyWallpaper();
    // The hidden window is never painted: the caption, and the icon's tip with it, name
    // the picture on the desktop here.
    updateCaption();
    trimWorkingSet();
    return;
  }
  if (settings.layer == 1) {
    // Without Wrap the picture keeps the scale it had in the window: its zoom is what the
    // window's rectangle gives it.
    if (exhibit.empty()) {
      showEmptyView();
    } else if (!settings.wrap && !settings.collage && onScreen != nullptr) {
      const vistelo::DrawnSize fitted = vistelo::fitSize(onScreen->facts.turned, settings.windowRect, zoomPercent,
                                                         {settings.squeeze, settings.shrink, settings.stretch});
      if (!fitted.blank()) zoomPercent = fitted.zoom;
    }
    InvalidateRect(mainWindow, nullptr, FALSE);
    UpdateWindow(mainWindow);
    trimWorkingSet();
    return;
  }
  if (!settings.collage) {
    if (settings.wrap) {
      wrapWindow();
    } else if (settings.crop) {
      setPictureRegion();
    }
  }
  if (settings.corral && !(settings.wrap && settings.autocenter)) corralWindow();
  InvalidateRect(mainWindow, nullptr, FALSE);
  UpdateWindow(mainWindow);
  if (!settings.wrap && settings.roamwindow) {
    RECT window;
    GetWindowRect(mainWindow, &window);
    moveWindowTo(toRect32(roamedRect(window, workArea)));
  }
  trimWorkingSet();
}
