// Fitting the window around the picture shown.
#include <windows.h>

#include <algorithm>
#include <cstdlib>

#include "view/background_brush.h"
#include "view/picture_view.h"
#include "view/view_geometry_core.h"
#include "window/dpi_awareness.h"
#include "window/window_frame.h"

void PictureView::wrapWindow() {
  if (onScreen == nullptr) return;
  const int statusHeight = status.height();
  const vistelo::Size32 client = vistelo::viewClientSize(onScreen->facts.turned, viewRule(true));
  if (client.width <= 0 || client.height <= 0) return;
  RECT window;
  GetWindowRect(mainWindow, &window);
  RECT wanted = {window.left, window.top, window.left + client.width, window.top + client.height + statusHeight};
  if (!settings.crop) {
    adjustWindowRectForDpi(wanted, static_cast<DWORD>(GetWindowLongPtrW(mainWindow, GWL_STYLE)),
                           static_cast<DWORD>(GetWindowLongPtrW(mainWindow, GWL_EXSTYLE)), place.dpi);
    // The frame the window really has wins over the one computed for its DPI: Windows
    // 8.1, and 10 before 1703 unless asked, leave it at the DPI the program started at.
    RECT now;
    if (!IsIconic(mainWindow) && !IsZoomed(mainWindow) && GetClientRect(mainWindow, &now)) {
      const int frameX = (window.right - window.left) - now.right;
      const int frameY = (window.bottom - window.top) - now.bottom;
      wanted = {window.left, window.top, window.left + client.width + frameX,
                window.top + client.height + statusHeight + frameY};
    }
  }
  int width = wanted.right - wanted.left;
  int height = wanted.bottom - wanted.top;
  // A framed window is never smaller than the system allows; placed by its true size it
  // stays inside the work area.
  if (GetWindowLongPtrW(mainWindow, GWL_STYLE) & (WS_CAPTION | WS_THICKFRAME)) {
    width = std::max(width, systemMetricForDpi(SM_CXMINTRACK, place.dpi));
    height = std::max(height, systemMetricForDpi(SM_CYMINTRACK, place.dpi));
  }
  int left = window.left;
  int top = window.top;
  if (settings.autocenter) {
    left = place.workArea.left + (place.workArea.right - place.workArea.left - width) / 2;
    top = place.workArea.top + (place.workArea.bottom - place.workArea.top - height) / 2;
  } else if (settings.roamwindow) {
    const RECT roamed = roamedRect({0, 0, width, height}, place.workArea);
    left = roamed.left;
    top = roamed.top;
  }
  SetWindowPos(mainWindow, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
  GetWindowRect(mainWindow, &window);
  settings.windowRect = toRect32(window);
  // The clip follows the window's new size; cut from the old one it would sit off
  // the picture and cut it.
  if (settings.crop) setPictureRegion();
}

void PictureView::showEmptyView() {
  if (settings.layer == 1) {
    HDC dc = GetDC(mainWindow);
    if (dc != nullptr) {
      const RECT monitor = place.monitorClient();
      FillRect(dc, &monitor, brushOrBlack(backgroundBrush));
      ReleaseDC(mainWindow, dc);
    }
  }
  InvalidateRect(mainWindow, nullptr, TRUE);
  animation.stopForStep();
  onScreen.reset();
  ++shownGeneration;
  updateCaption();
  updateStatus();
}

vistelo::Size32 PictureView::shownPictureSize() const {
  const vistelo::Size32 own{onScreen->width(), onScreen->height()};
  // The collage canvas, and the wallpaper mode's hidden view, draw no single picture.
  if (settings.collage || settings.layer == 2) return own;
  RECT client;
  GetClientRect(mainWindow, &client);
  client.bottom -= status.height();
  const vistelo::DrawnSize drawn = vistelo::fitSize(onScreen->facts.turned, {0, 0, client.right, client.bottom},
                                                    state.zoomPercent, {settings.squeeze, settings.shrink, settings.stretch});
  if (drawn.blank()) return own;
  // As large as a picture is ever prepared; beyond that its own pixels are what there is.
  const vistelo::Size32 capped = vistelo::cappedPreparedSize({drawn.width, drawn.height});
  return capped.width == drawn.width && capped.height == drawn.height ? capped : own;
}

vistelo::Rect32 PictureView::wrapArea() const {
  RECT work = place.workArea;
  if (!settings.crop) {
    // The frame and caption at the window's DPI.
    work.top += systemMetricForDpi(SM_CYSIZEFRAME, place.dpi) + systemMetricForDpi(SM_CYCAPTION, place.dpi);
    work.left += systemMetricForDpi(SM_CXSIZEFRAME, place.dpi);
    work.right -= systemMetricForDpi(SM_CXSIZEFRAME, place.dpi);
    work.bottom -= systemMetricForDpi(SM_CYSIZEFRAME, place.dpi) + status.height();
  }
  return {work.left, work.top, work.right, work.bottom};
}

vistelo::ViewRule PictureView::viewRule(bool forShownPicture) const {
  vistelo::ViewRule rule;
  rule.wrap = settings.wrap && settings.layer == 0;
  rule.wrapArea = wrapArea();
  rule.modes = {settings.squeeze, settings.shrink, settings.stretch};
  // A new picture starts at the zoom lock, the one shown at the zoom in force.
  rule.zoom = forShownPicture ? state.zoomPercent : settings.zoom;
  rule.clampToArea = !(settings.squeeze && !(forShownPicture && state.manualZoom));
  if (settings.collage) {
    // The collage's tiles: fitted into a square of the collage size, never enlarged.
    rule.wrap = false;
    rule.client = {settings.collagesize, settings.collagesize};
    rule.modes = {true, false, false};
    rule.zoom = 0;
    rule.clampToArea = true;
    return rule;
  }
  RECT client = {};
  GetClientRect(mainWindow, &client);
  rule.client = {client.right - client.left,
                 client.bottom - client.top - status.height()};
  return rule;
}

vistelo::PrepareRule PictureView::prepareRule(bool forShownPicture) const {
  vistelo::PrepareRule rule;
  rule.view = viewRule(forShownPicture);
  rule.turning.exiforient = settings.exiforient;
  rule.turning.lock.rotation = settings.rotation;
  rule.turning.lock.rotateaspect = settings.rotateaspect;
  // The rotation lock compares shapes with the monitor when the window takes the
  // picture's size or fills the screen, else with the window.
  RECT area = place.monitorRect;
  if (!settings.wrap && settings.layer != 1) GetWindowRect(mainWindow, &area);
  rule.aspectArea = {area.right - area.left, area.bottom - area.top};
  rule.userTurn = forShownPicture ? state.userTurn : vistelo::RotateFlip::RotateNoneFlipNone;
  rule.interpolation = settings.zoomquality;
  // Frames are made only for a view that plays them.
  rule.animate = playsAnimation();
  return rule;
}
