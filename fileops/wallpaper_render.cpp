#include "fileops/wallpaper_render.h"

#include <windows.h>
#include <objidl.h>

#include <algorithm>
#include <vector>
// The imaging library's headers use unqualified min and max.
using std::max;
using std::min;
#include <gdiplus.h>

#include "config/file_io_win.h"
#include "fileops/wallpaper_steps.h"
#include "view/picture.h"
#include "view/picture_preparation.h"

namespace gp = Gdiplus::DllExports;

namespace {

constexpr LONG kJpegQuality = 85;

class StreamHolder {
 public:
  StreamHolder() = default;
  ~StreamHolder() {
    if (stream != nullptr) stream->Release();
  }
  StreamHolder(const StreamHolder&) = delete;
  StreamHolder& operator=(const StreamHolder&) = delete;

  IStream* stream = nullptr;
};

class BitmapHolder {
 public:
  BitmapHolder() = default;
  ~BitmapHolder() {
    if (bitmap != nullptr) gp::GdipDisposeImage(bitmap);
  }
  BitmapHolder(const BitmapHolder&) = delete;
  BitmapHolder& operator=(const BitmapHolder&) = delete;

  Gdiplus::GpBitmap* bitmap = nullptr;
};

// The bytes of the stream from its start to its end.
bool streamBytes(IStream* stream, vistelo::Bytes& bytes) {
  STATSTG stat = {};
  HGLOBAL memory = nullptr;
  if (FAILED(stream->Stat(&stat, STATFLAG_NONAME)) || FAILED(GetHGlobalFromStream(stream, &memory))) return false;
  const ULONGLONG size = stat.cbSize.QuadPart;
  if (size == 0 || size > GlobalSize(memory)) return false;
  const auto* data = static_cast<const std::uint8_t*>(GlobalLock(memory));
  if (data == nullptr) return false;
  bytes.assign(data, data + static_cast<std::size_t>(size));
  GlobalUnlock(memory);
  return true;
}

// Opaque pixels (the alpha byte is ignored) as a JPEG file's bytes.
bool encodeJpeg(const PreparedPicture& picture, vistelo::Bytes& bytes) {
  CLSID encoder;
  if (!findEncoder(L"image/jpeg", encoder)) return false;
  BitmapHolder bitmap;
  if (gp::GdipCreateBitmapFromScan0(picture.width(), picture.height(), picture.width() * 4, PixelFormat32bppRGB,
                                    reinterpret_cast<BYTE*>(picture.pixels()), &bitmap.bitmap) != Gdiplus::Ok)
    return false;
  StreamHolder memory;
  if (FAILED(CreateStreamOnHGlobal(nullptr, TRUE, &memory.stream))) return false;
  LONG quality = kJpegQuality;
  Gdiplus::EncoderParameters parameters;
  parameters.Count = 1;
  parameters.Parameter[0].Guid = Gdiplus::EncoderQuality;
  parameters.Parameter[0].NumberOfValues = 1;
  parameters.Parameter[0].Type = Gdiplus::EncoderParameterValueTypeLong;
  parameters.Parameter[0].Value = &quality;
  if (gp::GdipSaveImageToStream(bitmap.bitmap, memory.stream, &encoder, &parameters) != Gdiplus::Ok) return false;
  return streamBytes(memory.stream, bytes);
}

}  // namespace

bool renderWallpaper(const WallpaperJob& job, const std::function<bool()>& stop) {
  std::unique_ptr<PreparedPicture> picture = preparePicture(job.picture, stop);
  if (picture == nullptr || stop()) return false;
  const std::size_t count = static_cast<std::size_t>(picture->width()) * static_cast<std::size_t>(picture->height());
  vistelo::flattenOnto(picture->pixels(), count, job.background);
  vistelo::Bytes bytes;
  if (!encodeJpeg(*picture, bytes)) return false;
  picture.reset();
  return !stop() && writeFileSafely(job.target, bytes);
}
