#pragma once
// Recognises Windows metafiles by their first bytes and walks their records before the
// imaging library sees them: it picks the format by content, whatever the file's name,
// a record whose size is out of line can make it loop or recurse without end, and its
// player trusts the counts and indices inside records.
// Both readers are bounded: they never look past `size`, whatever the file claims.

#include <cstddef>
#include <cstdint>

namespace vistelo {

enum class MetafileKind : std::int32_t {
  kNone = 0,
  kEnhanced = 1,  // EMF
  kWindows = 2,   // WMF, placeable or plain
};

// Enough bytes for metafileKindOf to tell every kind: the EMF signature ends here.
constexpr std::size_t kMetafileHeadBytes = 44;

// The kind the first bytes of a file announce; kNone for anything else or too few bytes.
MetafileKind metafileKindOf(const std::uint8_t* head, std::size_t size);

// True only for a metafile whose header and every record fit together: sizes in range
// and inside the file, the record count met exactly, the closing record last, and for
// EMF a handle table with room for the metafile's own slot. In an EMF, the records a
// player indexes or reads by their own fields must also keep to them: handle indices
// inside the table, and points, bitmaps, strings, regions, palettes and EMF+ records
// inside the record. A WMF record's fields are not looked at. False for anything that
// is not a metafile.
bool isSoundMetafile(const std::uint8_t* data, std::size_t size);

}  // namespace vistelo
