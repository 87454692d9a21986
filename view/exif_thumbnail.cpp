#include "view/exif_thumbnail.h"

#include "catalog/catalog_rules.h"
#include "view/jpeg_head.h"

namespace vistelo {
namespace {

constexpr std::uint16_t kExifIfdTag = 0x8769;
constexpr std::uint16_t kPixelXTag = 0xA002;
constexpr std::uint16_t kPixelYTag = 0xA003;
constexpr std::uint16_t kThumbnailOffsetTag = 0x0201;
constexpr std::uint16_t kThumbnailLengthTag = 0x0202;
constexpr std::uint8_t kBaseline = 0xC0;
constexpr std::uint8_t kProgressive = 0xC2;

// The first frame header of the JPEG in `data` (which starts with SOI): its marker and
// size. False when there is none before the scan, it is cut short, or a side is 0.
bool frameHeader(const std::uint8_t* data, std::size_t size, std::uint8_t& marker, std::uint32_t& width,
                 std::uint32_t& height) {
  jpeg::SegmentWalk walk(data, size);
  jpeg::Segment segment;
  while (walk.next(segment)) {
    if (!jpeg::isFrame(segment.marker)) continue;
    if (segment.size < 5) return false;  // precision, height, width
    marker = segment.marker;
    height = jpeg::bigEndian16(segment.payload + 1);
    width = jpeg::bigEndian16(segment.payload + 3);
    return width != 0 && height != 0;
  }
  return false;
}

bool tagValue(const jpeg::TiffBlock& tiff, const jpeg::TiffIfd& ifd, std::uint16_t tag, std::uint32_t& value) {
  const std::size_t entry = ifd.find(tiff, tag);
  return entry != 0 && jpeg::entryNumber(tiff, entry, value);
}

struct ExifFacts {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
};

// Reads IFD0, the Exif directory and IFD1, each once and by its own link from IFD0,
// so that no chain of links, however it loops, is followed further.
void readExifBlock(const std::uint8_t* data, const jpeg::TiffBlock& tiff, JpegFacts& facts, ExifFacts& exif) {
  const std::uint32_t ifd0At = tiff.firstIfd();
  jpeg::TiffIfd ifd0;
  if (!ifd0.open(tiff, ifd0At)) return;
  facts.orientation = jpeg::orientationOf(tiff, ifd0);

  std::uint32_t exifAt = 0;
  jpeg::TiffIfd exifIfd;
  if (tagValue(tiff, ifd0, kExifIfdTag, exifAt) && exifAt != ifd0At && exifIfd.open(tiff, exifAt)) {
    std::uint32_t x = 0;
    std::uint32_t y = 0;
    if (tagValue(tiff, exifIfd, kPixelXTag, x) && tagValue(tiff, exifIfd, kPixelYTag, y) && x != 0 && y != 0) {
      exif.width = x;
      exif.height = y;
    }
  }

  jpeg::TiffIfd ifd1;
  if (ifd0.next == 0 || ifd0.next == ifd0At || !ifd1.open(tiff, ifd0.next)) return;
  std::uint32_t offset = 0;
  std::uint32_t length = 0;
  if (!tagValue(tiff, ifd1, kThumbnailOffsetTag, offset) || !tagValue(tiff, ifd1, kThumbnailLengthTag, length)) return;
  // The block ends where the segment or the data does, whichever comes first.
  if (length < 2 || !tiff.holds(offset, length)) return;
  const std::uint8_t* thumbnail = tiff.data + offset;
  if (!jpeg::startsJpeg(thumbnail, length)) return;
  facts.thumbnailOffset = static_cast<std::size_t>(thumbnail - data);
  facts.thumbnailLength = length;
  // Only a baseline or progressive thumbnail is worth a size: any other kind is left
  // to the decoder of the main picture.
  std::uint8_t marker = 0;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  if (frameHeader(thumbnail, length, marker, width, height) && (marker == kBaseline || marker == kProgressive)) {
    facts.thumbnailWidth = width;
    facts.thumbnailHeight = height;
  }
}

bool withinOne(std::uint32_t a, std::uint32_t b) { return (a > b ? a - b : b - a) <= 1; }

}  // namespace

bool readJpegFacts(const std::uint8_t* data, std::size_t size, JpegFacts& facts) {
  facts = JpegFacts{};
  if (!jpeg::startsJpeg(data, size)) return false;
  ExifFacts exif;
  bool exifRead = false;
  bool frameRead = false;
  jpeg::SegmentWalk walk(data, size);
  jpeg::Segment segment;
  // Exif data belongs before the frame header; the orientation reader finds it after
  // one too, so the walk goes on until it has both.
  while (!(exifRead && frameRead) && walk.next(segment)) {
    const std::uint8_t* block = nullptr;
    std::size_t blockSize = 0;
    if (!exifRead && jpeg::exifBlock(segment, block, blockSize)) {
      exifRead = true;
      jpeg::TiffBlock tiff;
      if (tiff.open(block, blockSize)) readExifBlock(data, tiff, facts, exif);
      continue;
    }
    if (!frameRead && jpeg::isFrame(segment.marker)) {
      frameRead = true;
      if (segment.size >= 5) {
        facts.height = jpeg::bigEndian16(segment.payload + 1);
        facts.width = jpeg::bigEndian16(segment.payload + 3);
      }
    }
  }
  if (facts.width == 0 || facts.height == 0) {
    facts.width = exif.width;
    facts.height = exif.height;
  }
  return true;
}

bool readJpegFrameSize(const std::uint8_t* data, std::size_t size, std::uint32_t& width, std::uint32_t& height) {
  std::uint8_t marker = 0;
  std::uint32_t w = 0;
  std::uint32_t h = 0;
  if (!jpeg::startsJpeg(data, size) || !frameHeader(data, size, marker, w, h)) return false;
  width = w;
  height = h;
  return true;
}

bool thumbnailServes(const JpegFacts& facts, std::uint32_t cell) {
  if (facts.thumbnailLength == 0 || facts.thumbnailWidth == 0 || facts.thumbnailHeight == 0 || facts.width == 0 ||
      facts.height == 0 || cell == 0) {
    return false;
  }
  const ThumbFit picture = fitThumbnail(facts.width, facts.height, cell);
  const ThumbFit thumbnail = fitThumbnail(facts.thumbnailWidth, facts.thumbnailHeight, cell);
  // Never enlarged, and of the picture's shape: a thumbnail with bands added or cut
  // to another shape fits the cell differently.
  return facts.thumbnailWidth >= picture.width && facts.thumbnailHeight >= picture.height &&
         withinOne(thumbnail.width, picture.width) && withinOne(thumbnail.height, picture.height);
}

}  // namespace vistelo
