#include "catalog/thumbnail_maker.h"

#include <cstring>
#include <vector>

#include "catalog/catalog_rules.h"
#include "config/file_io_win.h"
#include "exhibit/exhibit_list.h"
#include "exhibit/folder_walk.h"
#include "exhibit/shell_link.h"
#include "view/decoded_pixels.h"
#include "view/exif_thumbnail.h"
#include "view/file_bytes.h"
#include "view/jpeg_preparation.h"
#include "view/metafile_check.h"
#include "view/orientation.h"
#include "view/picture_preparation.h"
#include "view/pixel_scaler.h"
#include "view/wic_picture.h"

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

// The size a picture of `picture` pixels (before its turn) is drawn at in a cell, from
// an image of `image` pixels that stands for it (itself, or its embedded thumbnail):
// never larger than that image, and never thinner than a pixel.
struct ThumbSize {
  vistelo::ThumbFit fit;   // the picture's place in the cell
  std::int32_t width = 0;  // drawn, before the turn
  std::int32_t height = 0;
};

ThumbSize thumbSizeFor(std::uint32_t pictureWidth, std::uint32_t pictureHeight, vistelo::Size32 image, bool swaps,
                       std::uint32_t cell) {
  vistelo::ThumbFit fit =
      vistelo::fitThumbnail(swaps ? pictureHeight : pictureWidth, swaps ? pictureWidth : pictureHeight, cell);
  fit.width = std::max<std::uint32_t>(fit.width, 1);
  fit.height = std::max<std::uint32_t>(fit.height, 1);
  ThumbSize size;
  size.fit = fit;
  size.width = std::min(static_cast<std::int32_t>(swaps ? fit.height : fit.width), image.width);
  size.height = std::min(static_cast<std::int32_t>(swaps ? fit.width : fit.height), image.height);
  return size;
}

// The drawn pixels turned, laid over the background and placed in the cell.
vistelo::Thumbnail finishThumbnail(std::vector<std::uint32_t>& drawn, const ThumbSize& size, vistelo::RotateFlip turn,
                                   std::uint32_t background) {
  vistelo::Thumbnail thumbnail;
  if (turn == vistelo::RotateFlip::RotateNoneFlipNone) {
    thumbnail.pixels.swap(drawn);
  } else {
    thumbnail.pixels.resize(drawn.size());
    vistelo::turnPixels(drawn.data(), size.width, size.height, turn, thumbnail.pixels.data());
  }
  layOver(thumbnail.pixels, background);
  const bool swaps = vistelo::swapsSides(turn);
  thumbnail.fit = size.fit;
  thumbnail.fit.width = static_cast<std::uint32_t>(swaps ? size.height : size.width);
  thumbnail.fit.height = static_cast<std::uint32_t>(swaps ? size.width : size.height);
  return thumbnail;
}

// A thumbnail from JPEG bytes, decoded by libjpeg-turbo at the scale nearest the cell.
// `picture` is the size of the picture the bytes stand for (0: their own). Empty with
// `refused` when the library does not take them, so that the imaging library may try.
vistelo::Thumbnail jpegThumbnail(const std::uint8_t* data, std::size_t size, std::uint32_t pictureWidth,
                                 std::uint32_t pictureHeight, vistelo::RotateFlip turn, const ThumbnailRequest& request,
                                 const std::function<bool()>& stop, bool& refused) {
  vistelo::JpegDecoder decoder;
  vistelo::JpegOutcome outcome = decoder.readHeader(data, size);
  refused = outcome == vistelo::JpegOutcome::kRefused;
  if (outcome != vistelo::JpegOutcome::kDecoded) return {};
  const vistelo::Size32 image = decoder.header().size;
  const ThumbSize drawnSize =
      thumbSizeFor(pictureWidth > 0 ? pictureWidth : static_cast<std::uint32_t>(image.width),
                   pictureHeight > 0 ? pictureHeight : static_cast<std::uint32_t>(image.height), image,
                   vistelo::swapsSides(turn), request.key.cell);
  std::vector<std::uint32_t> drawn(static_cast<std::size_t>(drawnSize.width) * static_cast<std::size_t>(drawnSize.height));
  const vistelo::PixelTarget target{drawn.data(), drawnSize.width, drawnSize.height, drawnSize.width};
  bool translucent = false;
  outcome = makeFromJpeg(decoder, target, 0, stop, translucent);
  refused = outcome == vistelo::JpegOutcome::kRefused;
  if (outcome != vistelo::JpegOutcome::kDecoded || stop()) return {};
  return finishThumbnail(drawn, drawnSize, turn, request.background);
}

// The thumbnail of a picture the system's decoders take (the types they add, and the
// second try for one the imaging library refuses); none when they do not.
vistelo::Thumbnail systemThumbnail(const FileBytes& bytes, const ThumbnailRequest& request,
                                   const std::function<bool()>& stop) {
  LockedBytes data(bytes);
  WicPicture picture;
  if (data.data() == nullptr || !picture.open(data.data(), bytes.size()) || stop()) return vistelo::Thumbnail();
  const vistelo::RotateFlip turn =
      vistelo::rotateFlipForOrientation(request.exifOrientation ? picture.orientation() : 1);
  const vistelo::Size32 image = picture.size();
  const ThumbSize drawnSize = thumbSizeFor(static_cast<std::uint32_t>(image.width),
                                           static_cast<std::uint32_t>(image.height), image,
                                           vistelo::swapsSides(turn), request.key.cell);
  std::vector<std::uint32_t> drawn(static_cast<std::size_t>(drawnSize.width) * static_cast<std::size_t>(drawnSize.height));
  bool translucent = false;
  if (!picture.makeAt({drawn.data(), drawnSize.width, drawnSize.height, drawnSize.width}, 0, stop, translucent) ||
      stop())
    return vistelo::Thumbnail();
  return finishThumbnail(drawn, drawnSize, turn, request.background);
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
  const vistelo::RotateFlip jpegTurn = vistelo::rotateFlipForOrientation(orientation);
  const bool embeddedServes = jpeg && vistelo::thumbnailServes(facts, request.key.cell);

  // A small file was read whole already.
  FileBytes rest;
  FileBytes& whole = head.whole() ? head : rest;
  if (jpeg) {
    bool refused = false;
    if (embeddedServes) {
      LockedBytes bytes(head);
      if (bytes.data() == nullptr) return none;
      vistelo::Thumbnail thumbnail = jpegThumbnail(bytes.data() + facts.thumbnailOffset, facts.thumbnailLength,
                                                   facts.width, facts.height, jpegTurn, request, stop, refused);
      if (thumbnail.loaded() || stop()) return thumbnail;
    }
    if ((!head.whole() && !rest.read(file, kPictureFileLimit, stop)) || stop()) return none;
    LockedBytes bytes(whole);
    if (bytes.data() == nullptr) return none;
    vistelo::Thumbnail thumbnail = jpegThumbnail(bytes.data(), whole.size(), 0, 0, jpegTurn, request, stop, refused);
    if (thumbnail.loaded() || !refused || stop()) return thumbnail;
  }

  // Any other picture, and a JPEG libjpeg-turbo refused: the imaging library.
  DecodedImage image;
  bool decoded = false;
  if (embeddedServes) {
    FileBytes small;
    decoded = copyPart(head, facts.thumbnailOffset, facts.thumbnailLength, small) && image.load(small);
  }
  if (!decoded) {
    if ((!whole.whole() && !rest.read(file, kPictureFileLimit, stop)) || stop()) return none;
    if (metafile) {
      LockedBytes bytes(whole);
      if (bytes.data() == nullptr || !vistelo::isSoundMetafile(bytes.data(), whole.size())) return none;
    }
    // A type the system's decoders add goes to them first; a picture the imaging
    // library refuses goes to them second, from the file read again.
    const bool systemType = !vistelo::describedExtension(vistelo::extensionOf(file));
    if (systemType && !metafile) return systemThumbnail(whole, request, stop);
    if (!image.load(whole)) {
      FileBytes again;
      if (metafile || stop() || !again.read(file, kPictureFileLimit, stop)) return none;
      return systemThumbnail(again, request, stop);
    }
  }
  if (stop()) return none;

  // Metafiles carry no orientation.
  const vistelo::RotateFlip turn = image.isBitmap() ? jpegTurn : vistelo::RotateFlip::RotateNoneFlipNone;
  // An embedded thumbnail stands for the whole picture: the fit is the picture's.
  const ThumbSize drawnSize =
      thumbSizeFor(decoded && facts.width > 0 ? facts.width : static_cast<std::uint32_t>(image.width()),
                   decoded && facts.height > 0 ? facts.height : static_cast<std::uint32_t>(image.height()),
                   {image.width(), image.height()}, vistelo::swapsSides(turn), request.key.cell);
  std::vector<std::uint32_t> drawn(static_cast<std::size_t>(drawnSize.width) * static_cast<std::size_t>(drawnSize.height));
  const vistelo::PixelTarget target{drawn.data(), drawnSize.width, drawnSize.height, drawnSize.width};
  bool translucent = false;
  const vistelo::Size32 decodedSize{image.width(), image.height()};
  const bool made = image.isBitmap() ? reduceDecoded(image.image(), decodedSize, target, translucent)
                                     : drawDecoded(image.image(), Gdiplus::InterpolationModeHighQualityBicubic, target,
                                                   translucent);
  if (!made || stop()) return none;
  return finishThumbnail(drawn, drawnSize, turn, request.background);
}
