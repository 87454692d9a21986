// Showing the current entry: loading it (stepping past what does not load), turning
// it, and fitting the window around it.
#include <windows.h>

#include <algorithm>
#include <cstdlib>

#include "app/app_info.h"
#include "app/viewer.h"
#include "exhibit/shell_link.h"
#include "view/orientation.h"
#include "view/show_loop.h"
#include "view/view_geometry_core.h"

namespace {

class ViewerLoader : public vistelo::ShapeLoader {
 public:
  explicit ViewerLoader(Viewer& viewer, bool forward) : viewer_(viewer), forward_(forward) {}
  bool loadCurrent() override { return viewer_.loadCurrent(forward_); }
  void orientHeld(std::int32_t& width, std::int32_t& height) override {
    viewer_.orientPicture();
    width = viewer_.picture.width();
    height = viewer_.picture.height();
  }

 private:
  Viewer& viewer_;
  bool forward_;
};

vistelo::Rect32 toRect32(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

}  // namespace

bool Viewer::loadCurrent(bool forward) {
  if (exhibit.empty()) return false;
  HCURSOR previous = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
  const vistelo::ExhibitEntry& entry = exhibit.entries[exhibit.currentIndex];
  exhibit.currentPath.assign(entry.path);
  bool loaded = false;
  if (vistelo::isShortcutPath(entry.path)) {
    // Only showing a shortcut asks the shell to find a target that has moved.
    ShellLink link;
    wchar_t target[MAX_PATH] = L"";
    if (SUCCEEDED(link.open()) && SUCCEEDED(link.resolve(entry.path.c_str(), target, true)))
      loaded = picture.loadFromFile(target);
  } else {
    loaded = picture.loadFromFile(entry.path.c_str());
  }
  if (!loaded) {
    logUnloadable();
    stepPastUnloadable(forward);
  }
  SetCursor(previous);
  return loaded;
}

void Viewer::showCurrent(bool forward) {
  ViewerLoader loader(*this, forward);
  vistelo::ShowOutcome outcome = vistelo::loadFirstLoadable(exhibit, loader, settings.removefail);
  const vistelo::ShapeFilter shape = landscapeOnly  ? vistelo::ShapeFilter::Landscape
                                     : portraitOnly ? vistelo::ShapeFilter::Portrait
                                                    : vistelo::ShapeFilter::None;
  // The shape search turns each picture it looks at; without it the turn comes below.
  if (outcome == vistelo::ShowOutcome::Loaded && shape != vistelo::ShapeFilter::None)
    outcome = vistelo::loadFirstOfShape(exhibit, loader, settings.removefail, shape, forward);
  if (outcome != vistelo::ShowOutcome::Loaded) {
    picture.release();
    if (outcome == vistelo::ShowOutcome::Empty) {
      showEmptyView();
    } else {
      // Every entry was tried and none loads: the slideshow waits rather than retrying.
      // (A single entry that fails just leaves the view as it is.)
      if (exhibit.count() > 1) stopClockForNothingShown();
      InvalidateRect(mainWindow, nullptr, FALSE);
    }
    return;
  }
  scrollX = scrollY = 0;
  scrollEstablished = false;
  manualZoom = false;
  zoomPercent = settings.zoom;
  if (shape == vistelo::ShapeFilter::None) orientPicture();
  markCurrentShown();
  refreshView();
  if (settings.slide) restartClock();
}

void Viewer::orientPicture() {
  vistelo::OrientationSettings turning;
  turning.exiforient = settings.exiforient;
  turning.lock.rotation = settings.rotation;
  turning.lock.rotateaspect = settings.rotateaspect;
  RECT area = monitorRect;
  if (!settings.wrap && settings.layer != 1) GetWindowRect(mainWindow, &area);
  const vistelo::OrientationPlan plan =
      turning.plan(picture.orientation, {picture.width(), picture.height()},
                   {area.right - area.left, area.bottom - area.top});
  picture.rotateFlip(static_cast<int>(plan.exifTurn));
  picture.rotateFlip(static_cast<int>(plan.lockTurn.operation));
  appliedRotation = plan.lockTurn.appliedRotation;
}

void Viewer::refreshView() {
  ++viewVersion;
  if (settings.wrap && settings.layer == 0) {
    wrapWindow();
  } else if (settings.crop) {
    setPictureRegion();
  }
  InvalidateRect(mainWindow, nullptr, FALSE);
  UpdateWindow(mainWindow);
  trimWorkingSet();
}

void Viewer::wrapWindow() {
  if (!picture.hasImage()) return;
  RECT work = workArea;
  const int statusHeight = statusBar != nullptr ? statusBarHeight : 0;
  if (!settings.crop) {
    work.top += GetSystemMetrics(SM_CYSIZEFRAME) + GetSystemMetrics(SM_CYCAPTION);
    work.left += GetSystemMetrics(SM_CXSIZEFRAME);
    work.right -= GetSystemMetrics(SM_CXSIZEFRAME);
    work.bottom -= GetSystemMetrics(SM_CYSIZEFRAME) + statusHeight;
  }
  const vistelo::Rect32 area = toRect32(work);
  vistelo::DrawnSize drawn = vistelo::fitSize({picture.width(), picture.height()}, area, zoomPercent,
                                              {settings.squeeze, settings.shrink, settings.stretch});
  if (drawn.blank()) return;
  if (!(settings.squeeze && !manualZoom)) {
    drawn.width = std::min<std::int32_t>(drawn.width, area.right - area.left);
    drawn.height = std::min<std::int32_t>(drawn.height, area.bottom - area.top);
  }
  RECT window;
  GetWindowRect(mainWindow, &window);
  RECT wanted = {window.left, window.top, window.left + drawn.width, window.top + drawn.height + statusHeight};
  if (!settings.crop) {
    AdjustWindowRectEx(&wanted, static_cast<DWORD>(GetWindowLongPtrW(mainWindow, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrW(mainWindow, GWL_EXSTYLE)));
  }
  const int width = wanted.right - wanted.left;
  const int height = wanted.bottom - wanted.top;
  int left = window.left;
  int top = window.top;
  if (settings.autocenter) {
    left = workArea.left + (workArea.right - workArea.left - width) / 2;
    top = workArea.top + (workArea.bottom - workArea.top - height) / 2;
  } else if (settings.roamwindow) {
    const vistelo::Point32 at = vistelo::roamPosition({width, height}, toRect32(workArea), rand);
    left = at.x;
    top = at.y;
  }
  SetWindowPos(mainWindow, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
  GetWindowRect(mainWindow, &window);
  settings.windowRect = toRect32(window);
  // The clip follows the window's new size; cut from the old one it would sit off
  // the picture and cut it.
  if (settings.crop) setPictureRegion();
}

void Viewer::showEmptyView() {
  if (settings.layer == 1) {
    HDC dc = GetDC(mainWindow);
    if (dc != nullptr) {
      RECT monitor = {0, 0, monitorRect.right - monitorRect.left, monitorRect.bottom - monitorRect.top};
      FillRect(dc, &monitor, backgroundBrush != nullptr ? backgroundBrush : static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
      ReleaseDC(mainWindow, dc);
    }
  }
  InvalidateRect(mainWindow, nullptr, TRUE);
  picture.release();
  updateCaption();
  updateStatus();
}
