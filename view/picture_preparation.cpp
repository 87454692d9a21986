#include "view/picture_preparation.h"

#include <objidl.h>

#include <algorithm>
// The imaging library's headers use unqualified min and max.
using std::max;
using std::min;
#include <gdiplus.h>

#include "config/file_io_win.h"
#include "exhibit/exhibit_list.h"
#include "exhibit/shell_link.h"
#include "view/exif_orientation.h"
#include "view/metafile_check.h"
#include "view/picture.h"
#include "view/pixel_scaler.h"

namespace gp = Gdiplus::DllExports;

namespace {

// The orientation tag sits in the first segments of a JPEG file.
constexpr std::size_t kExifSearchBytes = 128 * 1024;
constexpr DWORD kReadPiece = 1024 * 1024;

// The file's bytes in movable global memory, which a stream on it frees with itself.
class FileBytes {
 public:
  FileBytes() = default;
  ~FileBytes() {
    if (memory_ != nullptr) GlobalFree(memory_);
  }
  FileBytes(const FileBytes&) = delete;
  FileBytes& operator=(const FileBytes&) = delete;

  bool read(const std::wstring& path, const std::function<bool()>& stop) {
    HANDLE file = CreateFileW(extendedPath(path).c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                              FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    LARGE_INTEGER size = {};
    bool ok = GetFileSizeEx(file, &size) && size.QuadPart > 0 &&
              static_cast<std::uint64_t>(size.QuadPart) <= kPictureFileLimit;
    if (ok) {
      size_ = static_cast<std::size_t>(size.QuadPart);
      memory_ = GlobalAlloc(GMEM_MOVEABLE, size_);
      auto* bytes = memory_ != nullptr ? static_cast<std::uint8_t*>(GlobalLock(memory_)) : nullptr;
      ok = bytes != nullptr;
      for (std::size_t done = 0; ok && done < size_;) {
        const DWORD want = static_cast<DWORD>(std::min<std::size_t>(kReadPiece, size_ - done));
        DWORD got = 0;
        ok = !stop() && ReadFile(file, bytes + done, want, &got, nullptr) && got == want;
        done += got;
      }
      if (bytes != nullptr) GlobalUnlock(memory_);
    }
    // The file is closed before anything is decoded: it can be moved or deleted at once.
    CloseHandle(file);
    return ok;
  }

  HGLOBAL memory() const { return memory_; }
  std::size_t size() const { return size_; }
  // The stream owns the memory from here on.
  HGLOBAL handOver() {
    HGLOBAL memory = memory_;
    memory_ = nullptr;
    return memory;
  }

 private:
  HGLOBAL memory_ = nullptr;
  std::size_t size_ = 0;
};

// Reads what the window needs from the bytes before the library sees them; false for a
// metafile that fails its walk.
bool inspectBytes(const FileBytes& bytes, std::int32_t& orientation) {
  const auto* data = static_cast<const std::uint8_t*>(GlobalLock(bytes.memory()));
  if (data == nullptr) return false;
  bool sound = true;
  if (vistelo::metafileKindOf(data, bytes.size()) != vistelo::MetafileKind::kNone)
    sound = vistelo::isSoundMetafile(data, bytes.size());
  const std::int32_t tag = vistelo::readExifOrientation(data, std::min(bytes.size(), kExifSearchBytes));
  orientation = tag >= 1 && tag <= 8 ? tag : 1;
  GlobalUnlock(bytes.memory());
  return sound;
}

class ImageHolder {
 public:
  ImageHolder() = default;
  ~ImageHolder() {
    if (image != nullptr) gp::GdipDisposeImage(image);
    if (stream != nullptr) stream->Release();
  }
  ImageHolder(const ImageHolder&) = delete;
  ImageHolder& operator=(const ImageHolder&) = delete;

  IStream* stream = nullptr;
  Gdiplus::GpImage* image = nullptr;
};

bool layoutOf(Gdiplus::PixelFormat format, vistelo::PixelLayout& layout) {
  switch (format) {
    case PixelFormat24bppRGB: layout = vistelo::PixelLayout::kBgr24; return true;
    case PixelFormat32bppRGB: layout = vistelo::PixelLayout::kBgrx32; return true;
    case PixelFormat32bppARGB: layout = vistelo::PixelLayout::kBgra32; return true;
    case PixelFormat32bppPARGB: layout = vistelo::PixelLayout::kBgra32Premultiplied; return true;
    default: return false;
  }
}

// The program's own reduction, straight from the decoded pixels: they are read in the
// library's own format where it has one the scaler knows, so nothing is copied first.
bool reduceDecoded(Gdiplus::GpImage* image, vistelo::Size32 decoded, PreparedPicture& target, bool& translucent) {
  auto* bitmap = static_cast<Gdiplus::GpBitmap*>(image);
  Gdiplus::PixelFormat format = 0;
  gp::GdipGetImagePixelFormat(image, &format);
  vistelo::PixelLayout layout = vistelo::PixelLayout::kBgra32Premultiplied;
  if (!layoutOf(format, layout)) {
    format = PixelFormat32bppPARGB;
    layout = vistelo::PixelLayout::kBgra32Premultiplied;
  }
  const Gdiplus::Rect whole(0, 0, decoded.width, decoded.height);
  Gdiplus::BitmapData data = {};
  if (gp::GdipBitmapLockBits(bitmap, &whole, Gdiplus::ImageLockModeRead, format, &data) != Gdiplus::Ok) return false;
  const vistelo::PixelSource source{static_cast<const std::uint8_t*>(data.Scan0), decoded.width, decoded.height,
                                    data.Stride, layout};
  const vistelo::PixelTarget out{target.pixels(), target.width(), target.height(), target.width()};
  const bool sameSize = target.width() == decoded.width && target.height() == decoded.height;
  const bool done = sameSize ? vistelo::copyPixels(source, out, translucent)
                             : vistelo::reducePixels(source, out, translucent);
  gp::GdipBitmapUnlockBits(bitmap, &data);
  return done;
}

// The library draws the picture at the target's size with the chosen interpolation:
// enlargements, the High and Best qualities, and metafiles.
bool drawDecoded(Gdiplus::GpImage* image, std::int32_t interpolation, PreparedPicture& target, bool& translucent) {
  Gdiplus::GpBitmap* canvas = nullptr;
  if (gp::GdipCreateBitmapFromScan0(target.width(), target.height(), target.width() * 4, PixelFormat32bppPARGB,
                                    reinterpret_cast<BYTE*>(target.pixels()), &canvas) != Gdiplus::Ok)
    return false;
  Gdiplus::GpGraphics* graphics = nullptr;
  Gdiplus::Status status = gp::GdipGetImageGraphicsContext(canvas, &graphics);
  if (status == Gdiplus::Ok) {
    gp::GdipGraphicsClear(graphics, 0);
    gp::GdipSetInterpolationMode(graphics, static_cast<Gdiplus::InterpolationMode>(interpolation));
    status = gp::GdipDrawImageRectI(graphics, image, 0, 0, target.width(), target.height());
    gp::GdipDeleteGraphics(graphics);
  }
  gp::GdipDisposeImage(canvas);
  std::uint32_t opaque = 0xFF;
  const std::size_t count = static_cast<std::size_t>(target.width()) * static_cast<std::size_t>(target.height());
  for (std::size_t i = 0; i < count; ++i) opaque &= target.pixels()[i] >> 24;
  translucent = opaque != 0xFF;
  return status == Gdiplus::Ok;
}

}  // namespace

std::unique_ptr<PreparedPicture> preparePicture(const vistelo::PrepareJob& job, const std::function<bool()>& stop) {
  PictureFacts facts;
  facts.path = job.path;
  facts.file = job.path;
  facts.rule = job.rule;
  if (vistelo::isShortcutPath(job.path)) {
    // Only a picture about to be shown asks the shell to find a target that has moved.
    ShellLink link;
    wchar_t target[MAX_PATH] = L"";
    if (FAILED(link.open()) || FAILED(link.resolve(job.path.c_str(), target, job.forShow))) return nullptr;
    facts.file = target;
  }
  if (!stampOf(facts.file, facts.stamp)) return nullptr;
  FileBytes bytes;
  if (!bytes.read(facts.file, stop) || !inspectBytes(bytes, facts.orientation) || stop()) return nullptr;

  ImageHolder holder;
  if (FAILED(CreateStreamOnHGlobal(bytes.memory(), TRUE, &holder.stream))) return nullptr;
  bytes.handOver();
  if (gp::GdipLoadImageFromStream(holder.stream, &holder.image) != Gdiplus::Ok || holder.image == nullptr)
    return nullptr;
  Gdiplus::ImageType type = Gdiplus::ImageTypeUnknown;
  UINT width = 0;
  UINT height = 0;
  Gdiplus::PixelFormat format = 0;
  if (gp::GdipGetImageType(holder.image, &type) != Gdiplus::Ok || type == Gdiplus::ImageTypeUnknown ||
      gp::GdipGetImageWidth(holder.image, &width) != Gdiplus::Ok ||
      gp::GdipGetImageHeight(holder.image, &height) != Gdiplus::Ok || width == 0 || height == 0 ||
      width > 0x7FFFFFFF || height > 0x7FFFFFFF)
    return nullptr;
  gp::GdipGetImagePixelFormat(holder.image, &format);
  facts.decoded = {static_cast<std::int32_t>(width), static_cast<std::int32_t>(height)};
  facts.bitsPerPixel = bitsPerPixelOfFormat(static_cast<std::int32_t>(format));
  // Metafiles carry no EXIF orientation.
  if (type != Gdiplus::ImageTypeBitmap) facts.orientation = 1;

  const vistelo::PreparePlan plan = vistelo::planPreparation(facts.decoded, facts.orientation, job.rule);
  if (plan.drawn.blank() || stop()) return nullptr;
  facts.turned = plan.turned;
  facts.lockRotation = plan.lockRotation;
  std::unique_ptr<PreparedPicture> picture = PreparedPicture::create(plan.beforeTurn.width, plan.beforeTurn.height);
  if (picture == nullptr) return nullptr;
  bool translucent = false;
  const bool made = type == Gdiplus::ImageTypeBitmap && plan.ownReduction
                        ? reduceDecoded(holder.image, facts.decoded, *picture, translucent)
                        : drawDecoded(holder.image, job.rule.interpolation, *picture, translucent);
  if (!made || stop() || !picture->turn(plan.turn)) return nullptr;
  facts.translucent = translucent;
  picture->facts = facts;
  return picture;
}
