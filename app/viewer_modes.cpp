// The window's modes as the Viewer coordinates them: windowed, fullscreen on the window's
// monitor (or the projector), the wallpaper mode with the window hidden; layouts, presets
// and the view refreshed for the mode. The window's place is window/window_place.h.
#include <windows.h>

#include "app/app_info.h"
#include "app/viewer.h"
#include "window/window_frame.h"
#include "window/window_placement.h"

namespace {

constexpr LONG_PTR kFrameStyles = WS_CAPTION | WS_THICKFRAME;

}  // namespace

void Viewer::setMode(int mode) {
  if (mode < 0 || mode > 2) return;
  const int previous = settings.layer;
  settings.layer = mode;
  if (mode == 0) SetWindowPos(mainWindow, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOREDRAW);
  if (mode == 1 && previous != 1) {
    // Fullscreen on the monitor the window is on now, or on the projector.
    if (settings.projector) {
      place.findProjector();
    } else {
      place.detectMonitor();
    }
    SetWindowRgn(mainWindow, nullptr, TRUE);
    if (!settings.fullscreencursor) ShowCursor(FALSE);
    status.destroy();
    place.windowedLayout = settings.layout;
    settings.layout = settings.fullscreenlayout;
    if (!view.state.manualZoom) view.state.zoomPercent = settings.zoom;
    const bool visible = IsWindowVisible(mainWindow) != FALSE;
    if (visible) ShowWindow(mainWindow, SW_HIDE);
    changeStyle(mainWindow, 0, kFrameStyles);
    if (visible) ShowWindow(mainWindow, SW_SHOW);
    place.coverMonitor(SWP_NOZORDER | SWP_NOREDRAW | SWP_NOCOPYBITS);
    refreshView();
  } else if (previous == 1) {
    // A second Fullscreen leaves it too.
    settings.layer = mode == 1 ? 0 : mode;
    const vistelo::LeaveFullscreen back =
        vistelo::leaveFullscreen({settings.windowRect, place.windowedLayout}, settings.wrap, settings.collage);
    settings.layout = back.layout;
    if (!settings.crop) {
      changeStyle(mainWindow, kFrameStyles, 0);
      if (settings.statusbar && !status.shown()) view.createStatusBar();
    }
    if (!settings.fullscreencursor) ShowCursor(TRUE);
    place.moveTo(back.rect);
    place.detectMonitor();
    if (!view.state.manualZoom) view.state.zoomPercent = settings.zoom;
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
  place.applyTranslucency(switches.blend, switches.blendOpacity);
}

void Viewer::setLayout(std::int32_t layout) {
  // In fullscreen it waits for the window.
  if (settings.layer == 1) {
    place.windowedLayout = layout;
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

void Viewer::restorePreset(int n) {
  if (n < 1 || n > vistelo::kPresetCount) return;
  settings.wrap = false;
  if (!view.state.manualZoom) view.state.zoomPercent = settings.zoom;
  const vistelo::Rect32 preset = usableWindowRect(settings.presets[n - 1]);
  settings.windowRect = preset;
  if (settings.layer == 1) {
    place.coverMonitor();
  } else {
    place.moveTo(preset);
  }
  place.detectMonitor();
  if (settings.squeeze) {
    refreshView();
  } else {
    showCurrent(true);
  }
}

void Viewer::refreshView() {
  ++view.state.viewVersion;
  if (settings.layer == 2) {
    wallpaper.make(0);
    // The hidden window is never painted: the caption, and the icon's tip with it, name
    // the picture on the desktop here.
    view.updateCaption();
    trimWorkingSet();
    return;
  }
  if (settings.layer == 1) {
    // Without Wrap the picture keeps the scale it had in the window: its zoom is what the
    // window's rectangle gives it.
    if (exhibit.empty()) {
      view.showEmptyView();
    } else if (!settings.wrap && !settings.collage && onScreen != nullptr) {
      const vistelo::DrawnSize fitted =
          vistelo::fitSize(onScreen->facts.turned, settings.windowRect, view.state.zoomPercent,
                           {settings.squeeze, settings.shrink, settings.stretch});
      if (!fitted.blank()) view.state.zoomPercent = fitted.zoom;
    }
    InvalidateRect(mainWindow, nullptr, FALSE);
    UpdateWindow(mainWindow);
    trimWorkingSet();
    return;
  }
  if (!settings.collage) {
    if (settings.wrap) {
      view.wrapWindow();
    } else if (settings.crop) {
      view.setPictureRegion();
    }
  }
  if (settings.corral && !(settings.wrap && settings.autocenter)) place.corral();
  InvalidateRect(mainWindow, nullptr, FALSE);
  UpdateWindow(mainWindow);
  if (!settings.wrap && settings.roamwindow) {
    RECT window;
    GetWindowRect(mainWindow, &window);
    place.moveTo(toRect32(roamedRect(window, place.workArea)));
  }
  trimWorkingSet();
}
