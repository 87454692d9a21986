// The desktop wallpaper: the program's own wallpaper file made from the picture on
// screen, the styles, Clear and Restore.
#include <windows.h>

#include "app/app_info.h"
#include "app/viewer.h"
#include "config/string_tables.h"
#include "fileops/desktop_values_win.h"
#include "fileops/wallpaper_steps.h"

namespace {

vistelo::Rect32 toRect32(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

// Clear and Restore tell the desktop at once; the values alone change nothing on screen.
void reloadDesktop(const vistelo::DesktopReload& reload) {
  if (!reload.needed) return;
  void* path = reload.fromValues ? nullptr : const_cast<wchar_t*>(reload.path.c_str());
  SystemParametersInfoW(SPI_SETDESKWALLPAPER, 0, path, 0);
}

}  // namespace

void Viewer::setWallpaperFromFile(int style) {
  RegistryDesktopValues values;
  if (vistelo::setWallpaperStyle(values, wallpaperPath.c_str(), style))
    SystemParametersInfoW(SPI_SETDESKWALLPAPER, 0, nullptr, 0);
}

void Viewer::clearWallpaper() {
  RegistryDesktopValues values;
  reloadDesktop(vistelo::clearWallpaper(values));
}

void Viewer::restoreWallpaper() {
  RegistryDesktopValues values;
  reloadDesktop(vistelo::restoreWallpaper(values));
}

void Viewer::wallpaperCommand(int style) {
  // Nothing changes on the desktop until the file is written: a picture that fails
  // leaves the old wallpaper and its values as they were.
  const std::uint32_t number = ++wallpaperRequest;
  if (onScreen == nullptr || wallpaperPath.empty()) {
    wallpaperFailed(style);
    return;
  }
  WallpaperJob job;
  job.number = number;
  job.style = style;
  job.target = wallpaperPath.c_str();
  job.background = settings.bgcolor;
  job.picture.id = number;
  job.picture.path = onScreen->facts.path;
  job.picture.forShow = true;
  job.picture.rule = prepareRule(true);
  vistelo::WallpaperViewFacts facts;
  facts.shown = job.picture.rule.view;
  facts.windowMode = settings.layer;
  facts.wrap = settings.wrap;
  facts.monitor = toRect32(monitorRect);
  facts.window = settings.windowRect;
  facts.manualZoom = manualZoom;
  facts.zoomLock = settings.zoom;
  job.picture.rule.view = vistelo::wallpaperViewRule(facts);
  job.picture.rule.animate = false;
  // A pasted picture has no file to read again, and one that moves shows a frame its file
  // does not hold as a picture: the worker gets its pixels.
  if (onScreen->facts.path == vistelo::kClipboardPath || onScreen->animation != nullptr) {
    job.shown = opaquePictureAt(*onScreen, {onScreen->width(), onScreen->height()}, settings.bgcolor);
    if (job.shown == nullptr) {
      wallpaperFailed(style);
      return;
    }
  }
  if (wallpaperWorker == nullptr) wallpaperWorker = std::make_unique<WallpaperWorker>(mainWindow);
  wallpaperWorker->submit(job);
}

void Viewer::applyWallpaper() { wallpaperCommand(0); }

void Viewer::takeWallpaperResults() {
  WallpaperResult result;
  while (wallpaperWorker != nullptr && !closing() && wallpaperWorker->takeResult(result)) {
    if (result.number != wallpaperRequest) continue;  // a newer picture is on its way
    if (!result.written) {
      wallpaperFailed(result.style);
      continue;
    }
    if (result.style != 0) {
      RegistryDesktopValues values;
      vistelo::setWallpaperStyle(values, wallpaperPath.c_str(), result.style);
    }
    SystemParametersInfoW(SPI_SETDESKWALLPAPER, 0, const_cast<wchar_t*>(wallpaperPath.c_str()), SPIF_UPDATEINIFILE);
  }
}

void Viewer::wallpaperFailed(int style) {
  // The wallpaper mode's own refreshes (style 0) have no window to own a box and must
  // not stop a slideshow nobody is watching: the desktop keeps the last picture made.
  if (style == 0) return;
  suspendClock(true);
  showMessage(vistelo::langTable().messageText(vistelo::kMsgSaveFailed), MB_ICONEXCLAMATION);
  resumeClock();
}
