/*
 * Turns a top-down 32-bit pixel buffer into the bytes of an encoded picture file through the GDI+
 * flat API. encodePixels finds the encoder's CLSID by MIME type and wraps the pixels in a GDI+
 * bitmap. It saves that bitmap into a memory stream backed by an HGLOBAL and copies the stream's
 * bytes out with streamBytes. Two holder classes release the stream and dispose of the bitmap on
 * every return path, including each early failure.
 */
#include "view/picture_encoder.h"

#include <objidl.h>

#include <algorithm>
#include <cwchar>
#include <vector>
// The imaging library's headers use unqualified min and max.
using std::max;
using std::min;
#include <gdiplus.h>

namespace gp = Gdiplus::DllExports;

namespace {

// The quality is on GDI+'s 0 to 100 scale and goes only to the JPEG encoder.
constexpr LONG kJpegQuality = 85;

// Releases the stream once on destruction; copying is deleted so that two holders never release
// the same stream.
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

// The imaging library's encoder for a MIME type such as "image/jpeg"; false when it
// has none.
bool findEncoder(const wchar_t* mimeType, CLSID& clsid) {
  UINT count = 0;
  UINT size = 0;
  // The size covers the ImageCodecInfo array plus the strings its entries point into, which is why
  // the buffer is raw bytes rather than a vector of ImageCodecInfo.
  if (gp::GdipGetImageEncodersSize(&count, &size) != Gdiplus::Ok || size == 0) return false;
  std::vector<BYTE> buffer(size);
  auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
  if (gp::GdipGetImageEncoders(count, size, codecs) != Gdiplus::Ok) return false;
  for (UINT i = 0; i < count; ++i) {
    // An exact, case-sensitive match; the first encoder that matches wins.
    if (codecs[i].MimeType != nullptr && wcscmp(codecs[i].MimeType, mimeType) == 0) {
      clsid = codecs[i].Clsid;
      return true;
    }
  }
  return false;
}

// The bytes of the stream from its start to its end.
bool streamBytes(IStream* stream, vistelo::Bytes& bytes) {
  STATSTG stat = {};
  HGLOBAL memory = nullptr;
  if (FAILED(stream->Stat(&stat, STATFLAG_NONAME)) || FAILED(GetHGlobalFromStream(stream, &memory))) return false;
  const ULONGLONG size = stat.cbSize.QuadPart;
  // The stream's block can be larger than its written length, so Stat gives the length to copy; an
  // empty stream or a length past the block fails.
  if (size == 0 || size > GlobalSize(memory)) return false;
  const auto* data = static_cast<const std::uint8_t*>(GlobalLock(memory));
  if (data == nullptr) return false;
  bytes.assign(data, data + static_cast<std::size_t>(size));
  GlobalUnlock(memory);
  return true;
}

}  // namespace

bool encodePixels(const std::uint32_t* pixels, int width, int height, const wchar_t* mimeType, vistelo::Bytes& bytes) {
  CLSID encoder;
  if (pixels == nullptr || width <= 0 || height <= 0 || !findEncoder(mimeType, encoder)) return false;
  BitmapHolder bitmap;
  // The stride is four bytes per pixel, so a 640-pixel row spans 2560 bytes; PixelFormat32bppRGB
  // ignores the high byte.
  if (gp::GdipCreateBitmapFromScan0(width, height, width * 4, PixelFormat32bppRGB,
                                    reinterpret_cast<BYTE*>(const_cast<std::uint32_t*>(pixels)), &bitmap.bitmap) !=
      Gdiplus::Ok)
    return false;
  StreamHolder memory;
  // A null handle makes the stream allocate and grow its own memory, and TRUE frees that memory
  // when the stream is released.
  if (FAILED(CreateStreamOnHGlobal(nullptr, TRUE, &memory.stream))) return false;
  // JPEG at quality 85; BMP takes no parameters.
  LONG quality = kJpegQuality;
  Gdiplus::EncoderParameters parameters;
  parameters.Count = 1;
  parameters.Parameter[0].Guid = Gdiplus::EncoderQuality;
  parameters.Parameter[0].NumberOfValues = 1;
  parameters.Parameter[0].Type = Gdiplus::EncoderParameterValueTypeLong;
  parameters.Parameter[0].Value = &quality;
  // Only JPEG gets the quality parameter; any other encoder is given null parameters.
  const bool jpeg = lstrcmpiW(mimeType, L"image/jpeg") == 0;
  if (gp::GdipSaveImageToStream(bitmap.bitmap, memory.stream, &encoder, jpeg ? &parameters : nullptr) != Gdiplus::Ok)
    return false;
  return streamBytes(memory.stream, bytes);
}

