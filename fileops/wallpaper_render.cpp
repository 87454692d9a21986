/*
 * Turns a WallpaperJob into the wallpaper file. Pixels handed over are rescaled to the job's view;
 * otherwise the picture is prepared from its path. Either way the result is flattened onto the
 * background, encoded as JPEG and written to the target. The stop callback is checked after
 * preparing and again just before the write.
 */
#include "fileops/wallpaper_render.h"

#include <windows.h>

#include "config/file_io_win.h"
#include "fileops/wallpaper_steps.h"
#include "view/picture_encoder.h"
#include "view/picture_preparation.h"

namespace {

// The pixels handed over, at the size the wallpaper's view gives them.
std::unique_ptr<PreparedPicture> scaledShown(const WallpaperJob& job) {
  const vistelo::DrawnSize drawn = vistelo::viewDrawnSize(job.shown->facts.turned, job.picture.rule.view);
  if (drawn.blank()) return nullptr;
  return opaquePictureAt(*job.shown, vistelo::cappedPreparedSize({drawn.width, drawn.height}), job.background);
}

}  // namespace

bool renderWallpaper(const WallpaperJob& job, const std::function<bool()>& stop) {
  std::unique_ptr<PreparedPicture> picture = job.shown != nullptr ? scaledShown(job) : preparePicture(job.picture, stop);
  if (picture == nullptr || stop()) return false;
  // Both sides are widened to size_t before multiplying, so a large width times height is not
  // computed in int.
  const std::size_t count = static_cast<std::size_t>(picture->width()) * static_cast<std::size_t>(picture->height());
  vistelo::flattenOnto(picture->pixels(), count, job.background);
  vistelo::Bytes bytes;
  if (!encodePixels(picture->pixels(), picture->width(), picture->height(), L"image/jpeg", bytes)) return false;
  // Only the encoded bytes are needed from here, so the pixel buffer is freed before the write.
  picture.reset();
  return !stop() && writeFileSafely(job.target, bytes);
}
