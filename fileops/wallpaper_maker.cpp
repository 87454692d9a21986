#include "fileops/wallpaper_maker.h"

#include "app/app_info.h"
#include "config/string_tables.h"
#include "fileops/wallpaper.h"
#include "fileops/wallpaper_steps.h"
#include "window/window_frame.h"

void WallpaperMaker::make(int style) {
  const std::uint32_t number = ++request_;
  if (parts_.onScreen == nullptr || parts_.wallpaperPath.empty()) {
    failed(style);
    return;
  }
  const PreparedPicture& shown = *parts_.onScreen;
  WallpaperJob job;
  job.number = number;
  job.style = style;
  job.target = parts_.wallpaperPath.c_str();
  job.background = parts_.settings.bgcolor;
  job.picture.id = number;
  job.picture.path = shown.facts.path;
  job.picture.forShow = true;
  job.picture.rule = parts_.view.prepareRule(true);
  vistelo::WallpaperViewFacts facts;
  facts.shown = job.picture.rule.view;
  facts.windowMode = parts_.settings.layer;
  facts.wrap = parts_.settings.wrap;
  facts.monitor = toRect32(parts_.place.monitorRect);
  facts.window = parts_.settings.windowRect;
  facts.manualZoom = parts_.view.state.manualZoom;
  facts.zoomLock = parts_.settings.zoom;
  job.picture.rule.view = vistelo::wallpaperViewRule(facts);
  job.picture.rule.animate = false;
  // A pasted picture has no file to read again, and one that moves shows a frame its file
  // does not hold as a picture: the worker gets its pixels.
  if (shown.facts.path == vistelo::kClipboardPath || shown.animation != nullptr) {
    job.shown = opaquePictureAt(shown, {shown.width(), shown.height()}, parts_.settings.bgcolor);
    if (job.shown == nullptr) {
      failed(style);
      return;
    }
  }
  if (worker_ == nullptr) worker_ = std::make_unique<WallpaperWorker>(parts_.window);
  worker_->submit(job);
}

void WallpaperMaker::takeResults() {
  WallpaperResult result;
  while (worker_ != nullptr && !host_.closing() && worker_->takeResult(result)) {
    if (result.number != request_) continue;  // a newer picture is on its way
    if (!result.written) {
      failed(result.style);
      continue;
    }
    showWrittenWallpaper(parts_.wallpaperPath.c_str(), result.style);
  }
}

void WallpaperMaker::failed(int style) {
  // The wallpaper mode's own refreshes (style 0) have no window to own a box and must
  // not stop a slideshow nobody is watching: the desktop keeps the last picture made.
  if (style == 0) return;
  host_.suspendClock(true);
  showMessage(vistelo::langTable().messageText(vistelo::kMsgSaveFailed), MB_ICONEXCLAMATION);
  host_.resumeClock();
}

bool WallpaperMaker::stop(std::uint32_t milliseconds) { return worker_ == nullptr || worker_->stop(milliseconds); }
