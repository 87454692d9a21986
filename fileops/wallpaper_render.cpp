#include "fileops/wallpaper_render.h"

#include <windows.h>

#include "config/file_io_win.h"
#include "fileops/wallpaper_steps.h"
#include "view/picture_encoder.h"
#include "view/picture_preparation.h"

bool renderWallpaper(const WallpaperJob& job, const std::function<bool()>& stop) {
  std::unique_ptr<PreparedPicture> picture = preparePicture(job.picture, stop);
  if (picture == nullptr || stop()) return false;
  const std::size_t count = static_cast<std::size_t>(picture->width()) * static_cast<std::size_t>(picture->height());
  vistelo::flattenOnto(picture->pixels(), count, job.background);
  vistelo::Bytes bytes;
  if (!encodePixels(picture->pixels(), picture->width(), picture->height(), L"image/jpeg", bytes)) return false;
  picture.reset();
  return !stop() && writeFileSafely(job.target, bytes);
}
