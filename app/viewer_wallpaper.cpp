// The wallpaper as the Viewer makes it: the picture as shown, described for the
// wallpaper worker, and its result put on the desktop (fileops/wallpaper.h).
#include <windows.h>

#include "app/app_info.h"
#include "app/viewer.h"
#include "config/string_tables.h"
#include "fileops/wallpaper.h"
#include "fileops/wallpaper_steps.h"
#include "window/window_frame.h"

void Viewer::wallpaperCommand(int style) {
  // Nothing changes on the desktop until the file is written: a picture that fails
  // leaves the old wallpaper and its values as they were.
  const std::uint32_t number = ++wallpaperRequest;
  if (onScreen == nullptr || paths.wallpaperPath.empty()) {
    wallpaperFailed(style);
    return;
  }
  WallpaperJob job;
  job.number = number;
  job.style = style;
  job.target = paths.wallpaperPath.c_str();
  job.background = settings.bgcolor;
  job.picture.id = number;
  job.picture.path = onScreen->facts.path;
  job.picture.forShow = true;
  job.picture.rule = prepareRule(true);
  vistelo::WallpaperViewFacts facts;
  facts.shown = job.picture.rule.view;
  facts.windowMode = settings.layer;
  facts.wrap = settings.wrap;
  facts.monitor = toRect32(place.monitorRect);
  facts.window = settings.windowRect;
  facts.manualZoom = viewState.manualZoom;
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
    showWrittenWallpaper(paths.wallpaperPath.c_str(), result.style);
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
