/*
 * Turns a GDI+ image into premultiplied 32-bit pixels in the caller's target. It either locks the
 * decoded bits for the program's scaler, or lets GDI+ draw onto a bitmap wrapped round the
 * target's rows; drawPixels wraps the program's own pixels and reuses drawDecoded.
 */
#include "view/decoded_pixels.h"

namespace gp = Gdiplus::DllExports;

namespace {

// Formats the scaler reads as they are map to its layouts; any other is refused here and converted
// by GDI+ during the lock.
bool layoutOf(Gdiplus::PixelFormat format, vistelo::PixelLayout& layout) {
  switch (format) {
    case PixelFormat24bppRGB: layout = vistelo::PixelLayout::kBgr24; return true;
    case PixelFormat32bppRGB: layout = vistelo::PixelLayout::kBgrx32; return true;
    case PixelFormat32bppARGB: layout = vistelo::PixelLayout::kBgra32; return true;
    case PixelFormat32bppPARGB: layout = vistelo::PixelLayout::kBgra32Premultiplied; return true;
    default: return false;
  }
}

}  // namespace

// The decoded pixels are read in the library's own format where it has one the scaler
// knows, so nothing is copied first.
bool reduceDecoded(Gdiplus::GpImage* image, vistelo::Size32 decoded, const vistelo::PixelTarget& target,
                   bool& translucent) {
  auto* bitmap = static_cast<Gdiplus::GpBitmap*>(image);
  Gdiplus::PixelFormat format = 0;
  gp::GdipGetImagePixelFormat(image, &format);
  vistelo::PixelLayout layout = vistelo::PixelLayout::kBgra32Premultiplied;
  if (!layoutOf(format, layout)) {
    // An unknown format is asked for as premultiplied ARGB, which GDI+ converts to while locking.
    format = PixelFormat32bppPARGB;
    layout = vistelo::PixelLayout::kBgra32Premultiplied;
  }
  const Gdiplus::Rect whole(0, 0, decoded.width, decoded.height);
  Gdiplus::BitmapData data = {};
  if (gp::GdipBitmapLockBits(bitmap, &whole, Gdiplus::ImageLockModeRead, format, &data) != Gdiplus::Ok) return false;
  const vistelo::PixelSource source{static_cast<const std::uint8_t*>(data.Scan0), decoded.width, decoded.height,
                                    data.Stride, layout};
  // At the decoded size nothing needs scaling, so the pixels are only copied into place.
  const bool sameSize = target.width == decoded.width && target.height == decoded.height;
  const bool done = sameSize ? vistelo::copyPixels(source, target, translucent)
                             : vistelo::reducePixels(source, target, translucent);
  // Unlocked whether or not the reduction worked; the source's pointer is not used after this.
  gp::GdipBitmapUnlockBits(bitmap, &data);
  return done;
}

bool drawDecoded(Gdiplus::GpImage* image, std::int32_t interpolation, const vistelo::PixelTarget& target,
                 bool& translucent) {
  Gdiplus::GpBitmap* canvas = nullptr;
  // The bitmap lies over the target's own rows, so drawing writes straight into the target; GDI+
  // wants the stride in bytes, four per pixel.
  if (gp::GdipCreateBitmapFromScan0(target.width, target.height, static_cast<INT>(target.stride * 4),
                                    PixelFormat32bppPARGB, reinterpret_cast<BYTE*>(target.rows), &canvas) != Gdiplus::Ok)
    return false;
  Gdiplus::GpGraphics* graphics = nullptr;
  Gdiplus::Status status = gp::GdipGetImageGraphicsContext(canvas, &graphics);
  if (status == Gdiplus::Ok) {
    // Cleared to transparent first, so the picture's transparent parts come out zero rather than
    // keeping old target pixels.
    gp::GdipGraphicsClear(graphics, 0);
    gp::GdipSetInterpolationMode(graphics, static_cast<Gdiplus::InterpolationMode>(interpolation));
    status = gp::GdipDrawImageRectI(graphics, image, 0, 0, target.width, target.height);
    gp::GdipDeleteGraphics(graphics);
  }
  gp::GdipDisposeImage(canvas);
  // Every pixel's alpha is ANDed in: the result stays 0xFF only when all pixels are fully opaque.
  std::uint32_t opaque = 0xFF;
  for (std::int32_t y = 0; y < target.height; ++y) {
    const std::uint32_t* row = target.rows + y * target.stride;
    for (std::int32_t x = 0; x < target.width; ++x) opaque &= row[x] >> 24;
  }
  translucent = opaque != 0xFF;
  return status == Gdiplus::Ok;
}

bool drawPixels(const vistelo::PixelSource& source, std::int32_t interpolation, const vistelo::PixelTarget& target,
                bool& translucent) {
  // Only premultiplied BGRA matches the PARGB bitmap made below; other layouts are refused.
  if (source.layout != vistelo::PixelLayout::kBgra32Premultiplied) return false;
  Gdiplus::GpBitmap* bitmap = nullptr;
  if (gp::GdipCreateBitmapFromScan0(source.width, source.height, static_cast<INT>(source.stride), PixelFormat32bppPARGB,
                                    const_cast<BYTE*>(source.rows), &bitmap) != Gdiplus::Ok)
    return false;
  const bool drawn = drawDecoded(bitmap, interpolation, target, translucent);
  gp::GdipDisposeImage(bitmap);
  return drawn;
}
