#include "view/picture_preparation.h"

#include <objidl.h>

#include <algorithm>
#include <deque>
#include <mutex>
// The imaging library's headers use unqualified min and max.
using std::max;
using std::min;
#include <gdiplus.h>

#include "config/file_io_win.h"
#include "exhibit/exhibit_list.h"
#include "exhibit/folder_walk.h"
#include "exhibit/shell_link.h"
#include "view/decoded_pixels.h"
#include "view/exif_orientation.h"
#include "view/file_bytes.h"
#include "view/imaging_library.h"
#include "view/jpeg_head.h"
#include "view/jpeg_preparation.h"
#include "view/metafile_check.h"
#include "view/pixel_scaler.h"
#include "view/wic_preparation.h"

namespace gp = Gdiplus::DllExports;

namespace {

// The orientation tag sits in the first segments of a JPEG file.
constexpr std::size_t kExifSearchBytes = 128 * 1024;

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

// A picture decoded by the library, with the stream its bytes are in (the library reads
// from it as long as the image lives).
struct DecodedSource {
  DecodedSource() = default;
  ~DecodedSource() {
    if (image != nullptr) gp::GdipDisposeImage(image);
    if (stream != nullptr) stream->Release();
    if (memory != nullptr) GlobalFree(memory);
  }
  DecodedSource(const DecodedSource&) = delete;
  DecodedSource& operator=(const DecodedSource&) = delete;

  std::wstring file;
  FileStamp stamp;
  IStream* stream = nullptr;
  HGLOBAL memory = nullptr;  // the file's bytes the stream reads; freed after it
  Gdiplus::GpImage* image = nullptr;
  Gdiplus::ImageType type = Gdiplus::ImageTypeUnknown;
  vistelo::Size32 decoded;
  std::int32_t bitsPerPixel = 0;
  std::int32_t orientation = 1;
  std::uint32_t frameCount = 1;
};

// The pictures the imaging library decoded last are kept, so that the picture on screen
// can be prepared again at another size (fullscreen, a zoom, a turn) without reading and
// decoding its file again. (JPEGs are decoded again instead, at the scale then needed.) A job takes one out for its own use and puts it back; at most two are kept, and
// none larger than the pixel budget.
class DecodedSources {
 public:
  std::unique_ptr<DecodedSource> take(const std::wstring& file, const FileStamp& stamp) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto it = sources_.begin(); it != sources_.end(); ++it) {
      if ((*it)->file != file || !((*it)->stamp == stamp)) continue;
      std::unique_ptr<DecodedSource> source = std::move(*it);
      sources_.erase(it);
      return source;
    }
    return nullptr;
  }
  void keep(std::unique_ptr<DecodedSource> source) {
    std::deque<std::unique_ptr<DecodedSource>> dropped;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      sources_.push_front(std::move(source));
      std::uint64_t pixels = 0;
      for (auto it = sources_.begin(); it != sources_.end();) {
        pixels += static_cast<std::uint64_t>((*it)->decoded.width) * static_cast<std::uint64_t>((*it)->decoded.height);
        if (it - sources_.begin() >= kKeptSources || pixels > kKeptPixels) {
          dropped.push_back(std::move(*it));
          it = sources_.erase(it);
        } else {
          ++it;
        }
      }
    }
    // Disposed outside the lock: another job need not wait for it.
  }
  void clear() {
    std::deque<std::unique_ptr<DecodedSource>> dropped;
    std::lock_guard<std::mutex> lock(mutex_);
    dropped.swap(sources_);
  }

 private:
  static constexpr std::ptrdiff_t kKeptSources = 2;
  static constexpr std::uint64_t kKeptPixels = 25ull * 1000 * 1000;
  std::mutex mutex_;
  std::deque<std::unique_ptr<DecodedSource>> sources_;
};

DecodedSources& decodedSources() {
  static DecodedSources sources;
  return sources;
}

// Decodes the bytes with the imaging library; null when it does not take them, and the
// bytes are still the caller's for another decoder to try. Taken, they go with the source
// (the library reads from them as long as the image lives).
std::unique_ptr<DecodedSource> decodeBytes(FileBytes& bytes, const PictureFacts& facts) {
  auto source = std::make_unique<DecodedSource>();
  source->file = facts.file;
  source->stamp = facts.stamp;
  source->orientation = facts.orientation;
  source->frameCount = facts.frameCount;
  if (FAILED(CreateStreamOnHGlobal(bytes.memory(), FALSE, &source->stream))) return nullptr;
  if (gp::GdipLoadImageFromStream(source->stream, &source->image) != Gdiplus::Ok || source->image == nullptr)
    return nullptr;
  UINT width = 0;
  UINT height = 0;
  Gdiplus::PixelFormat format = 0;
  if (gp::GdipGetImageType(source->image, &source->type) != Gdiplus::Ok ||
      source->type == Gdiplus::ImageTypeUnknown || gp::GdipGetImageWidth(source->image, &width) != Gdiplus::Ok ||
      gp::GdipGetImageHeight(source->image, &height) != Gdiplus::Ok || width == 0 || height == 0 ||
      width > 0x7FFFFFFF || height > 0x7FFFFFFF)
    return nullptr;
  gp::GdipGetImagePixelFormat(source->image, &format);
  source->decoded = {static_cast<std::int32_t>(width), static_cast<std::int32_t>(height)};
  source->bitsPerPixel = bitsPerPixelOfFormat(static_cast<std::int32_t>(format));
  // Metafiles carry no EXIF orientation.
  if (source->type != Gdiplus::ImageTypeBitmap) source->orientation = 1;
  source->memory = bytes.handOver();
  return source;
}

enum class Making { kMade, kNoRoom, kNotDrawn };

// The decoded picture scaled to `size` (before the turn) and turned into `picture`.
// kNoRoom: no memory for a bitmap that size; kNotDrawn: the library could not draw it.
Making makeAt(const DecodedSource& source, std::int32_t interpolation, vistelo::Size32 size, vistelo::RotateFlip turn,
              std::unique_ptr<PreparedPicture>& picture) {
  picture = PreparedPicture::create(size.width, size.height);
  if (picture == nullptr) return Making::kNoRoom;
  bool translucent = false;
  const vistelo::PixelTarget target{picture->pixels(), picture->width(), picture->height(), picture->width()};
  const bool made = source.type == Gdiplus::ImageTypeBitmap && vistelo::ownReduction(interpolation, size, source.decoded)
                        ? reduceDecoded(source.image, source.decoded, target, translucent)
                        : drawDecoded(source.image, interpolation, target, translucent);
  if (!made) {
    picture.reset();
    return Making::kNotDrawn;
  }
  if (!picture->turn(turn)) {
    picture.reset();
    return Making::kNoRoom;
  }
  picture->facts.translucent = translucent;
  return Making::kMade;
}

// A JPEG prepared by libjpeg-turbo, decoded at the scale the view needs; nothing of it
// is kept, so a view that needs more pixels decodes the file again. Null with `refused`
// when the library does not take the file, so that the imaging library may try. Like
// any other picture it is never given up for want of memory: a bitmap that cannot be
// made at the size asked for is made at the largest size that can be.
std::unique_ptr<PreparedPicture> prepareJpeg(const FileBytes& bytes, const vistelo::PrepareRule& rule,
                                             PictureFacts& facts, const std::function<bool()>& stop, bool& refused) {
  refused = true;
  LockedBytes data(bytes);
  if (data.data() == nullptr || !vistelo::jpeg::startsJpeg(data.data(), bytes.size())) return nullptr;
  vistelo::PreparePlan plan;
  vistelo::Size32 size;
  for (bool first = true;; first = false) {
    // A failed attempt may have consumed the decoder: each one reads the header afresh.
    vistelo::JpegDecoder decoder;
    vistelo::JpegOutcome outcome = decoder.readHeader(data.data(), bytes.size());
    if (outcome == vistelo::JpegOutcome::kRefused) return nullptr;
    refused = false;
    if (outcome != vistelo::JpegOutcome::kDecoded) return nullptr;
    if (first) {
      facts.decoded = decoder.header().size;
      facts.bitsPerPixel = jpegBitsPerPixel(decoder.header().components);
      plan = vistelo::planPreparation(facts.decoded, facts.orientation, rule);
      facts.turned = plan.turned;
      facts.lockRotation = plan.lockRotation;
      size = plan.beforeTurn;
    }
    if (stop()) return nullptr;
    std::unique_ptr<PreparedPicture> picture = PreparedPicture::create(size.width, size.height);
    if (picture != nullptr) {
      const vistelo::PixelTarget target{picture->pixels(), picture->width(), picture->height(), picture->width()};
      outcome = makeFromJpeg(decoder, target, rule.interpolation, stop, facts.translucent);
      // Broken off inside the data in a way the library cannot decode around: the
      // imaging library may still make something of it.
      refused = outcome == vistelo::JpegOutcome::kRefused;
      if (outcome == vistelo::JpegOutcome::kDecoded && !stop() && picture->turn(plan.turn)) {
        picture->facts = facts;
        return picture;
      }
      // A turn that fails lacks memory for the turned copy.
      if (outcome != vistelo::JpegOutcome::kDecoded && outcome != vistelo::JpegOutcome::kNoMemory) return nullptr;
    }
    if (stop() || (size.width <= 1 && size.height <= 1)) return nullptr;
    size = vistelo::smallerPreparedSize(size);
  }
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
  std::unique_ptr<DecodedSource> source = decodedSources().take(facts.file, facts.stamp);
  // The still first frame kept of a picture that moves does not serve one that plays.
  if (source != nullptr && source->frameCount > 1 && job.rule.animate) source.reset();
  if (source == nullptr) {
    FileBytes bytes;
    if (!bytes.read(facts.file, kPictureFileLimit, stop) || !inspectBytes(bytes, facts.orientation) || stop())
      return nullptr;
    facts.frameCount = gifFrameCount(bytes);
    if (facts.frameCount > 1 && job.rule.animate) {
      bool refused = false;
      std::unique_ptr<PreparedPicture> moving = prepareAnimation(bytes, job.rule, facts, stop, refused);
      if (moving != nullptr || !refused) return moving;
    }
    bool refused = false;
    std::unique_ptr<PreparedPicture> jpeg = prepareJpeg(bytes, job.rule, facts, stop, refused);
    if (jpeg != nullptr || !refused) return jpeg;
    // A type the system's decoders add goes to them first; any other picture the
    // imaging library does not open goes to them second.
    const bool systemType = !vistelo::describedExtension(vistelo::extensionOf(facts.file));
    if (systemType) {
      std::unique_ptr<PreparedPicture> decoded = prepareWithSystemDecoder(bytes, job.rule, facts, stop);
      if (decoded != nullptr || stop()) return decoded;
    }
    source = decodeBytes(bytes, facts);
    if (source == nullptr) return systemType || stop() ? nullptr : prepareWithSystemDecoder(bytes, job.rule, facts, stop);
  }
  facts.decoded = source->decoded;
  facts.bitsPerPixel = source->bitsPerPixel;
  facts.orientation = source->orientation;
  facts.frameCount = source->frameCount;

  const vistelo::PreparePlan plan = vistelo::planPreparation(facts.decoded, facts.orientation, job.rule);
  if (stop()) return nullptr;
  facts.turned = plan.turned;
  facts.lockRotation = plan.lockRotation;
  // A sound file is never given up for want of memory: a bitmap that cannot be made at
  // the size asked for is made at the largest size that can be, and the view draws it
  // scaled up. Only a picture that does not decode fails.
  std::unique_ptr<PreparedPicture> picture;
  vistelo::Size32 size = plan.beforeTurn;
  for (;;) {
    const Making made = makeAt(*source, job.rule.interpolation, size, plan.turn, picture);
    if (made == Making::kMade || stop()) break;
    const bool enlarged = size.width > facts.decoded.width || size.height > facts.decoded.height;
    if (made == Making::kNotDrawn && enlarged) {
      // The library could not enlarge it that far: its own size is drawn scaled up.
      size = vistelo::cappedPreparedSize(facts.decoded);
    } else if (made == Making::kNoRoom && !(size.width <= 1 && size.height <= 1)) {
      size = vistelo::smallerPreparedSize(size);
    } else {
      break;
    }
  }
  if (picture == nullptr || stop()) return nullptr;
  const bool translucent = picture->facts.translucent;
  picture->facts = facts;
  picture->facts.translucent = translucent;
  decodedSources().keep(std::move(source));
  return picture;
}

void forgetDecodedPictures() { decodedSources().clear(); }
