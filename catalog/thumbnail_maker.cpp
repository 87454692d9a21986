#include "catalog/thumbnail_maker.h"

#include <cstring>
#include <vector>

#include "catalog/catalog_rules.h"
#include "config/file_io_win.h"
#include "exhibit/exhibit_list.h"
#include "exhibit/shell_link.h"
#include "view/decoded_pixels.h"
#include "view/exif_thumbnail.h"
#include "view/file_bytes.h"
#include "view/metafile_check.h"
#include "view/orientation.h"
#include "view/picture_preparation.h"
#include "view/pixel_scaler.h"

namespace gp = Gdiplus::DllExports;

namespace {

// The Exif data, with its embedded thumbnail, sits in the first segments of a JPEG.
constexpr std::size_t kHeadBytes = 128 * 1024;

// The file's last-access time as it was before the picture was read, put back when the
// holder goes: reading a picture for its thumbnail is no access. The file is opened
// only for its attributes and shared every way, so no other program is kept from it.
class AccessTimeKeeper {
 public:
  explicit AccessTimeKeeper(const std::wstring& path) : path_(extendedPath(path)) {
    HANDLE file = CreateFileW(path_.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    known_ = GetFileTime(file, nullptr, &accessed_, nullptr) != FALSE;
    CloseHandle(file);
  }
  ~AccessTimeKeeper() {
    if (!known_) return;
    HANDLE file = CreateFileW(path_.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, 0, nullptr);
    // Best effort: a file that cannot be opened for it keeps what the read gave it.
    if (file == INVALID_HANDLE_VALUE) return;
    SetFileTime(file, nullptr, &accessed_, nullptr);
    CloseHandle(file);
  }
  AccessTimeKeeper(const AccessTimeKeeper&) = delete;
  AccessTimeKeeper& operator=(const AccessTimeKeeper&) = delete;

 private:
  std::wstring path_;
  FILETIME accessed_ = {};
  bool known_ = false;
};

// An image the library decoded from bytes in memory, with the stream they are in.
class DecodedImage {
 public:
  DecodedImage() = default;
  ~DecodedImage() { reset(); }
  DecodedImage(const DecodedImage&) = delete;
  DecodedImage& operator=(const DecodedImage&) = delete;

  // Decodes the bytes, which the image's stream owns from then on; what an earlier
  // load left is let go of first.
  bool load(FileBytes& bytes) {
    reset();
    if (FAILED(CreateStreamOnHGlobal(bytes.memory(), TRUE, &stream_))) return false;
    bytes.handOver();
    UINT width = 0;
    UINT height = 0;
    if (gp::GdipLoadImageFromStream(stream_, &image_) != Gdiplus::Ok || image_ == nullptr ||
        gp::GdipGetImageType(image_, &type_) != Gdiplus::Ok || type_ == Gdiplus::ImageTypeUnknown ||
        gp::GdipGetImageWidth(image_, &width) != Gdiplus::Ok || gp::GdipGetImageHeight(image_, &height) != Gdiplus::Ok ||
        width == 0 || height == 0 || width > 0x7FFFFFFF || height > 0x7FFFFFFF)
      return false;
    width_ = static_cast<std::int32_t>(width);
    height_ = static_cast<std::int32_t>(height);
    return true;
  }

  void reset() {
    if (image_ != nullptr) gp::GdipDisposeImage(image_);
    if (stream_ != nullptr) stream_->Release();
    image_ = nullptr;
    stream_ = nullptr;
    type_ = Gdiplus::ImageTypeUnknown;
    width_ = height_ = 0;
  }

  Gdiplus::GpImage* image() const { return image_; }
  bool isBitmap() const { return type_ == Gdiplus::ImageTypeBitmap; }
  std::int32_t width() const { return width_; }
  std::int32_t height() const { return height_; }

 private:
  IStream* stream_ = nullptr;
  Gdiplus::GpImage* image_ = nullptr;
  Gdiplus::ImageType type_ = Gdiplus::ImageTypeUnknown;
  std::int32_t width_ = 0;
  std::int32_t height_ = 0;
};

// A copy of `length` bytes at `offset` of `from`, as bytes of their own.
bool copyPart(const FileBytes& from, std::size_t offset, std::size_t length, FileBytes& to) {
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, length);
  if (memory == nullptr) return false;
  void* target = GlobalLock(memory);
  LockedBytes source(from);
  if (target == nullptr || source.data() == nullptr) {
    if (target != nullptr) GlobalUnlock(memory);
    GlobalFree(memory);
    return false;
  }
  std::memcpy(target, source.data() + offset, length);
  GlobalUnlock(memory);
  to.adopt(memory, length);
  return true;
}

// Premultiplied pixels laid over the background: opaque 0x00RRGGBB.
void layOver(std::vector<std::uint32_t>& pixels, std::uint32_t background) {
  for (std::uint32_t& pixel : pixels) {
    const std::uint32_t alpha = pixel >> 24;
    if (alpha == 0xFF) {
      pixel &= 0x00FFFFFF;
      continue;
    }
    std::uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
      const std::uint32_t over = (pixel >> shift) & 0xFF;
      const std::uint32_t under = (background >> shift) & 0xFF;
      out |= std::min<std::uint32_t>(255, over + (under * (255 - alpha) + 127) / 255) << shift;
    }
    pixel = out;
  }
}

}  // namespace

vistelo::Thumbnail makeThumbnail(const ThumbnailRequest& request, const std::function<bool()>& stop) {
  vistelo::Thumbnail none;
  if (request.key.cell == 0 || request.key.path.find(L'.') == std::wstring::npos) return none;
  std::wstring file = request.key.path;
  if (vistelo::isShortcutPath(request.key.path)) {
    // A shortcut whose target cannot be read gets no thumbnail, and no file is touched.
    ShellLink link;
    wchar_t target[MAX_PATH] = L"";
    if (FAILED(link.open()) || FAILED(link.resolve(request.key.path.c_str(), target, false))) return none;
    file = target;
  }
  const AccessTimeKeeper accessTime(file);

  FileBytes head;
  if (!head.readStart(file, kHeadBytes) || stop()) return none;
  vistelo::JpegFacts facts;
  bool jpeg = false;
  bool metafile = false;
  {
    LockedBytes bytes(head);
    if (bytes.data() == nullptr) return none;
    jpeg = vistelo::readJpegFacts(bytes.data(), head.size(), facts);
    metafile = vistelo::metafileKindOf(bytes.data(), head.size()) != vistelo::MetafileKind::kNone;
  }
  const std::int32_t orientation =
      request.exifOrientation && jpeg && facts.orientation >= 1 && facts.orientation <= 8 ? facts.orientation : 1;

  DecodedImage image;
  bool decoded = false;
  if (jpeg && vistelo::thumbnailServes(facts, request.key.cell)) {
    FileBytes small;
    decoded = copyPart(head, facts.thumbnailOffset, facts.thumbnailLength, small) && image.load(small);
  }
  if (!decoded) {
    // A small file was read whole already.
    FileBytes rest;
    FileBytes& whole = head.whole() ? head : rest;
    if ((!head.whole() && !rest.read(file, kPictureFileLimit, stop)) || stop()) return none;
    if (metafile) {
      LockedBytes bytes(whole);
      if (bytes.data() == nullptr || !vistelo::isSoundMetafile(bytes.data(), whole.size())) return none;
    }
    if (!image.load(whole)) return none;
  }
  if (stop()) return none;

  // Metafiles carry no orientation.
  const vistelo::RotateFlip turn =
      image.isBitmap() ? vistelo::rotateFlipForOrientation(orientation) : vistelo::RotateFlip::RotateNoneFlipNone;
  const bool swaps = vistelo::swapsSides(turn);
  // An embedded thumbnail stands for the whole picture: the fit is the picture's.
  const std::uint32_t width = decoded && facts.width > 0 ? facts.width : static_cast<std::uint32_t>(image.width());
  const std::uint32_t height = decoded && facts.height > 0 ? facts.height : static_cast<std::uint32_t>(image.height());
  vistelo::ThumbFit fit = vistelo::fitThumbnail(swaps ? height : width, swaps ? width : height, request.key.cell);
  // A sliver of a picture is still drawn one pixel thick.
  fit.width = std::max<std::uint32_t>(fit.width, 1);
  fit.height = std::max<std::uint32_t>(fit.height, 1);
  std::int32_t drawnWidth = static_cast<std::int32_t>(swaps ? fit.height : fit.width);
  std::int32_t drawnHeight = static_cast<std::int32_t>(swaps ? fit.width : fit.height);
  // The scaler only makes pictures smaller; an embedded thumbnail is never enlarged.
  drawnWidth = std::min(drawnWidth, image.width());
  drawnHeight = std::min(drawnHeight, image.height());

  std::vector<std::uint32_t> drawn(static_cast<std::size_t>(drawnWidth) * static_cast<std::size_t>(drawnHeight));
  const vistelo::PixelTarget target{drawn.data(), drawnWidth, drawnHeight, drawnWidth};
  bool translucent = false;
  const vistelo::Size32 decodedSize{image.width(), image.height()};
  const bool made = image.isBitmap() ? reduceDecoded(image.image(), decodedSize, target, translucent)
                                     : drawDecoded(image.image(), Gdiplus::InterpolationModeHighQualityBicubic, target,
                                                   translucent);
  if (!made || stop()) return none;

  vistelo::Thumbnail thumbnail;
  if (turn == vistelo::RotateFlip::RotateNoneFlipNone) {
    thumbnail.pixels.swap(drawn);
  } else {
    thumbnail.pixels.resize(drawn.size());
    vistelo::turnPixels(drawn.data(), drawnWidth, drawnHeight, turn, thumbnail.pixels.data());
  }
  layOver(thumbnail.pixels, request.background);
  fit.width = static_cast<std::uint32_t>(swaps ? drawnHeight : drawnWidth);
  fit.height = static_cast<std::uint32_t>(swaps ? drawnWidth : drawnHeight);
  thumbnail.fit = fit;
  return thumbnail;
}
