#pragma once
// Making the wallpaper file from a picture, away from the window: the picture is prepared
// as the job's rule shows it, laid over the view's background and written as a JPEG.
// Runs on any thread but the window's; touches no window and nothing of the Viewer.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "view/prepare_book.h"
#include "view/prepared_picture.h"

struct WallpaperJob {
  std::uint32_t number = 0;   // the request; a newer one makes this one stale
  vistelo::PrepareJob picture;
  std::wstring target;        // the wallpaper file
  std::int32_t background = 0;  // a COLORREF: what shows through translucent parts
  std::int32_t style = 0;     // 1 to 5: the style the desktop takes once written; 0 keeps its own
  // A picture that is no file (a pasted one): its pixels as shown, which are scaled
  // instead of reading `picture.path`.
  std::shared_ptr<const PreparedPicture> shown;
};

// Writes the picture over `job.target` through a temporary file beside it, so the old
// file stays whole on any failure. False when nothing was written: the picture does not
// load, it cannot be encoded, the disk refuses it, or `stop` said so before the write.
bool renderWallpaper(const WallpaperJob& job, const std::function<bool()>& stop);
