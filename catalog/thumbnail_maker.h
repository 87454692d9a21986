#pragma once
// Making one catalog thumbnail, on a worker thread: the picture (a shortcut's target) is
// read, decoded, turned by its EXIF orientation, fitted into its cell and laid over the
// list's background. A JPEG whose embedded Exif thumbnail is large enough for the cell
// gives that instead of a decode of the whole picture. Reading a picture for its
// thumbnail does not count as an access: the file's access time is put back.
// Touches no window and nothing of the Viewer.

#include <cstdint>
#include <functional>
#include <string>

#include "catalog/thumbnail_cache.h"

struct ThumbnailRequest {
  std::uint32_t id = 0;
  std::uint32_t item = 0;         // the list item it was asked for
  vistelo::ThumbKey key;          // the entry's path (a shortcut itself), thumbsize, modified
  bool exifOrientation = true;    // the `exiforient` setting
  std::uint32_t background = 0;   // 0x00RRGGBB under pictures that let it through
};

// The thumbnail; no pixels when the picture does not load or `stop` said so.
vistelo::Thumbnail makeThumbnail(const ThumbnailRequest& request, const std::function<bool()>& stop);
