/*
 * WicPicture decodes the first frame of a still picture through the system's imaging component
 * into a premultiplied BGRA target of any size. open makes the decoder over bytes the caller
 * keeps, records the frame count, the size and the bits per pixel of frame 0, and looks for an
 * orientation. makeAt then takes one of three paths. The first is the decoder's own reduction,
 * then the program's copy or reduction. The second is a banded decode straight into the target.
 * The third is a banded decode into a whole buffer, which the program reduces or GDI+ draws. The
 * long steps check `stop` between them.
 */
#include "view/wic_picture.h"

#include <propidl.h>

#include <cwchar>
#include <cstdlib>

#include "view/decoded_pixels.h"
#include "view/pixel_buffer.h"

namespace gp = Gdiplus::DllExports;

namespace {

// Pictures decoded whole into memory of the program's own: 128 megapixels, 512 MiB.
constexpr std::uint64_t kMostWholePixels = 128ull * 1024 * 1024;

// Rows are copied out of the decoder in bands of about this many bytes, with a look at
// `stop` between them.
constexpr std::uint64_t kBandBytes = 4u * 1024 * 1024;

// Where the decoders keep the orientation: the Exif block of a JPEG, the first IFD of a
// TIFF-like container (JPEG XR, HEIF), XMP.
const wchar_t* const kOrientationQueries[] = {
    L"/app1/ifd/{ushort=274}",
    L"/ifd/{ushort=274}",
    L"/xmp/tiff:Orientation",
    L"/xmp/{wstr=http://ns.adobe.com/tiff/1.0/}:Orientation",
};

// Every alpha byte is ANDed together, so the result stays 0xFF only when every pixel is fully
// opaque; one pixel with alpha 0x80 lowers it.
bool opaqueAll(const vistelo::PixelTarget& target) {
  std::uint32_t alpha = 0xFF;
  for (std::int32_t y = 0; y < target.height; ++y) {
    const std::uint32_t* row = target.rows + y * target.stride;
    for (std::int32_t x = 0; x < target.width; ++x) alpha &= row[x] >> 24;
  }
  return alpha == 0xFF;
}

// The layout a decoder's own reduction may hand out, of those the scaler reads.
bool layoutOf(const WICPixelFormatGUID& format, vistelo::PixelLayout& layout, std::uint32_t& bytes) {
  // Any other format makes makeAt drop the decoder's reduction and fall back to the full decode.
  if (IsEqualGUID(format, GUID_WICPixelFormat32bppPBGRA)) {
    layout = vistelo::PixelLayout::kBgra32Premultiplied;
    bytes = 4;
  } else if (IsEqualGUID(format, GUID_WICPixelFormat32bppBGRA)) {
    layout = vistelo::PixelLayout::kBgra32;
    bytes = 4;
  } else if (IsEqualGUID(format, GUID_WICPixelFormat32bppBGR)) {
    layout = vistelo::PixelLayout::kBgrx32;
    bytes = 4;
  } else if (IsEqualGUID(format, GUID_WICPixelFormat24bppBGR)) {
    layout = vistelo::PixelLayout::kBgr24;
    bytes = 3;
  } else {
    return false;
  }
  return true;
}

// The orientation may arrive as any integer type or as text. Text is parsed in base 10, and an
// unknown type gives 0, which the caller rejects as out of range.
std::int32_t numberIn(const PROPVARIANT& value) {
  switch (value.vt) {
    case VT_UI1: return value.bVal;
    case VT_UI2: return value.uiVal;
    case VT_I2: return value.iVal;
    // A value above the int32 range turns negative here and then fails the range check.
    case VT_UI4: return static_cast<std::int32_t>(value.ulVal);
    case VT_I4: return value.lVal;
    case VT_LPWSTR: return value.pwszVal != nullptr ? static_cast<std::int32_t>(std::wcstol(value.pwszVal, nullptr, 10)) : 0;
    case VT_LPSTR: return value.pszVal != nullptr ? static_cast<std::int32_t>(std::strtol(value.pszVal, nullptr, 10)) : 0;
    default: return 0;
  }
}

}  // namespace

bool WicPicture::open(const std::uint8_t* data, std::size_t size) {
  if (!com_.ready() || data == nullptr || size == 0 || size > 0xFFFFFFFFu) return false;
  factory_ = wicFactory();
  if (!openWicDecoder(factory_.get(), data, size, stream_, decoder_)) return false;
  // An unknown container is not an error; the format is left zeroed.
  if (FAILED(decoder_->GetContainerFormat(&container_))) container_ = GUID();
  UINT frames = 0;
  if (FAILED(decoder_->GetFrameCount(&frames)) || frames == 0) return false;
  frameCount_ = frames;
  UINT width = 0;
  UINT height = 0;
  // Sides above the int32 range are refused so that size_ can hold them.
  if (FAILED(decoder_->GetFrame(0, frame_.out())) || FAILED(frame_->GetSize(&width, &height)) || width == 0 ||
      height == 0 || width > 0x7FFFFFFF || height > 0x7FFFFFFF)
    return false;
  size_ = {static_cast<std::int32_t>(width), static_cast<std::int32_t>(height)};
  WICPixelFormatGUID format = {};
  ComRef<IWICComponentInfo> info;
  ComRef<IWICPixelFormatInfo> formatInfo;
  UINT bits = 0;
  // bitsPerPixel_ keeps its earlier value if any step of this lookup fails.
  if (SUCCEEDED(frame_->GetPixelFormat(&format)) && SUCCEEDED(factory_->CreateComponentInfo(format, info.out())) &&
      SUCCEEDED(info->QueryInterface(IID_IWICPixelFormatInfo, formatInfo.outVoid())) &&
      SUCCEEDED(formatInfo->GetBitsPerPixel(&bits)))
    bitsPerPixel_ = static_cast<std::int32_t>(bits);
  // The orientation is optional; its result does not change what open returns.
  readOrientation();
  return true;
}

bool WicPicture::readOrientation() {
  ComRef<IWICMetadataQueryReader> reader;
  if (FAILED(frame_->GetMetadataQueryReader(reader.out()))) return false;
  for (const wchar_t* query : kOrientationQueries) {
    PROPVARIANT value;
    PropVariantInit(&value);
    if (SUCCEEDED(reader->GetMetadataByName(query, &value))) {
      const std::int32_t orientation = numberIn(value);
      PropVariantClear(&value);
      // Only a value from 1 to 8 ends the search; 0 or 9 moves on to the next query.
      if (orientation >= 1 && orientation <= 8) {
        orientation_ = orientation;
        return true;
      }
    }
  }
  return false;
}

bool WicPicture::decodeWhole(vistelo::Size32 size, IWICBitmapSource* source, std::uint32_t* pixels,
                             const std::function<bool()>& stop) {
  const UINT stride = static_cast<UINT>(size.width) * 4;
  // The band height comes from kBandBytes: at width 1000 (stride 4000) a band is 1048 rows, and a
  // row wider than the band size still gets a band of one row.
  const std::int32_t band = static_cast<std::int32_t>(std::max<std::uint64_t>(1, kBandBytes / stride));
  for (std::int32_t y = 0; y < size.height; y += band) {
    if (stop()) return false;
    // The last band takes only the rows left: 2500 rows in bands of 1048 end with a band of 404.
    const std::int32_t rows = std::min(band, size.height - y);
    const WICRect part = {0, y, size.width, rows};
    if (FAILED(source->CopyPixels(&part, stride, stride * static_cast<UINT>(rows),
                                  reinterpret_cast<BYTE*>(pixels + static_cast<std::size_t>(y) * size.width))))
      return false;
  }
  return true;
}

bool WicPicture::makeAt(const vistelo::PixelTarget& target, std::int32_t interpolation,
                        const std::function<bool()>& stop, bool& translucent) {
  translucent = false;
  if (!frame_ || target.rows == nullptr || target.width <= 0 || target.height <= 0) return false;
  // A reduction means interpolation 0 and no side larger than the picture. Equal size counts as a
  // reduction, but the decoder's shortcut below needs at least one side to be smaller.
  const bool reduction = interpolation == 0 && target.width <= size_.width && target.height <= size_.height;

  // The decoder's own reduction: to the size it offers nearest above the one wanted.
  ComRef<WicSourceTransform> transform;
  if (reduction && (target.width < size_.width || target.height < size_.height) &&
      SUCCEEDED(frame_->QueryInterface(kIidWicSourceTransform, transform.outVoid()))) {
    UINT width = static_cast<UINT>(target.width);
    UINT height = static_cast<UINT>(target.height);
    WICPixelFormatGUID format = GUID_WICPixelFormat32bppPBGRA;
    vistelo::PixelLayout layout = vistelo::PixelLayout::kBgra32Premultiplied;
    std::uint32_t bytes = 4;
    // The offered size is used only when it still covers the target on both sides and is smaller
    // than the picture. If 1000 by 750 is offered for a target of 900 by 700, the program reduces
    // it the rest of the way.
    if (SUCCEEDED(transform->GetClosestSize(&width, &height)) && width >= static_cast<UINT>(target.width) &&
        height >= static_cast<UINT>(target.height) && (width < static_cast<UINT>(size_.width) || height < static_cast<UINT>(size_.height)) &&
        SUCCEEDED(transform->GetClosestPixelFormat(&format)) && layoutOf(format, layout, bytes)) {
      // Rows are padded to 4 bytes: 24-bit pixels at width 1001 take 3003 bytes, rounded up to
      // 3004.
      const UINT stride = (width * bytes + 3) & ~3u;
      vistelo::PixelBuffer reduced;
      // The buffer counts 32-bit words, so the byte total is rounded up to whole words.
      if (stop() || !reduced.allocate((static_cast<std::size_t>(stride) * height + 3) / 4)) return false;
      // If this CopyPixels fails, the code falls through to the full decode below; a stop after it
      // succeeds returns false.
      if (SUCCEEDED(transform->CopyPixels(nullptr, width, height, &format, WICBitmapTransformRotate0, stride,
                                          stride * height, reinterpret_cast<BYTE*>(reduced.data())))) {
        const vistelo::PixelSource source{reinterpret_cast<const std::uint8_t*>(reduced.data()),
                                          static_cast<std::int32_t>(width), static_cast<std::int32_t>(height),
                                          static_cast<std::ptrdiff_t>(stride), layout};
        const bool sameSize = target.width == source.width && target.height == source.height;
        return !stop() && (sameSize ? vistelo::copyPixels(source, target, translucent)
                                    : vistelo::reducePixels(source, target, translucent));
      }
    }
  }

  // Decoded whole, converted to premultiplied BGRA on the way.
  ComRef<IWICFormatConverter> converter;
  if (FAILED(factory_->CreateFormatConverter(converter.out())) ||
      FAILED(converter->Initialize(frame_.get(), GUID_WICPixelFormat32bppPBGRA, WICBitmapDitherTypeNone, nullptr, 0.0,
                                   WICBitmapPaletteTypeCustom)))
    return false;
  // A target exactly the picture's size, with no row padding, is decoded straight into its rows
  // with no buffer between.
  if (target.width == size_.width && target.height == size_.height && target.stride == target.width) {
    if (!decodeWhole(size_, converter.get(), target.rows, stop)) return false;
    // No scaler reports translucency on this path, so it is found by scanning the result.
    translucent = !opaqueAll(target);
    return true;
  }
  const std::uint64_t pixels = static_cast<std::uint64_t>(size_.width) * static_cast<std::uint64_t>(size_.height);
  vistelo::PixelBuffer whole;
  // Above kMostWholePixels the call fails outright; no other path is tried.
  if (pixels > kMostWholePixels || !whole.allocate(static_cast<std::size_t>(pixels)) ||
      !decodeWhole(size_, converter.get(), whole.data(), stop))
    return false;
  const vistelo::PixelSource source{reinterpret_cast<const std::uint8_t*>(whole.data()), size_.width, size_.height,
                                    static_cast<std::ptrdiff_t>(size_.width) * 4,
                                    vistelo::PixelLayout::kBgra32Premultiplied};
  // Reductions at the default quality use the program's own averaging on the whole buffer.
  if (reduction) return vistelo::reducePixels(source, target, translucent);
  // Enlarged, or at the High and Best qualities: the imaging library draws it.
  Gdiplus::GpBitmap* bitmap = nullptr;
  // The GDI+ bitmap is built over `whole`, which lives until the end of this call; the bitmap is
  // disposed before the call returns.
  if (gp::GdipCreateBitmapFromScan0(size_.width, size_.height, size_.width * 4, PixelFormat32bppPARGB,
                                    reinterpret_cast<BYTE*>(whole.data()), &bitmap) != Gdiplus::Ok)
    return false;
  const bool drawn = drawDecoded(bitmap, interpolation, target, translucent);
  gp::GdipDisposeImage(bitmap);
  return drawn;
}
