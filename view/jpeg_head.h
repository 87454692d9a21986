#pragma once
// What the Exif readers share: the walk over a JPEG file's marker segments up to the
// scan, and bounded reads of the TIFF block inside an Exif segment. Every read is
// checked against the sizes given; offsets are compared before anything is added to
// them, so that no value in the data can wrap a sum around (size_t is 32 bits in the
// shipped program).

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace vistelo {
namespace jpeg {

constexpr std::uint8_t kApp1 = 0xE1;

inline std::uint16_t bigEndian16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>((p[0] << 8) | p[1]);
}

// Markers that carry no length field; none may come before the scan.
inline bool isStandalone(std::uint8_t marker) {
  return marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8);
}

// SOF0 to SOF15; C4 (DHT), C8 (JPG) and CC (DAC) share the range but start no frame.
inline bool isFrame(std::uint8_t marker) {
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

struct Segment {
  std::uint8_t marker = 0;
  const std::uint8_t* payload = nullptr;  // after the length field
  std::size_t size = 0;                   // of the payload, cut short where the data ends
};

// The segments after SOI, in order. The walk ends at the scan, at the end of the
// picture, at anything that is not a marker with a length, and after a segment whose
// length runs past the data (that one is still given, cut short).
class SegmentWalk {
 public:
  // The data must start with SOI (FF D8).
  SegmentWalk(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  bool next(Segment& segment) {
    if (pos_ >= size_ || data_[pos_] != 0xFF) return false;
    while (pos_ < size_ && data_[pos_] == 0xFF) ++pos_;  // fill bytes
    if (pos_ >= size_) return false;
    const std::uint8_t marker = data_[pos_++];
    if (marker == 0xDA || marker == 0xD9 || isStandalone(marker)) return stop();
    const std::size_t available = size_ - pos_;  // from the length field on
    if (available < 2) return stop();
    const std::size_t length = bigEndian16(data_ + pos_);
    if (length < 2) return stop();
    segment.marker = marker;
    segment.payload = data_ + pos_ + 2;
    segment.size = (length < available ? length : available) - 2;
    pos_ = length > available ? size_ : pos_ + length;
    return true;
  }

 private:
  bool stop() {
    pos_ = size_;
    return false;
  }

  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 2;
};

inline bool startsJpeg(const std::uint8_t* data, std::size_t size) {
  return data != nullptr && size >= 2 && data[0] == 0xFF && data[1] == 0xD8;
}

// The TIFF block of an Exif APP1 segment; false for any other segment.
inline bool exifBlock(const Segment& segment, const std::uint8_t*& block, std::size_t& size) {
  if (segment.marker != kApp1 || segment.size < 6 || std::memcmp(segment.payload, "Exif\0\0", 6) != 0) return false;
  block = segment.payload + 6;
  size = segment.size - 6;
  return true;
}

constexpr std::uint16_t kTypeShort = 3;
constexpr std::uint16_t kTypeLong = 4;
constexpr std::size_t kEntrySize = 12;

struct TiffBlock {
  const std::uint8_t* data = nullptr;
  std::size_t size = 0;
  bool bigEndian = false;

  // False unless the block starts with a TIFF header in either byte order.
  bool open(const std::uint8_t* block, std::size_t blockSize) {
    data = block;
    size = blockSize;
    if (size < 8) return false;
    if (std::memcmp(data, "II*\0", 4) == 0) {
      bigEndian = false;
    } else if (std::memcmp(data, "MM\0*", 4) == 0) {
      bigEndian = true;
    } else {
      return false;
    }
    return true;
  }

  std::uint32_t firstIfd() const { return u32(4); }

  // Callers check that the bytes lie inside the block.
  std::uint16_t u16(std::size_t at) const {
    const std::uint8_t* p = data + at;
    return bigEndian ? static_cast<std::uint16_t>((p[0] << 8) | p[1])
                     : static_cast<std::uint16_t>((p[1] << 8) | p[0]);
  }

  std::uint32_t u32(std::size_t at) const {
    const std::uint8_t* p = data + at;
    if (bigEndian) {
      return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
             std::uint32_t{p[3]};
    }
    return (std::uint32_t{p[3]} << 24) | (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[1]} << 8) |
           std::uint32_t{p[0]};
  }

  // Whether `length` bytes from `offset` lie inside the block.
  bool holds(std::uint64_t offset, std::uint64_t length) const {
    return offset <= size && length <= size - offset;
  }
};

// One directory of a TIFF block: those of its entries that lie inside the block, and
// the link to the next directory when that lies inside too.
struct TiffIfd {
  std::size_t first = 0;  // offset of the first entry
  std::size_t count = 0;
  std::uint32_t next = 0;  // 0: no next directory, or its link is not inside the block

  bool open(const TiffBlock& tiff, std::uint32_t offset) {
    if (!tiff.holds(offset, 2)) return false;
    const std::size_t declared = tiff.u16(offset);
    const std::size_t fits = (tiff.size - offset - 2) / kEntrySize;
    first = offset + std::size_t{2};
    count = declared < fits ? declared : fits;
    next = declared <= fits && tiff.holds(first + declared * kEntrySize, 4) ? tiff.u32(first + declared * kEntrySize)
                                                                           : 0;
    return true;
  }

  // The offset of the first entry with `tag`; 0 when there is none (no entry sits at 0).
  std::size_t find(const TiffBlock& tiff, std::uint16_t tag) const {
    for (std::size_t i = 0; i < count; ++i) {
      const std::size_t entry = first + i * kEntrySize;
      if (tiff.u16(entry) == tag) return entry;
    }
    return 0;
  }
};

// The value of an entry holding one SHORT or one LONG; false for any other entry.
inline bool entryNumber(const TiffBlock& tiff, std::size_t entry, std::uint32_t& value) {
  if (tiff.u32(entry + 4) != 1) return false;
  switch (tiff.u16(entry + 2)) {
    case kTypeShort:
      value = tiff.u16(entry + 8);  // left-justified in the value field
      return true;
    case kTypeLong:
      value = tiff.u32(entry + 8);
      return true;
    default:
      return false;
  }
}

// The orientation (1..8) in the directory, or 0.
inline std::int32_t orientationOf(const TiffBlock& tiff, const TiffIfd& ifd) {
  const std::size_t entry = ifd.find(tiff, 0x0112);
  if (entry == 0 || tiff.u16(entry + 2) != kTypeShort || tiff.u32(entry + 4) != 1) return 0;
  const std::uint16_t value = tiff.u16(entry + 8);
  return value >= 1 && value <= 8 ? value : 0;
}

}  // namespace jpeg
}  // namespace vistelo
