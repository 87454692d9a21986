/*
 * Tests readJpegFacts, readJpegFrameSize and thumbnailServes against JPEG bytes built in memory.
 * plan lays out a TIFF block (IFD0, the Exif directory, IFD1 and an embedded thumbnail JPEG) as a
 * Layout. Cases alter that layout through changed, then tiffOf writes it in either byte order with
 * TiffWriter, and exifSegment and exifJpeg wrap it into an APP1 segment and a whole file. Every
 * read goes through Copy, an allocation of exactly the given size, so AddressSanitizer flags any
 * overread. Expected results come from expected and whole and are compared as describe strings,
 * with thumbnail offsets counted from the start of the file.
 */
#include "view/exif_thumbnail.h"

#include <gtest/gtest.h>

#include "jpeg_bytes.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "view/exif_orientation.h"

namespace vistelo {
namespace {

using Bytes = std::vector<std::uint8_t>;
using jpeg_bytes::app0;
using jpeg_bytes::jpeg;
using jpeg_bytes::segment;

// TIFF field type codes written into each entry; TiffWriter::ifd stores a kShort value in two
// bytes and every other type in four.
constexpr std::uint16_t kShort = 3;
constexpr std::uint16_t kLong = 4;
constexpr std::uint16_t kRational = 5;
// IFD1 tags for the thumbnail's offset, counted from the TIFF block's start, and its byte length.
constexpr std::uint16_t kThumbOffsetTag = 0x0201;
constexpr std::uint16_t kThumbLengthTag = 0x0202;
constexpr std::size_t kTiffAt = 12;  // SOI, APP1 marker and length, "Exif\0\0"


// Payload is precision 8, height and then width as big-endian 16-bit values, and one component, 9
// bytes in all; with marker and length the segment is the 13 bytes exif_after_frame shifts by.
// Only the low 16 bits of width and height are kept.
Bytes frame(std::uint8_t marker, std::uint32_t width, std::uint32_t height) {
  return segment(marker, {8, static_cast<std::uint8_t>(height >> 8), static_cast<std::uint8_t>(height),
                          static_cast<std::uint8_t>(width >> 8), static_cast<std::uint8_t>(width), 1, 1, 0x11, 0});
}


// A small JPEG with a table segment and a frame; the default 160x120 is the thumbnail size that
// whole expects.
Bytes tinyJpeg(std::uint8_t marker = 0xC0, std::uint32_t width = 160, std::uint32_t height = 120) {
  return jpeg({segment(0xDB, Bytes(5, 1)), frame(marker, width, height)});
}

// One 12-byte IFD entry; value is written in place, in two bytes for kShort and in four otherwise.
struct Entry {
  std::uint16_t tag;
  std::uint16_t type;
  std::uint32_t count;
  std::uint32_t value;
};

// Where everything sits in the TIFF block of an Exif segment: IFD0 (orientation, link
// to the Exif directory), the Exif directory (pixel dimensions), IFD1 (the thumbnail's
// place) and the thumbnail itself. Cases change it before it is written.
struct Layout {
  bool bigEndian = false;
  std::uint32_t ifd0At = 8;
  std::vector<Entry> ifd0;
  std::int32_t ifd0Count = -1;  // written instead of the number of entries when >= 0
  std::uint32_t ifd0Next = 0;
  // Like ifd1At and thumbAt, counted from the start of the TIFF block, as IFD links and the
  // thumbnail offset tag are.
  std::uint32_t exifAt = 0;
  std::vector<Entry> exif;
  std::uint32_t ifd1At = 0;
  std::vector<Entry> ifd1;
  // Zero ends the IFD chain; cases point it back at IFD0 or at IFD1 itself to build loops.
  std::uint32_t ifd1Next = 0;
  std::uint32_t thumbAt = 0;
  Bytes thumbnail;

  // The tag must be present: the result of find_if is dereferenced unchecked.
  Entry& entry(std::vector<Entry>& ifd, std::uint16_t tag) {
    return *std::find_if(ifd.begin(), ifd.end(), [tag](const Entry& e) { return e.tag == tag; });
  }
  // Removes every entry with the tag, so dropping an absent tag changes nothing.
  void drop(std::vector<Entry>& ifd, std::uint16_t tag) {
    ifd.erase(std::remove_if(ifd.begin(), ifd.end(), [tag](const Entry& e) { return e.tag == tag; }), ifd.end());
  }
};

// Bytes one IFD takes: 2 for the count, 12 per entry and 4 for the next link, so two entries take
// 30.
std::uint32_t ifdSize(std::size_t entries) { return static_cast<std::uint32_t>(2 + 12 * entries + 4); }

// Packs the regions back to back: IFD0 at 8 (30 bytes), the Exif directory at 38, IFD1 at 68 and
// the thumbnail at 110. The block therefore ends exactly where the thumbnail does.
Layout plan(bool bigEndian, std::uint16_t orientation = 6) {
  Layout l;
  l.bigEndian = bigEndian;
  l.ifd0 = {{0x0112, kShort, 1, orientation}, {0x8769, kLong, 1, 0}};
  l.exifAt = l.ifd0At + ifdSize(l.ifd0.size());
  // The Exif link can only be filled in once exifAt is known.
  l.ifd0[1].value = l.exifAt;
  l.exif = {{0xA002, kLong, 1, 4000}, {0xA003, kLong, 1, 3000}};
  l.ifd1At = l.exifAt + ifdSize(l.exif.size());
  l.ifd0Next = l.ifd1At;
  l.thumbnail = tinyJpeg();
  // ifdSize(3) has to match the three IFD1 entries set below.
  l.thumbAt = l.ifd1At + ifdSize(3);
  l.ifd1 = {{0x0103, kShort, 1, 6},
            {kThumbOffsetTag, kLong, 1, l.thumbAt},
            {kThumbLengthTag, kLong, 1, static_cast<std::uint32_t>(l.thumbnail.size())}};
  return l;
}

// Writes at absolute positions into a growing buffer, so regions can be written in any order and
// any gaps stay zero.
class TiffWriter {
 public:
  explicit TiffWriter(bool bigEndian) : big_(bigEndian) {}

  // Big-endian puts the high byte first; each cast keeps the low 8 bits.
  void u16(std::size_t at, std::uint32_t v) {
    put(at, static_cast<std::uint8_t>(big_ ? v >> 8 : v));
    put(at + 1, static_cast<std::uint8_t>(big_ ? v : v >> 8));
  }
  // Splits the value into 16-bit halves and orders them by the byte order. Little-endian
  // 0x12345678 at 0 becomes 78 56 34 12.
  void u32(std::size_t at, std::uint32_t v) {
    u16(at + (big_ ? 0 : 2), v >> 16);
    u16(at + (big_ ? 2 : 0), v & 0xFFFF);
  }
  // When count is 0 or more it is written in place of the real entry count, but only the real
  // entries follow. The count can thus claim more entries than the block holds.
  void ifd(std::size_t at, const std::vector<Entry>& entries, std::uint32_t next, std::int32_t count = -1) {
    u16(at, count >= 0 ? static_cast<std::uint32_t>(count) : static_cast<std::uint32_t>(entries.size()));
    std::size_t p = at + 2;
    for (const Entry& e : entries) {
      u16(p, e.tag);
      u16(p + 2, e.type);
      u32(p + 4, e.count);
      if (e.type == kShort) {
        u16(p + 8, e.value);  // left-justified in the value field
        u16(p + 10, 0);
      } else {
        u32(p + 8, e.value);
      }
      p += 12;
    }
    u32(p, next);
  }
  // Positions past the end grow the buffer with zeros first.
  void put(std::size_t at, std::uint8_t b) {
    if (bytes.size() <= at) bytes.resize(at + 1, 0);
    bytes[at] = b;
  }

  Bytes bytes;

 private:
  bool big_;
};

// The first four characters of each literal are the byte-order mark and the TIFF magic. The
// literal holds a null, which is why it is copied byte by byte. Regions are written in the order
// IFD0, Exif, IFD1, thumbnail, so where two overlap the later one wins.
Bytes tiffOf(const Layout& l) {
  TiffWriter w(l.bigEndian);
  const char* order = l.bigEndian ? "MM\0*" : "II*\0";
  for (std::size_t i = 0; i < 4; ++i) w.put(i, static_cast<std::uint8_t>(order[i]));
  w.u32(4, l.ifd0At);
  w.ifd(l.ifd0At, l.ifd0, l.ifd0Next, l.ifd0Count);
  w.ifd(l.exifAt, l.exif, 0);
  w.ifd(l.ifd1At, l.ifd1, l.ifd1Next);
  for (std::size_t i = 0; i < l.thumbnail.size(); ++i) w.put(l.thumbAt + i, l.thumbnail[i]);
  return w.bytes;
}

// "Exif" and two zero bytes precede the TIFF block. Together with SOI and the APP1 marker and
// length they make up kTiffAt when this segment comes first.
Bytes exifSegment(const Bytes& tiff) {
  Bytes payload{'E', 'x', 'i', 'f', 0, 0};
  payload.insert(payload.end(), tiff.begin(), tiff.end());
  return segment(0xE1, payload);
}

// The frame is 4000x3000 like the Exif dimensions, so the size comes out the same whichever source
// the reader uses.
Bytes exifJpeg(const Layout& l) { return jpeg({exifSegment(tiffOf(l)), frame(0xC0, 4000, 3000)}); }

// Reads from an allocation of exactly `size` bytes so that AddressSanitizer catches
// any read past the end.
struct Copy {
  // size must not exceed bytes.size(); only the first size bytes are copied, which is how prefixes
  // get tested. A size of zero still allocates one byte.
  explicit Copy(const Bytes& bytes, std::size_t size) : data(new std::uint8_t[size == 0 ? 1 : size]) {
    std::copy(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size), data.get());
  }
  std::unique_ptr<std::uint8_t[]> data;
};

bool read(const Bytes& bytes, std::size_t size, JpegFacts& facts) {
  const Copy copy(bytes, size);
  return readJpegFacts(copy.data.get(), size, facts);
}

// Drops the return value, for bytes that are known to be a JPEG.
JpegFacts facts(const Bytes& bytes) {
  JpegFacts f;
  read(bytes, bytes.size(), f);
  return f;
}

// Puts all seven fields in one string, so a failed comparison prints each of them.
std::string describe(const JpegFacts& f) {
  std::ostringstream s;
  s << "orientation " << f.orientation << ", " << f.width << "x" << f.height << ", thumbnail " << f.thumbnailLength
    << " bytes at " << f.thumbnailOffset << ", " << f.thumbnailWidth << "x" << f.thumbnailHeight;
  return s.str();
}

// A zero thumbLength forces the offset to zero, so cases without a thumbnail expect offset 0
// whatever thumbAt is.
JpegFacts expected(std::int32_t orientation, std::uint32_t width, std::uint32_t height, std::size_t thumbAt = 0,
                   std::size_t thumbLength = 0, std::uint32_t thumbWidth = 0, std::uint32_t thumbHeight = 0) {
  JpegFacts f;
  f.orientation = orientation;
  f.width = width;
  f.height = height;
  f.thumbnailOffset = thumbLength == 0 ? 0 : thumbAt;
  f.thumbnailLength = thumbLength;
  f.thumbnailWidth = thumbWidth;
  f.thumbnailHeight = thumbHeight;
  return f;
}

// The facts of a file whose thumbnail is where `l` plans it, `before` bytes later.
JpegFacts whole(const Layout& l, std::size_t before = 0) {
  // Orientation 6 and 4000x3000 come from plan and the frames used with it; 160x120 comes from
  // tinyJpeg's defaults.
  return expected(6, 4000, 3000, kTiffAt + before + l.thumbAt, l.thumbnail.size(), 160, 120);
}

JpegFacts noThumbnail() { return expected(6, 4000, 3000); }

// isJpeg is the return value readJpegFacts must give.
struct FactsCase {
  const char* name;
  Bytes bytes;
  JpegFacts expected;
  bool isJpeg = true;
};

// Lets gtest print a failing parameter by its name instead of its bytes.
void PrintTo(const FactsCase& c, std::ostream* os) { *os << c.name; }

class JpegFactsTest : public ::testing::TestWithParam<FactsCase> {};

// No case expects the preset values, so the reader must reset every field on every path, failing
// ones included.
TEST_P(JpegFactsTest, ReadsFacts) {
  const FactsCase& c = GetParam();
  JpegFacts f;
  f.orientation = 9;  // anything left over from before must go
  f.thumbnailLength = 99;
  EXPECT_EQ(read(c.bytes, c.bytes.size(), f), c.isJpeg);
  EXPECT_EQ(describe(f), describe(c.expected));
}

// Starts from plan, little-endian unless asked otherwise, and applies one case's change.
Layout changed(const std::function<void(Layout&)>& change, bool bigEndian = false) {
  Layout l = plan(bigEndian);
  change(l);
  return l;
}

// The thumbnail sits in an APP2 segment after the Exif one: inside the file, outside
// the Exif segment.
Bytes thumbnailInNextSegment() {
  Layout l = plan(false);
  // With the thumbnail cleared, tiffOf ends at IFD1's end, which plan placed at thumbAt, 110 bytes
  // in.
  const std::uint32_t tiffSize = l.thumbAt;
  l.thumbnail.clear();
  Bytes tiff = tiffOf(l);
  tiff.resize(tiffSize, 0);
  // The APP2 payload starts 4 bytes (marker, length) after the Exif segment's end.
  l.entry(l.ifd1, kThumbOffsetTag).value = tiffSize + 4;
  l.entry(l.ifd1, kThumbLengthTag).value = static_cast<std::uint32_t>(tinyJpeg().size());
  // Only tag values change, so the rewritten block keeps the same size.
  tiff = tiffOf(l);
  tiff.resize(tiffSize, 0);
  return jpeg({exifSegment(tiff), segment(0xE2, tinyJpeg()), frame(0xC0, 4000, 3000)});
}

// The first segment has orientation 3 and no IFD1; the second is complete with orientation 6 and a
// thumbnail. The expected facts take only the first.
Bytes twoExifSegments() {
  Layout first = plan(false, 3);
  first.ifd0Next = 0;
  return jpeg({exifSegment(tiffOf(first)), exifSegment(tiffOf(plan(false))), frame(0xC0, 4000, 3000)});
}

// Cases cover byte orders, segments before Exif, frame size winning over Exif size, Exif size used
// when the frame is missing or has a zero height, and thumbnail tags pointing outside the Exif
// segment or wrapping in 32 bits. They also cover IFD link loops, a missing or wrongly typed tag,
// a thumbnail that is no JPEG, thumbnail frame types, and input that is not a JPEG.
std::vector<FactsCase> factsCases() {
  const Layout intel = plan(false);
  const Layout motorola = plan(true);
  // Equals thumbAt plus the thumbnail's size, the end of the block.
  const auto tiffSize = static_cast<std::uint32_t>(tiffOf(intel).size());
  const auto thumbSize = static_cast<std::uint32_t>(intel.thumbnail.size());
  const Bytes intelExif = exifSegment(tiffOf(intel));
  Bytes fill = exifJpeg(intel);
  // Two 0xFF bytes right after SOI act as fill before the next marker and shift every offset by 2.
  fill.insert(fill.begin() + 2, {0xFF, 0xFF});
  return {
      {"intel", exifJpeg(intel), whole(intel)},
      {"motorola", exifJpeg(motorola), whole(motorola)},
      {"app0_first", jpeg({app0(), intelExif, frame(0xC0, 4000, 3000)}), whole(intel, app0().size())},
      {"fill_bytes", fill, whole(intel, 2)},
      {"frame_wins_over_exif", jpeg({intelExif, frame(0xC2, 800, 600)}),
       expected(6, 800, 600, kTiffAt + intel.thumbAt, thumbSize, 160, 120)},
      {"frame_after_other_segments", jpeg({intelExif, segment(0xC4, Bytes(20, 0)), frame(0xC1, 800, 600)}),
       expected(6, 800, 600, kTiffAt + intel.thumbAt, thumbSize, 160, 120)},
      {"no_frame_exif_dimensions", jpeg({intelExif}), whole(intel)},
      {"frame_height_0_exif_dimensions", jpeg({intelExif, frame(0xC0, 4000, 0)}), whole(intel)},
      {"no_frame_short_dimensions", jpeg({exifSegment(tiffOf(changed([](Layout& l) {
         // SHORT dimensions are accepted like LONG ones.
         l.exif = {{0xA002, kShort, 1, 640}, {0xA003, kShort, 1, 480}};
       })))}),
       expected(6, 640, 480, kTiffAt + intel.thumbAt, thumbSize, 160, 120)},
      {"no_frame_width_0", jpeg({exifSegment(tiffOf(changed([](Layout& l) { l.entry(l.exif, 0xA002).value = 0; })))}),
       expected(6, 0, 0, kTiffAt + intel.thumbAt, thumbSize, 160, 120)},
      {"no_frame_rational_dimensions", jpeg({exifSegment(tiffOf(changed([](Layout& l) {
         // A RATIONAL width makes both dimensions read as zero, as a zero width does: the size is
         // only taken as a pair.
         l.entry(l.exif, 0xA002).type = kRational;
       })))}),
       expected(6, 0, 0, kTiffAt + intel.thumbAt, thumbSize, 160, 120)},
      {"no_frame_exif_directory_out_of_range",
       jpeg({exifSegment(tiffOf(changed([](Layout& l) { l.entry(l.ifd0, 0x8769).value = 0xFFFFFFF0; })))}),
       expected(6, 0, 0, kTiffAt + intel.thumbAt, thumbSize, 160, 120)},
      {"thumbnail_in_next_segment", thumbnailInNextSegment(), noThumbnail()},
      {"thumbnail_runs_past_segment",
       exifJpeg(changed([](Layout& l) { l.entry(l.ifd1, kThumbLengthTag).value += 1; })), noThumbnail()},
      {"offset_plus_length_wraps", exifJpeg(changed([](Layout& l) {
         // Added in 32 bits, offset and length wrap to 0x10; the expected result still has no
         // thumbnail.
         l.entry(l.ifd1, kThumbOffsetTag).value = 0xFFFFFFF0;
         l.entry(l.ifd1, kThumbLengthTag).value = 0x20;
       })),
       noThumbnail()},
      {"length_wraps",
       exifJpeg(changed([](Layout& l) { l.entry(l.ifd1, kThumbLengthTag).value = 0xFFFFFFFF; })), noThumbnail()},
      {"length_0", exifJpeg(changed([](Layout& l) { l.entry(l.ifd1, kThumbLengthTag).value = 0; })),
       noThumbnail()},
      {"offset_at_block_end",
       exifJpeg(changed([tiffSize](Layout& l) { l.entry(l.ifd1, kThumbOffsetTag).value = tiffSize; })),
       noThumbnail()},
      {"ifd1_links_back_to_ifd0", exifJpeg(changed([](Layout& l) { l.ifd1Next = l.ifd0At; })), whole(intel)},
      {"ifd1_links_to_itself", exifJpeg(changed([](Layout& l) { l.ifd1Next = l.ifd1At; })), whole(intel)},
      // Read as its own IFD1, this IFD0 would give a thumbnail.
      {"ifd0_links_to_itself", exifJpeg(changed([](Layout& l) {
         // IFD0 moves past the thumbnail's end so it can carry copies of IFD1's thumbnail tags.
         // The header points to the new place, and bytes 8 to 38 stay zero.
         l.ifd0At = l.thumbAt + static_cast<std::uint32_t>(l.thumbnail.size());
         l.ifd0Next = l.ifd0At;
         l.ifd0.push_back(l.entry(l.ifd1, kThumbOffsetTag));
         l.ifd0.push_back(l.entry(l.ifd1, kThumbLengthTag));
       })),
       noThumbnail()},
      {"next_ifd_out_of_range", exifJpeg(changed([](Layout& l) { l.ifd0Next = 0xFFFFFFFF; })), noThumbnail()},
      {"next_ifd_at_block_end",
       exifJpeg(changed([tiffSize](Layout& l) { l.ifd0Next = tiffSize - 1; })), noThumbnail()},
      {"ifd0_count_past_block", exifJpeg(changed([](Layout& l) { l.ifd0Count = 0xFFFF; })), noThumbnail()},
      {"missing_length_tag", exifJpeg(changed([](Layout& l) { l.drop(l.ifd1, kThumbLengthTag); })),
       noThumbnail()},
      {"missing_offset_tag", exifJpeg(changed([](Layout& l) { l.drop(l.ifd1, kThumbOffsetTag); })),
       noThumbnail()},
      {"offset_tag_rational",
       exifJpeg(changed([](Layout& l) { l.entry(l.ifd1, kThumbOffsetTag).type = kRational; })), noThumbnail()},
      {"thumbnail_not_jpeg", exifJpeg(changed([](Layout& l) { l.thumbnail[1] = 0xD9; })), noThumbnail()},
      {"thumbnail_short_tags", exifJpeg(changed([](Layout& l) {
         // SHORT offset and length still give the thumbnail, since both values fit in 16 bits.
         l.entry(l.ifd1, kThumbOffsetTag).type = kShort;
         l.entry(l.ifd1, kThumbLengthTag).type = kShort;
       })),
       whole(intel)},
      {"thumbnail_progressive", exifJpeg(changed([](Layout& l) { l.thumbnail = tinyJpeg(0xC2, 160, 90); })),
       expected(6, 4000, 3000, kTiffAt + intel.thumbAt, thumbSize, 160, 90)},
      {"thumbnail_lossless_has_no_size",
       exifJpeg(changed([](Layout& l) { l.thumbnail = tinyJpeg(0xC3, 160, 120); })),
       expected(6, 4000, 3000, kTiffAt + intel.thumbAt, thumbSize)},
      {"thumbnail_without_frame", exifJpeg(changed([](Layout& l) {
         // Just SOI and EOI: the thumbnail is found but has no frame to give a size.
         l.thumbnail = {0xFF, 0xD8, 0xFF, 0xD9};
         l.entry(l.ifd1, kThumbLengthTag).value = 4;
       })),
       expected(6, 4000, 3000, kTiffAt + intel.thumbAt, 4)},
      // The thumbnail's frame header lies past its own length, still inside the segment.
      {"thumbnail_frame_past_its_length",
       exifJpeg(changed([](Layout& l) { l.entry(l.ifd1, kThumbLengthTag).value = 12; })),
       expected(6, 4000, 3000, kTiffAt + intel.thumbAt, 12)},
      {"second_exif_segment_ignored", twoExifSegments(), expected(3, 4000, 3000)},
      {"exif_after_frame", jpeg({frame(0xC0, 4000, 3000), intelExif}), whole(intel, 13)},
      {"bad_tiff_header", jpeg({exifSegment({'I', 'I', 43, 0, 8, 0, 0, 0}), frame(0xC0, 4000, 3000)}),
       expected(0, 4000, 3000)},
      {"no_exif", jpeg({app0(), frame(0xC0, 640, 480)}), expected(0, 640, 480)},
      {"soi_only", {0xFF, 0xD8}, expected(0, 0, 0)},
      {"not_a_jpeg", {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}, expected(0, 0, 0), false},
      {"empty", {}, expected(0, 0, 0), false},
  };
}

// Case names become test names, so each must be unique and usable as a gtest name.
INSTANTIATE_TEST_SUITE_P(Exif, JpegFactsTest, ::testing::ValuesIn(factsCases()),
                         [](const ::testing::TestParamInfo<FactsCase>& p) { return std::string(p.param.name); });

TEST(JpegFactsTest, NullDataIsNoJpeg) {
  JpegFacts f;
  EXPECT_FALSE(readJpegFacts(nullptr, 100, f));
}

// A head read from a file can end anywhere: each fact is there in full once the bytes
// it needs are, and absent before.
TEST(JpegFactsTest, EveryPrefixGivesWholeFactsOrNone) {
  // Runs the same checks for little- and big-endian blocks.
  for (const bool big : {false, true}) {
    const Layout l = plan(big);
    const Bytes tiff = tiffOf(l);
    const Bytes full = jpeg({exifSegment(tiff), frame(0xC0, 1600, 1200)});
    // The end of IFD0's first entry, the orientation: 12 + 8 + 2 + 12 = 34. The second entry need
    // not have arrived.
    const std::size_t orientationEnd = kTiffAt + l.ifd0At + 2 + 12;
    // File offset where the thumbnail's last byte has been read.
    const std::size_t thumbnailEnd = kTiffAt + l.thumbAt + l.thumbnail.size();
    const std::size_t frameEnd = kTiffAt + tiff.size() + 9;  // marker, length, precision, height, width
    // Runs up to and including the whole file.
    for (std::size_t size = 0; size <= full.size(); ++size) {
      SCOPED_TRACE(::testing::Message() << (big ? "MM" : "II") << " prefix " << size);
      JpegFacts f;
      // Two bytes hold SOI, which is already enough to count as a JPEG.
      EXPECT_EQ(read(full, size, f), size >= 2);
      EXPECT_EQ(f.orientation, size >= orientationEnd ? 6 : 0);
      // From here on the thumbnail is complete, and the size is Exif's 4000x3000 until the frame's
      // width is in, then 1600x1200.
      if (size >= thumbnailEnd) {
        EXPECT_EQ(describe(f), describe(expected(6, size >= frameEnd ? 1600 : 4000, size >= frameEnd ? 1200 : 3000,
                                                 kTiffAt + l.thumbAt, l.thumbnail.size(), 160, 120)));
      } else {
        EXPECT_EQ(f.thumbnailLength, 0u);
        EXPECT_EQ(f.thumbnailWidth, 0u);
        // Before that, the size is either absent or Exif's full pair, never half of one.
        const bool none = f.width == 0 && f.height == 0;
        const bool exif = f.width == 4000 && f.height == 3000;
        EXPECT_TRUE(none || exif) << describe(f);
      }
    }
  }
}

// Whatever byte is damaged, nothing is read out of bounds (AddressSanitizer), a
// thumbnail found lies inside the data and starts as a JPEG, and the orientation is
// the one readExifOrientation reads.
TEST(JpegFactsTest, AnySingleByteDamageStaysInBounds) {
  // Each byte of a good file, in both byte orders, is set to each of six values in turn.
  for (const bool big : {false, true}) {
    const Bytes good = exifJpeg(plan(big));
    for (std::size_t at = 0; at < good.size(); ++at) {
      for (const int value : {0x00, 0x01, 0x7F, 0xD8, 0xFE, 0xFF}) {
        Bytes damaged = good;
        damaged[at] = static_cast<std::uint8_t>(value);
        const Copy copy(damaged, damaged.size());
        JpegFacts f;
        readJpegFacts(copy.data.get(), damaged.size(), f);
        SCOPED_TRACE(::testing::Message() << at << " " << value << ": " << describe(f));
        // The orientation must match readExifOrientation on the same damaged bytes.
        EXPECT_EQ(f.orientation, readExifOrientation(copy.data.get(), damaged.size()));
        if (f.thumbnailLength == 0) continue;
        // The first assertion keeps the subtraction in the second from wrapping. ASSERT ends the
        // whole test at the first failure.
        ASSERT_LE(f.thumbnailOffset, damaged.size());
        ASSERT_LE(f.thumbnailLength, damaged.size() - f.thumbnailOffset);
        EXPECT_EQ(damaged[f.thumbnailOffset], 0xFF);
        EXPECT_EQ(damaged[f.thumbnailOffset + 1], 0xD8);
      }
    }
  }
}

struct FrameCase {
  const char* name;
  Bytes bytes;
  bool found;
  std::uint32_t width;
  std::uint32_t height;
};

void PrintTo(const FrameCase& c, std::ostream* os) { *os << c.name; }

class JpegFrameSizeTest : public ::testing::TestWithParam<FrameCase> {};

TEST_P(JpegFrameSizeTest, ReadsFrameHeader) {
  const FrameCase& c = GetParam();
  const Copy copy(c.bytes, c.bytes.size());
  // 7 is no expected size. Width and height are only checked when a frame is found, so nothing is
  // asked of them on failure.
  std::uint32_t width = 7;
  std::uint32_t height = 7;
  EXPECT_EQ(readJpegFrameSize(copy.data.get(), c.bytes.size(), width, height), c.found);
  if (c.found) {
    EXPECT_EQ(width, c.width);
    EXPECT_EQ(height, c.height);
  }
}

// Keeps the first size bytes; a larger size would pad with zeros.
Bytes cutShort(Bytes bytes, std::size_t size) {
  bytes.resize(size);
  return bytes;
}

// Markers 0xC4, 0xC8 and 0xCC are skipped as non-frames, and a frame after the scan marker is not
// found. A zero width or height means no size. Data starting with 0xFF 0xD9 instead of SOI is not
// read.
std::vector<FrameCase> frameCases() {
  // SOI and a 13-byte frame put the width's two bytes at 9 and 10. A prefix of 10 lacks the last
  // width byte, and 11 holds it.
  const Bytes plain = jpeg({frame(0xC0, 4000, 3000)});
  Bytes shortFrame{0xFF, 0xD8};
  const Bytes tooShort = segment(0xC0, {8, 0x0B, 0xB8});  // the length ends before the width
  shortFrame.insert(shortFrame.end(), tooShort.begin(), tooShort.end());
  // The two bytes where a width would sit lie outside the segment, followed by EOI, and must not
  // be taken.
  shortFrame.insert(shortFrame.end(), {0x0F, 0xA0, 0xFF, 0xD9});
  return {
      {"baseline", plain, true, 4000, 3000},
      {"largest", jpeg({frame(0xC0, 0xFFFF, 0xFFFE)}), true, 0xFFFF, 0xFFFE},
      {"progressive", jpeg({frame(0xC2, 640, 480)}), true, 640, 480},
      {"sof15", jpeg({frame(0xCF, 640, 480)}), true, 640, 480},
      {"after_app_segments", jpeg({app0(), segment(0xE1, Bytes(40, 0xC0)), frame(0xC0, 33, 44)}), true, 33, 44},
      {"dht_jpg_dac_are_no_frames",
       jpeg({frame(0xC4, 1, 1), frame(0xC8, 2, 2), frame(0xCC, 3, 3), frame(0xC1, 640, 480)}), true, 640, 480},
      {"frame_past_scan", jpeg({segment(0xDA, {1, 1, 0, 0, 0x3F, 0}), frame(0xC0, 640, 480)}), false, 0, 0},
      {"width_0", jpeg({frame(0xC0, 0, 480)}), false, 0, 0},
      {"height_0", jpeg({frame(0xC0, 640, 0)}), false, 0, 0},
      {"segment_shorter_than_header", shortFrame, false, 0, 0},
      {"cut_before_width_ends", cutShort(plain, 10), false, 0, 0},
      {"cut_after_width", cutShort(plain, 11), true, 4000, 3000},
      {"no_frame", jpeg({app0()}), false, 0, 0},
      {"not_a_jpeg", {0xFF, 0xD9, 0xFF, 0xC0, 0, 11, 8, 0, 1, 0, 1}, false, 0, 0},
      {"empty", {}, false, 0, 0},
  };
}

INSTANTIATE_TEST_SUITE_P(Exif, JpegFrameSizeTest, ::testing::ValuesIn(frameCases()),
                         [](const ::testing::TestParamInfo<FrameCase>& p) { return std::string(p.param.name); });

struct ServesCase {
  const char* name;
  std::uint32_t width;
  std::uint32_t height;
  std::uint32_t thumbWidth;
  std::uint32_t thumbHeight;
  std::uint32_t cell;
  bool serves;
};

void PrintTo(const ServesCase& c, std::ostream* os) { *os << c.name; }

class ThumbnailServesTest : public ::testing::TestWithParam<ServesCase> {};

// Offset 100 and length 5000 only make the thumbnail count as present.
TEST_P(ThumbnailServesTest, Decides) {
  const ServesCase& c = GetParam();
  JpegFacts f = expected(1, c.width, c.height, 100, 5000, c.thumbWidth, c.thumbHeight);
  EXPECT_EQ(thumbnailServes(f, c.cell), c.serves);
}

// A 160x120 thumbnail of a 4000x3000 picture serves cells up to 160 but not 161. Its ratio must
// match the picture's within rounding: 160x121 passes, while 160x122 and 4:3 against 16:9 fail. A
// thumbnail as large as a picture smaller than the cell serves. A zero cell or a missing size
// never serves.
INSTANTIATE_TEST_SUITE_P(
    Exif, ThumbnailServesTest,
    ::testing::ValuesIn(std::vector<ServesCase>{
        {"four_three_cell_100", 4000, 3000, 160, 120, 100, true},
        {"four_three_cell_160", 4000, 3000, 160, 120, 160, true},
        {"four_three_cell_161_too_small", 4000, 3000, 160, 120, 161, false},
        {"four_three_cell_200_too_small", 4000, 3000, 160, 120, 200, false},
        {"drawn_size_exactly", 4000, 3000, 100, 75, 100, true},
        {"drawn_size_one_short", 4000, 3000, 100, 75, 101, false},
        {"portrait", 3000, 4000, 120, 160, 100, true},
        {"turned_the_other_way", 3000, 4000, 160, 120, 100, false},
        {"sixteen_nine_picture_four_three_thumbnail", 4000, 2250, 160, 120, 100, false},
        {"sixteen_nine_both", 1920, 1080, 160, 90, 100, true},
        {"three_two_rounded", 6000, 4000, 160, 107, 100, true},
        {"one_pixel_taller", 4000, 3000, 160, 121, 160, true},
        {"two_pixels_taller", 4000, 3000, 160, 122, 160, false},
        {"picture_smaller_than_cell", 150, 100, 150, 100, 200, true},
        {"picture_smaller_than_cell_thumbnail_smaller", 150, 100, 120, 80, 200, false},
        {"square", 3000, 3000, 160, 160, 100, true},
        {"cell_0", 4000, 3000, 160, 120, 0, false},
        {"no_picture_size", 0, 0, 160, 120, 100, false},
        {"no_picture_height", 4000, 0, 160, 120, 100, false},
        {"no_thumbnail_size", 4000, 3000, 0, 0, 100, false},
        {"no_thumbnail_width", 4000, 3000, 0, 120, 100, false},
        {"huge_picture", 0xFFFFFFFF, 0xBFFFFFFF, 160, 120, 100, true},
    }),
    [](const ::testing::TestParamInfo<ServesCase>& p) { return std::string(p.param.name); });

// Thumbnail sizes alone are not enough: a zero length turns the answer to false.
TEST(ThumbnailServesTest, NeedsThumbnailBytes) {
  JpegFacts f = expected(1, 4000, 3000, 100, 5000, 160, 120);
  ASSERT_TRUE(thumbnailServes(f, 100));
  f.thumbnailLength = 0;
  EXPECT_FALSE(thumbnailServes(f, 100));
}

// A big-endian file read through facts has a 160x120 thumbnail, which serves a 96 cell but not a
// 256 one.
TEST(ThumbnailServesTest, ServesStraightFromReadFacts) {
  const JpegFacts f = facts(exifJpeg(plan(true)));
  EXPECT_TRUE(thumbnailServes(f, 96));
  EXPECT_FALSE(thumbnailServes(f, 256));
}

}  // namespace
}  // namespace vistelo
