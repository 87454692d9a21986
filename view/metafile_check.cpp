#include "view/metafile_check.h"

namespace vistelo {
namespace {

constexpr std::uint32_t kEmrHeader = 1;
constexpr std::uint32_t kEmrEof = 14;
constexpr std::uint32_t kEmfSignature = 0x464D4520;  // " EMF"
constexpr std::size_t kEmfSignatureAt = 40;
constexpr std::size_t kEmfBytesAt = 48;
constexpr std::size_t kEmfRecordsAt = 52;
constexpr std::size_t kEmfHandlesAt = 56;
constexpr std::uint32_t kEmfMinHeaderSize = 88;
constexpr std::uint32_t kEmfMinRecordSize = 8;

constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr std::size_t kPlaceableSize = 22;
constexpr std::size_t kWmfHeaderSize = 18;  // METAHEADER, mtHeaderSize 9 words
constexpr std::uint16_t kWmfHeaderWords = 9;
constexpr std::size_t kWmfSizeAt = 6;
constexpr std::uint32_t kWmfMinRecordWords = 3;  // the size and the function
constexpr std::uint16_t kMetaEof = 0x0000;

std::uint16_t u16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

std::uint32_t u32(const std::uint8_t* p) {
  return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) |
         (std::uint32_t{p[3]} << 24);
}

bool isWmfHeader(const std::uint8_t* p) {
  const std::uint16_t type = u16(p);
  return (type == 1 || type == 2) && u16(p + 2) == kWmfHeaderWords;
}

bool isSoundEmf(const std::uint8_t* data, std::size_t size) {
  const std::uint32_t headerSize = u32(data + 4);
  if (headerSize < kEmfMinHeaderSize || headerSize % 4 != 0 || headerSize > size) return false;
  // A file longer than nBytes is fine: what follows is never played. An nBytes short of
  // the header fails in the walk, whose first record is the header.
  const std::uint32_t end = u32(data + kEmfBytesAt);
  if (end > size) return false;
  // Slot 0 of the handle table is the metafile itself; players store it there
  // unconditionally, so a table of no slots is overrun.
  if (u16(data + kEmfHandlesAt) < 1) return false;
  std::uint32_t pos = 0;
  std::uint32_t count = 0;
  std::uint32_t lastType = 0;
  while (pos < end) {
    if (end - pos < kEmfMinRecordSize) return false;
    const std::uint32_t type = u32(data + pos);
    const std::uint32_t recordSize = u32(data + pos + 4);
    // Checked against what is left, so pos never passes end nor wraps around.
    if (recordSize < kEmfMinRecordSize || recordSize % 4 != 0 || recordSize > end - pos) return false;
    if (count > 0 && type == kEmrHeader) return false;
    ++count;
    lastType = type;
    pos += recordSize;
  }
  return count == u32(data + kEmfRecordsAt) && lastType == kEmrEof;
}

bool isSoundWmf(const std::uint8_t* data, std::size_t size) {
  const std::size_t base = u32(data) == kPlaceableKey ? kPlaceableSize : 0;
  if (size < base || size - base < kWmfHeaderSize || !isWmfHeader(data + base)) return false;
  // mtSize counts 16-bit words of the header and the records; 64 bits hold it doubled.
  const std::uint64_t words = u32(data + base + kWmfSizeAt);
  if (words * 2 < kWmfHeaderSize || words * 2 > size - base) return false;
  const std::size_t end = base + static_cast<std::size_t>(words * 2);
  std::size_t pos = base + kWmfHeaderSize;
  while (end - pos >= 6) {  // the record's size and function
    const std::uint64_t recordWords = u32(data + pos);
    const std::uint16_t function = u16(data + pos + 4);
    if (recordWords < kWmfMinRecordWords || recordWords * 2 > end - pos) return false;
    pos += static_cast<std::size_t>(recordWords * 2);
    // Nothing may follow the end record inside mtSize.
    if (function == kMetaEof) return pos == end;
  }
  return false;
}

}  // namespace

MetafileKind metafileKindOf(const std::uint8_t* head, std::size_t size) {
  if (head == nullptr || size < 4) return MetafileKind::kNone;
  if (size >= kMetafileHeadBytes && u32(head) == kEmrHeader && u32(head + kEmfSignatureAt) == kEmfSignature)
    return MetafileKind::kEnhanced;
  if (u32(head) == kPlaceableKey || isWmfHeader(head)) return MetafileKind::kWindows;
  return MetafileKind::kNone;
}

bool isSoundMetafile(const std::uint8_t* data, std::size_t size) {
  switch (metafileKindOf(data, size)) {
    case MetafileKind::kEnhanced: return isSoundEmf(data, size);
    case MetafileKind::kWindows: return isSoundWmf(data, size);
    default: return false;
  }
}

}  // namespace vistelo
