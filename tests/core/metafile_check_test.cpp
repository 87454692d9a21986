/*
 * Builds enhanced and older Windows metafiles byte by byte and checks isSoundMetafile and
 * metafileKindOf against them. The Emf and Wmf builders chain: construct the header, append
 * records, close with eof or end, then call done last, because done writes the file's size and
 * record count from what was built. Edits made afterwards through withField, plus or truncated
 * make a header disagree with its body. Single records are tested inside an EMF with a four-slot
 * handle table. The whole-file tests end with prefix and single-byte damage sweeps, each run on an
 * allocation of exactly the file's size.
 */
#include "view/metafile_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace vistelo {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Appends the low 16 bits of v, low byte first, as the metafile fields are stored.
void put16(Bytes& b, std::uint32_t v) {
  b.push_back(static_cast<std::uint8_t>(v));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}

// Appends v as 32 bits, low half first, so put32(b, 0x10000) yields the bytes 00 00 01 00.
void put32(Bytes& b, std::uint32_t v) {
  put16(b, v & 0xFFFF);
  put16(b, v >> 16);
}

// Overwrites four bytes at at, low byte first; at + 4 must not pass the vector's size, since
// operator[] does no checking.
void set32(Bytes& b, std::size_t at, std::uint32_t v) {
  for (std::size_t i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// An EMF: an 88-byte EMR_HEADER, the given records, then a 20-byte EMR_EOF. nBytes and
// nRecords count what was built; tests change them afterwards.
struct Emf {
  Bytes bytes;

  // Lays out the header: type 1 and headerSize at 0 and 4, zeros to 40, the signature word at 40,
  // then the words at 44 to 56. That leaves 60 bytes, which resize pads with zeros to headerSize.
  // A headerSize below 60 would cut those words off; the cases use 84, 90 and 108.
  explicit Emf(std::uint32_t headerSize = 88) {
    put32(bytes, 1);
    put32(bytes, headerSize);
    bytes.resize(40, 0);
    put32(bytes, 0x464D4520);
    put32(bytes, 0x10000);  // nVersion
    put32(bytes, 0);        // nBytes, set by done()
    put32(bytes, 0);        // nRecords, set by done()
    put32(bytes, 1);        // nHandles: slot 0 only, the metafile's own
    bytes.resize(headerSize, 0);
  }
  // Writes the size field as given rather than computing it from payload, so tests can declare
  // sizes that disagree with the bytes: record(0x46, 0, 24) claims 0 bytes but occupies 32.
  Emf& record(std::uint32_t type, std::uint32_t size, std::size_t payload) {
    put32(bytes, type);
    put32(bytes, size);
    bytes.resize(bytes.size() + payload, 0);
    ++records;
    return *this;
  }
  // A 12-byte record: 8 bytes of type and size plus one 4-byte field.
  Emf& setMapMode() { return record(17, 12, 4); }
  // Appends a complete prebuilt record, counting it as one.
  Emf& add(const Bytes& whole) {
    bytes.insert(bytes.end(), whole.begin(), whole.end());
    ++records;
    return *this;
  }
  // Overwrites nHandles at 56, the count the handle-using records are checked against.
  Emf& handles(std::uint32_t count) {
    set32(bytes, 56, count);
    return *this;
  }
  // Words as they are, counted as `count` records.
  Emf& raw(std::initializer_list<std::uint32_t> words, std::uint32_t count) {
    for (const std::uint32_t w : words) put32(bytes, w);
    // The caller's count goes into nRecords, so words that a checker reads as two records, like
    // {17, 4, 8}, keep the count in step.
    records += count;
    return *this;
  }
  // A 20-byte end record: 8 bytes from record plus the three words, the last of which, 20, equals
  // the record's own size.
  Emf& eof() {
    record(14, 20, 0);
    for (const std::uint32_t v : {0u, 16u, 20u}) put32(bytes, v);  // no palette, nSizeLast
    return *this;
  }
  // Writes nBytes at 48 as the current length and nRecords at 52, then returns a copy; anything
  // appended later lies beyond nBytes.
  Bytes done() {
    set32(bytes, 48, static_cast<std::uint32_t>(bytes.size()));
    set32(bytes, 52, records);
    return bytes;
  }

  // Starts at 1 because the header is itself a record.
  std::uint32_t records = 1;
};

// An 88-byte header and a 20-byte end record: 108 bytes, two records, one handle.
Bytes soundEmf() { return Emf().eof().done(); }

// Copies b and overwrites one 32-bit field, to break a single value of a sound file.
Bytes withField(Bytes b, std::size_t at, std::uint32_t v) {
  set32(b, at, v);
  return b;
}

// A WMF: METAHEADER, one SETMAPMODE record (4 words), then the end record (3 words),
// after a placeable header when asked. mtSize counts the records built.
struct Wmf {
  Bytes bytes;
  std::size_t base = 0;

  // Optionally writes the 22-byte placeable header, key first, and sets base so done finds the
  // METAHEADER after it. The METAHEADER takes 18 bytes, the nine 16-bit words its second field
  // states. The 4 written after mtSize and the next word matches the 4-word SETMAPMODE, the
  // largest record built here.
  explicit Wmf(bool placeable) {
    if (placeable) {
      put32(bytes, 0x9AC6CDD7);
      bytes.resize(22, 0);  // handle, bounds, inch and checksum play no part here
      base = 22;
    }
    put16(bytes, 1);  // mtType: in memory
    put16(bytes, 9);
    put16(bytes, 0x300);
    put32(bytes, 0);  // mtSize, set by done()
    put16(bytes, 0);
    put32(bytes, 4);
    put16(bytes, 0);
  }
  // WMF records give their size in 16-bit words, in a 32-bit field followed by a 16-bit function
  // number; the size is written as given, so it can disagree with payload.
  Wmf& record(std::uint32_t words, std::uint16_t function, std::size_t payload) {
    put32(bytes, words);
    put16(bytes, function);
    bytes.resize(bytes.size() + payload, 0);
    return *this;
  }
  // 4 words: the size, the function, and one 2-byte parameter.
  Wmf& setMapMode() { return record(4, 0x0103, 2); }
  Wmf& raw(const Bytes& b) {
    bytes.insert(bytes.end(), b.begin(), b.end());
    return *this;
  }
  // The 3-word end record, function 0.
  Wmf& end() { return record(3, 0x0000, 0); }
  // Stores mtSize in words counted from base, leaving out the placeable header. The plain file of
  // header, SETMAPMODE and end is 18 + 8 + 6 = 32 bytes, or 16 words; its placeable twin is 54
  // bytes with the same 16.
  Bytes done() {
    set32(bytes, base + 6, static_cast<std::uint32_t>((bytes.size() - base) / 2));
    return bytes;
  }
};

// Appends after done, so the tail lies outside the size the header records.
Bytes plus(Bytes b, const Bytes& tail) {
  b.insert(b.end(), tail.begin(), tail.end());
  return b;
}

// Checks from an allocation of exactly the file's size so that AddressSanitizer
// catches any read past the end.
bool sound(const Bytes& bytes) {
  // An empty file still gets a one-byte block, so the checker sees a real pointer with size 0.
  std::unique_ptr<std::uint8_t[]> copy(new std::uint8_t[bytes.empty() ? 1 : bytes.size()]);
  std::copy(bytes.begin(), bytes.end(), copy.get());
  return isSoundMetafile(copy.get(), bytes.size());
}

// A whole file and whether isSoundMetafile should accept it.
struct FileCase {
  const char* name;
  Bytes bytes;
  bool sound;
};

// Makes gtest print the case name instead of dumping the bytes.
void PrintTo(const FileCase& c, std::ostream* os) { *os << c.name; }

class MetafileSoundTest : public ::testing::TestWithParam<FileCase> {};

TEST_P(MetafileSoundTest, WalksTheRecords) { EXPECT_EQ(sound(GetParam().bytes), GetParam().sound); }

// Keeps the first size bytes, for files cut short.
Bytes truncated(Bytes b, std::size_t size) {
  b.resize(size);
  return b;
}

std::vector<FileCase> emfCases() {
  const Bytes good = soundEmf();
  // The end record begins right after the 88-byte header, so eofAt + 4 is its size field.
  const std::size_t eofAt = 88;
  // In record_past_nbytes the SETMAPMODE record at 88 claims 36 bytes, reaching 124 in a 120-byte
  // file. record_past_nbytes_into_trailing_bytes stretches the end record to 112, inside the 124
  // bytes present but past nBytes of 108. The nbytes cases write 112, 104 and 80; the nrecords
  // cases try 1, 3 and 0 against the true 2. no_handle_slot_reserved_word_set leaves the low 16
  // bits at 56 zero.
  return {
      {"sound", good, true},
      {"sound_with_trailing_bytes", plus(good, Bytes(16, 0xEE)), true},
      {"sound_with_set_map_mode", Emf().setMapMode().eof().done(), true},
      {"sound_with_large_header", Emf(108).eof().done(), true},
      // The file that made the imaging library recurse until the stack ran out.
      {"record_size_0", Emf().record(0x46, 0, 24).eof().done(), false},
      // The size field of the 4-byte record begins the next record, 8 bytes long.
      {"record_size_4", Emf().raw({17, 4, 8}, 2).eof().done(), false},
      {"record_size_not_multiple_of_4", Emf().record(17, 10, 2).eof().done(), false},
      {"record_past_nbytes", withField(Emf().setMapMode().eof().done(), 92, 36), false},
      {"record_past_nbytes_into_trailing_bytes", withField(plus(good, Bytes(16, 0)), eofAt + 4, 24), false},
      {"eof_size_past_nbytes", withField(good, eofAt + 4, 24), false},
      {"record_size_huge", Emf().record(17, 0xFFFFFFFC, 4).eof().done(), false},
      {"nbytes_beyond_file", withField(good, 48, static_cast<std::uint32_t>(good.size() + 4)), false},
      {"nbytes_inside_last_record", withField(good, 48, static_cast<std::uint32_t>(good.size() - 4)), false},
      {"nbytes_below_header", withField(good, 48, 80), false},
      {"nrecords_too_small", withField(good, 52, 1), false},
      {"nrecords_too_large", withField(good, 52, 3), false},
      {"nrecords_0", withField(good, 52, 0), false},
      {"no_handle_slot", withField(good, 56, 0), false},
      {"no_handle_slot_reserved_word_set", withField(good, 56, 0x10000), false},
      {"no_eof_at_end", Emf().eof().setMapMode().done(), false},
      {"no_eof", Emf().setMapMode().done(), false},
      {"second_header", Emf().record(1, 88, 80).eof().done(), false},
      {"header_size_below_88", Emf(84).eof().done(), false},
      {"header_size_not_multiple_of_4", Emf(90).eof().done(), false},
      {"header_size_beyond_file", withField(good, 4, 112), false},
      {"truncated_header", truncated(good, 60), false},
      {"truncated_eof", truncated(good, good.size() - 4), false},
  };
}

// Records with fields, played in an EMF with a handle table of 4 slots.
constexpr std::uint32_t kHandles = 4;
// The high bit that marks an index as a stock object rather than a slot in the handle table.
constexpr std::uint32_t kStock = 0x80000000;

// A 32-bit value and the byte offset it is written to.
struct Field32 {
  std::size_t at;
  std::uint32_t value;
};

// A record of `size` bytes: its type and size, the given fields, zero elsewhere.
Bytes rec(std::uint32_t type, std::uint32_t size, std::initializer_list<Field32> fields = {}) {
  // Zero-filled, so every field not named reads 0; each field's at must leave four bytes inside
  // size.
  Bytes b(size, 0);
  set32(b, 0, type);
  set32(b, 4, size);
  for (const Field32& f : fields) set32(b, f.at, f.value);
  return b;
}

// Copies b and overwrites the given fields, to break one value of a built record.
Bytes with(Bytes b, std::initializer_list<Field32> fields) {
  for (const Field32& f : fields) set32(b, f.at, f.value);
  return b;
}

// A bitmap as a record holds it: a 40-byte info header, `tableBytes` of colour table, and
// `bitsBytes` of bits. By default 2 x 2 pixels of 24 bits: two rows of 8 bytes.
struct Dib {
  std::int32_t width = 2;
  std::int32_t height = 2;
  std::uint32_t bitCount = 24;
  std::uint32_t compression = 0;
  std::uint32_t used = 0;
  std::uint32_t tableBytes = 0;
  std::uint32_t bitsBytes = 16;
};

// A record of `fixed` bytes of fields whose (offBmi, cbBmi, offBits, cbBits) at `pairAt`
// name `dib`, laid out right after the fields.
Bytes withDib(std::uint32_t type, std::uint32_t fixed, std::uint32_t pairAt, const Dib& dib,
              std::initializer_list<Field32> fields = {}) {
  // The record takes fixed + cbBmi + the bits rounded up to 4 bytes. Its pair points the header at
  // fixed and the bits right after header and table: the default bitblt is 100 + 40 + 16 = 156
  // bytes with bits at 140. cbBits keeps the unrounded count, so 15 bytes of bits still give a
  // 156-byte record.
  const std::uint32_t cbBmi = 40 + dib.tableBytes;
  const Bytes r = rec(type, fixed + cbBmi + (dib.bitsBytes + 3) / 4 * 4,
                      {{pairAt, fixed},
                       {pairAt + 4, cbBmi},
                       {pairAt + 8, fixed + cbBmi},
                       {pairAt + 12, dib.bitsBytes},
                       {fixed, 40},
                       {fixed + 4, static_cast<std::uint32_t>(dib.width)},
                       {fixed + 8, static_cast<std::uint32_t>(dib.height)},
                       {fixed + 12, 1 | dib.bitCount << 16},  // biPlanes, biBitCount
                       {fixed + 16, dib.compression},
                       {fixed + 32, dib.used}});
  // The caller's fields are written last, so they can override any value set above.
  return with(r, fields);
}

// EMR_EXTTEXTOUTA/W with its EMRTEXT at 36.
Bytes text(std::uint32_t type, std::uint32_t size, std::uint32_t chars, std::uint32_t offString, std::uint32_t offDx,
           std::uint32_t options = 0) {
  // EMRTEXT fields sit at 36 plus their own offset: character count at 44, string offset at 48,
  // options at 52, spacing offset at 72, all counted from the record's start.
  return rec(type, size, {{44, chars}, {48, offString}, {52, options}, {72, offDx}});
}

// EMR_GDICOMMENT holding `words`.
Bytes comment(std::initializer_list<std::uint32_t> words) {
  // The data size goes at 8 and the data from 12, so the record is 12 bytes plus 4 per word.
  const auto bytes = static_cast<std::uint32_t>(words.size() * 4);
  Bytes b = rec(70, 12 + bytes, {{8, bytes}});
  std::size_t at = 12;
  for (const std::uint32_t w : words) {
    set32(b, at, w);
    at += 4;
  }
  return b;
}

constexpr std::uint32_t kPlus = 0x2B464D45;  // "EMF+"
constexpr std::uint32_t kPlusEof = 0x4002;   // an EMF+ record's type, flags 0

// A record of `type` with a region of `rects` rectangles from `dataAt` whose header counts
// `count` of them; with a stock brush at `brushAt` when not 0.
Bytes region(std::uint32_t type, std::uint32_t cbAt, std::uint32_t dataAt, std::uint32_t brushAt, std::uint32_t rects,
             std::uint32_t count) {
  // Region data is a 32-byte header plus 16 bytes per rectangle and ends the record; one rectangle
  // gives cb = 48. The header begins with 32, then 1, then count, which is set independently of
  // the rectangles actually allocated.
  const std::uint32_t cb = 32 + 16 * rects;
  Bytes r = rec(type, dataAt + cb, {{cbAt, cb}, {dataAt, 32}, {dataAt + 4, 1}, {dataAt + 8, count}});
  // A stock brush index, so fill and frame records pass without using a slot.
  if (brushAt != 0) set32(r, brushAt, kStock);
  return r;
}

// One record, to be played inside inEmf, and whether that file should pass.
struct RecordCase {
  std::string name;
  Bytes record;
  bool sound;
};

void PrintTo(const RecordCase& c, std::ostream* os) { *os << c.name; }

// Sets nHandles to 4, so the handle cases can probe slots 0 to 4, then wraps the record between
// header and end record.
Bytes inEmf(const Bytes& record) { return Emf().handles(kHandles).add(record).eof().done(); }

class MetafileRecordTest : public ::testing::TestWithParam<RecordCase> {};

TEST_P(MetafileRecordTest, KeepsToItsFields) { EXPECT_EQ(sound(inEmf(GetParam().record)), GetParam().sound); }

// A record type, its name, and the size the cases build it at.
struct Kind {
  const char* name;
  std::uint32_t type;
  std::uint32_t size;
};

// Objects created into a slot must name 1 to 3: slot 0 is the metafile's own, 4 equals nHandles,
// and a stock bit or far index is refused. Records that only use a handle also accept a stock
// object, written as kStock | 4.
std::vector<RecordCase> handleCases() {
  std::vector<RecordCase> cases;
  const Kind created[] = {{"create_pen", 38, 28},        {"create_brush", 39, 24},
                          {"create_palette", 49, 16},    {"create_font", 82, 104},
                          {"create_mono_brush", 93, 32}, {"create_dib_brush", 94, 32},
                          {"create_ext_pen", 95, 52},    {"create_colour_space", 99, 12},
                          {"create_colour_space_w", 122, 12}};
  for (const Kind& k : created) {
    const std::string n = k.name;
    cases.push_back({n + "_last_slot", rec(k.type, k.size, {{8, kHandles - 1}}), true});
    cases.push_back({n + "_at_nhandles", rec(k.type, k.size, {{8, kHandles}}), false});
    cases.push_back({n + "_index_0", rec(k.type, k.size, {{8, 0}}), false});
    cases.push_back({n + "_stock_bit", rec(k.type, k.size, {{8, kStock | 1}}), false});
    cases.push_back({n + "_index_far", rec(k.type, k.size, {{8, 0x100000}}), false});
  }
  const Kind used[] = {{"select_object", 37, 12},       {"select_palette", 48, 12},   {"set_palette_entries", 50, 20},
                       {"resize_palette", 51, 16},      {"set_colour_space", 100, 12}, {"delete_colour_space", 101, 12},
                       {"colour_correct_palette", 111, 24}};
  for (const Kind& k : used) {
    const std::string n = k.name;
    cases.push_back({n + "_last_slot", rec(k.type, k.size, {{8, kHandles - 1}}), true});
    cases.push_back({n + "_stock", rec(k.type, k.size, {{8, kStock | 4}}), true});
    cases.push_back({n + "_at_nhandles", rec(k.type, k.size, {{8, kHandles}}), false});
    cases.push_back({n + "_index_0", rec(k.type, k.size, {{8, 0}}), false});
  }
  // The player clears the slot it names without looking for the stock bit.
  cases.push_back({"delete_object_last_slot", rec(40, 12, {{8, kHandles - 1}}), true});
  cases.push_back({"delete_object_stock", rec(40, 12, {{8, kStock | 4}}), false});
  cases.push_back({"delete_object_at_nhandles", rec(40, 12, {{8, kHandles}}), false});
  cases.push_back({"delete_object_index_0", rec(40, 12, {{8, 0}}), false});
  // An 8-byte select record stops before its index field; a 20-byte brush record stops short of
  // its 24-byte form.
  cases.push_back({"select_object_without_index", rec(37, 8), false});
  cases.push_back({"create_brush_without_logbrush", rec(39, 20, {{8, 1}}), false});
  return cases;
}

// Count at 24, points from 28. Two 32-bit points of 8 bytes end at 44 and two 16-bit ones at 36,
// so a count of 3 runs past either record.
std::vector<RecordCase> pointCases() {
  std::vector<RecordCase> cases;
  // Two points in each; their 16-bit forms take 4 bytes a point.
  const Kind polys[] = {{"polybezier", 2, 44},     {"polygon", 3, 44},     {"polyline", 4, 44},
                        {"polybezierto", 5, 44},   {"polylineto", 6, 44},  {"polybezier16", 85, 36},
                        {"polygon16", 86, 36},     {"polyline16", 87, 36}, {"polybezierto16", 88, 36},
                        {"polylineto16", 89, 36}};
  for (const Kind& k : polys) {
    cases.push_back({k.name, rec(k.type, k.size, {{24, 2}}), true});
    cases.push_back({std::string(k.name) + "_count_one_too_many", rec(k.type, k.size, {{24, 3}}), false});
  }
  cases.push_back({"polyline_count_max", rec(4, 44, {{24, 0xFFFFFFFF}}), false});
  // 0x20000001 points of 8 bytes make 2^32 + 8 bytes, which wraps to 8 in 32-bit arithmetic and
  // would fit; 0x40000001 16-bit points wrap to 4 the same way.
  cases.push_back({"polyline_points_wrap_32_bits", rec(4, 44, {{24, 0x20000001}}), false});
  cases.push_back({"polyline16_points_wrap_32_bits", rec(87, 36, {{24, 0x40000001}}), false});
  // Two polygons of two points: the counts, then four points.
  const Kind polyPolys[] = {{"polypolyline", 7, 72},
                            {"polypolygon", 8, 72},
                            {"polypolyline16", 90, 56},
                            {"polypolygon16", 91, 56}};
  for (const Kind& k : polyPolys) {
    const std::string n = k.name;
    cases.push_back({n, rec(k.type, k.size, {{24, 2}, {28, 4}, {32, 2}, {36, 2}}), true});
    cases.push_back({n + "_total_one_too_many", rec(k.type, k.size, {{24, 2}, {28, 5}, {32, 2}, {36, 2}}), false});
    cases.push_back({n + "_counts_past_total", rec(k.type, k.size, {{24, 2}, {28, 4}, {32, 2}, {36, 3}}), false});
  }
  cases.push_back({"polypolyline_polys_one_too_many", rec(7, 72, {{24, 3}, {28, 4}, {32, 2}, {36, 2}}), false});
  cases.push_back({"polypolyline_polys_max", rec(7, 72, {{24, 0xFFFFFFFF}, {28, 4}}), false});
  cases.push_back({"polypolyline_total_max", rec(7, 72, {{24, 2}, {28, 0xFFFFFFFF}, {32, 2}, {36, 2}}), false});
  // 0xFFFFFFFF + 5 wraps in 32 bits to 4, the stated total; the case expects rejection all the
  // same.
  cases.push_back(
      {"polypolyline_counts_wrap_32_bits", rec(7, 72, {{24, 2}, {28, 4}, {32, 0xFFFFFFFF}, {36, 5}}), false});
  // Each point is followed, after all of them, by a type byte.
  cases.push_back({"polydraw", rec(56, 48, {{24, 2}}), true});
  cases.push_back({"polydraw_types_past_record", rec(56, 72, {{24, 5}}), false});
  cases.push_back({"polydraw16", rec(92, 40, {{24, 2}}), true});
  cases.push_back({"polydraw16_types_past_record", rec(92, 40, {{24, 3}}), false});
  // The extended pen's style count at 48 is followed by 4-byte entries from 52: one fits in 56
  // bytes, two do not, and 0x40000001 entries wrap to 4 bytes.
  cases.push_back({"ext_create_pen_style", rec(95, 56, {{8, 1}, {48, 1}}), true});
  cases.push_back({"ext_create_pen_styles_past_record", rec(95, 56, {{8, 1}, {48, 2}}), false});
  cases.push_back({"ext_create_pen_styles_wrap_32_bits", rec(95, 56, {{8, 1}, {48, 0x40000001}}), false});
  // The version sits in the low half of the word at 12 and the entry count in the high half;
  // 4-byte entries from 16 fill 24 bytes with two.
  cases.push_back({"create_palette_entries", rec(49, 24, {{8, 1}, {12, 0x300 | 2 << 16}}), true});
  cases.push_back({"create_palette_entries_past_record", rec(49, 24, {{8, 1}, {12, 0x300 | 3 << 16}}), false});
  // Entry count at 16, entries from 20: two end at 28.
  cases.push_back({"set_palette_entries", rec(50, 28, {{8, 1}, {16, 2}}), true});
  cases.push_back({"set_palette_entries_past_record", rec(50, 28, {{8, 1}, {16, 3}}), false});
  cases.push_back({"set_palette_entries_wrap_32_bits", rec(50, 28, {{8, 1}, {16, 0x40000001}}), false});
  return cases;
}

// Each record that carries a bitmap is tried sound, monochrome with and without a colour table,
// with bits one byte short, and with bits or header moved past its end. pairAt is where its
// offset-and-size pair begins and usageAt its colour-usage field. extra sets a handle index of 1
// for brushes and pens and a scan count of 2 for set_dibits.
std::vector<RecordCase> bitmapCases() {
  std::vector<RecordCase> cases;
  struct Holder {
    const char* name;
    std::uint32_t type;
    std::uint32_t fixed;
    std::uint32_t pairAt;
    std::uint32_t usageAt;
    Field32 extra;  // a field the record needs to be sound otherwise
  };
  const Holder holders[] = {
      {"bitblt", 76, 100, 84, 80, {8, 0}},
      {"stretchblt", 77, 108, 84, 80, {8, 0}},
      {"maskblt_source", 78, 128, 84, 80, {8, 0}},
      {"maskblt_mask", 78, 128, 112, 108, {8, 0}},
      {"plgblt_source", 79, 140, 96, 92, {8, 0}},
      {"plgblt_mask", 79, 140, 124, 120, {8, 0}},
      {"set_dibits", 80, 76, 48, 64, {72, 2}},
      {"stretch_dibits", 81, 80, 48, 64, {8, 0}},
      {"create_mono_brush", 93, 32, 16, 12, {8, 1}},
      {"create_dib_brush", 94, 32, 16, 12, {8, 1}},
      {"ext_create_pen", 95, 52, 12, 40, {8, 1}},
      {"alphablend", 114, 108, 84, 80, {8, 0}},
      {"transparentblt", 116, 108, 84, 80, {8, 0}},
  };
  // The two rows need 16 bytes, but only 15 are given.
  Dib short1;
  short1.bitsBytes = 15;
  Dib mono;  // two rows of 4 bytes, with no colour table
  mono.bitCount = 1;
  mono.bitsBytes = 8;
  constexpr std::uint32_t kPalIndices = 2;  // no colour table
  for (const Holder& h : holders) {
    const std::string n = h.name;
    cases.push_back({n, withDib(h.type, h.fixed, h.pairAt, Dib{}, {h.extra}), true});
    cases.push_back(
        {n + "_mono_by_usage", withDib(h.type, h.fixed, h.pairAt, mono, {h.extra, {h.usageAt, kPalIndices}}), true});
    // The two colours are read from what follows the header: still inside the record.
    cases.push_back({n + "_mono_without_colour_table", withDib(h.type, h.fixed, h.pairAt, mono, {h.extra}), true});
    cases.push_back({n + "_bits_one_byte_short", withDib(h.type, h.fixed, h.pairAt, short1, {h.extra}), false});
    // Moving the bits to fixed + 44 makes 16 bytes end at fixed + 60, past the record's fixed +
    // 56; moving the header to fixed + 20 does the same to the 40-byte header.
    cases.push_back({n + "_bits_past_record",
                     withDib(h.type, h.fixed, h.pairAt, Dib{}, {h.extra, {h.pairAt + 8, h.fixed + 44}}), false});
    cases.push_back(
        {n + "_header_past_record", withDib(h.type, h.fixed, h.pairAt, Dib{}, {h.extra, {h.pairAt, h.fixed + 20}}),
         false});
  }
  // An all-zero pair means no bitmap and passes. An empty header and bits at the record's end,
  // 100, pass too, while an empty header far outside does not. Bits at 0xFFFFFFF8 plus 16 bytes
  // wrap to 8, and 96 bytes cannot hold the 100-byte fixed part.
  cases.push_back({"bitblt_without_source", rec(76, 100), true});
  cases.push_back({"bitblt_empty_parts_at_the_end", rec(76, 100, {{84, 100}, {92, 100}}), true});
  cases.push_back({"bitblt_empty_header_far_away", rec(76, 100, {{84, 0x7FFFFF00}}), false});
  cases.push_back({"bitblt_bits_offset_wraps_32_bits", rec(76, 100, {{92, 0xFFFFFFF8}, {96, 16}}), false});
  cases.push_back({"bitblt_record_too_short", rec(76, 96), false});
  // The image itself, by way of EMR_STRETCHDIBITS.
  const auto dib = [](Dib d, std::initializer_list<Field32> fields = {}) { return withDib(81, 80, 48, d, fields); };
  const auto image = [](std::int32_t width, std::int32_t height, std::uint32_t bitCount, std::uint32_t bits) {
    Dib d;
    d.width = width;
    d.height = height;
    d.bitCount = bitCount;
    d.bitsBytes = bits;
    return d;
  };
  const auto table = [](std::uint32_t bitCount, std::uint32_t used, std::uint32_t tableBytes, std::uint32_t bits,
                        std::uint32_t compression = 0) {
    Dib d;
    d.bitCount = bitCount;
    d.used = used;
    d.tableBytes = tableBytes;
    d.bitsBytes = bits;
    d.compression = compression;
    return d;
  };
  // A negative height means the same two rows stored top-down and needs the same 16 bytes.
  cases.push_back({"top_down", dib(image(2, -2, 24, 16)), true});
  cases.push_back({"top_down_bits_one_byte_short", dib(image(2, -2, 24, 15)), false});
  // A 1-bit row of 2 pixels pads to 4 bytes, so 8 bytes hold both rows. Three colours run 4 bytes
  // past the 48-byte part into the bits but stay within the 136-byte record and pass; five reach
  // 140 and fail. A 4-bit image with no count takes 16 colours, 64 bytes, which the record cannot
  // hold, while a count of 2 fits. 0x40000002 colours of 4 bytes wrap to 8.
  cases.push_back({"one_bit_rows_padded_to_4_bytes", dib(table(1, 0, 8, 8)), true});
  cases.push_back({"colour_table_past_its_part", dib(table(1, 3, 8, 8)), true});
  cases.push_back({"colour_table_past_the_record", dib(table(1, 5, 8, 8)), false});
  cases.push_back({"default_colour_table_past_the_record", dib(table(4, 0, 8, 8)), false});
  cases.push_back({"colours_used", dib(table(4, 2, 8, 8)), true});
  cases.push_back({"colour_table_wraps_32_bits", dib(table(8, 0x40000002, 8, 8)), false});
  // Sixteen entries: 32 bytes of palette indices fit where 64 bytes of colours do not.
  cases.push_back({"palette_indices_2_bytes_each", dib(table(4, 0, 32, 8), {{64, 1}}), true});
  cases.push_back({"rgb_colours_4_bytes_each", dib(table(4, 0, 32, 8)), false});
  // With compression 3, a 16-bit image needs three 4-byte masks after the header.
  cases.push_back({"bitfields_masks", dib(table(16, 0, 12, 8, 3)), true});
  cases.push_back({"bitfields_without_masks", dib(table(16, 0, 0, 8, 3)), false});
  // Width and height must not be 0, width not negative, and a bit count such as 12 is refused.
  // 0x08000000 pixels of 32 bits make exactly 2^32 bits a row, which is 0 in 32 bits. INT32_MIN
  // has no positive counterpart to turn a top-down height into.
  cases.push_back({"width_0", dib(image(0, 2, 24, 16)), false});
  cases.push_back({"width_negative", dib(image(-2, 2, 24, 16)), false});
  cases.push_back({"height_0", dib(image(2, 0, 24, 16)), false});
  cases.push_back({"bit_count_12", dib(image(2, 2, 12, 16)), false});
  cases.push_back({"row_bytes_wrap_32_bits", dib(image(0x08000000, 1, 32, 16)), false});
  cases.push_back({"huge_image", dib(image(0x7FFFFFFF, 0x7FFFFFFF, 32, 16)), false});
  cases.push_back({"height_min", dib(image(2, INT32_MIN, 24, 16)), false});
  // With compression 1, 4 bytes of bits for a 2 x 2 8-bit image pass, and the 1024-byte table
  // holds 256 colours of 4 bytes.
  cases.push_back({"rle_bits_left_to_the_decoder", dib(table(8, 0, 1024, 4, 1)), true});
  // The part at 52 is set to 8 bytes while the header at 80 says 12. An RLE header claiming 1088
  // bytes exceeds its 1064-byte part, and a 2-byte part cannot even hold the header's size word.
  cases.push_back({"core_header_past_its_part", dib(Dib{}, {{52, 8}, {80, 12}}), false});
  cases.push_back({"rle_header_past_its_part", dib(table(8, 0, 1024, 4, 1), {{80, 1088}}), false});
  cases.push_back({"header_part_of_2_bytes", dib(Dib{}, {{52, 2}}), false});
  // Only cScans rows are read.
  cases.push_back({"set_dibits_one_scan", withDib(80, 76, 48, image(2, 2, 24, 8), {{72, 1}}), true});
  cases.push_back({"set_dibits_scans_past_bits", withDib(80, 76, 48, image(2, 2, 24, 8), {{72, 2}}), false});
  return cases;
}

// exttextoutw_pdy needs 80 + 2 x 8 = 96 bytes. With no characters the offsets are never followed,
// and 0x80000002 two-byte characters wrap to 4 bytes. Six one-byte characters at 84 end at 90,
// within 92, but six two-byte ones end at 96.
std::vector<RecordCase> textCases() {
  // kPdy gives each character a vertical spacing too, doubling the spacing array; kNoRect drops
  // the small text record's rectangle and kSmallChars makes its characters one byte each.
  constexpr std::uint32_t kPdy = 0x2000;
  constexpr std::uint32_t kNoRect = 0x100;
  constexpr std::uint32_t kSmallChars = 0x200;
  // polytextoutw keeps its string count at 36 and EMRTEXTs of 40 bytes from 40, so 0x06666667 of
  // them come to 2^32 + 24 bytes. The A form with spacing offset 0 still counts 4 bytes per
  // character from the start: 16 characters need 64 bytes, 32 need 128 of 120. Small text under
  // kNoRect starts at 36, so four 1-byte or two 2-byte characters end at 40. Otherwise a 16-byte
  // rectangle pushes four characters to 52 through 56.
  return {
      // Two characters at 76 and their spacing at 80 fill 88 bytes.
      {"exttextoutw", text(84, 88, 2, 76, 80), true},
      {"exttextoutw_string_past_record", text(84, 88, 2, 86, 80), false},
      {"exttextoutw_dx_past_record", text(84, 88, 2, 76, 84), false},
      {"exttextoutw_without_dx", text(84, 80, 2, 76, 0), true},
      {"exttextoutw_pdy", text(84, 96, 2, 76, 80, kPdy), true},
      {"exttextoutw_pdy_dx_past_record", text(84, 88, 2, 76, 80, kPdy), false},
      {"exttextoutw_no_chars", text(84, 76, 0, 0xFFFFFFF0, 0xFFFFFFF0), true},
      {"exttextoutw_chars_wrap_32_bits", text(84, 88, 0x80000002, 76, 0), false},
      {"exttextoutw_chars_max", text(84, 88, 0xFFFFFFFF, 76, 80), false},
      {"exttextoutw_string_far_away", text(84, 88, 2, 0x7FFFFFF0, 80), false},
      {"exttextouta_one_byte_chars", text(83, 92, 6, 84, 0), true},
      {"exttextoutw_two_byte_chars", text(84, 92, 6, 84, 0), false},
      {"exttextoutw_record_too_short", rec(84, 72), false},
      // One EMRTEXT at 40: two characters at 80, their spacing at 84.
      {"polytextoutw", rec(97, 92, {{36, 1}, {48, 2}, {52, 80}, {76, 84}}), true},
      {"polytextoutw_strings_past_record", rec(97, 92, {{36, 2}, {48, 2}, {52, 80}, {76, 84}}), false},
      {"polytextoutw_string_past_record", rec(97, 92, {{36, 1}, {48, 2}, {52, 90}, {76, 84}}), false},
      {"polytextoutw_dx_past_record", rec(97, 92, {{36, 1}, {48, 2}, {52, 80}, {76, 88}}), false},
      {"polytextoutw_strings_wrap_32_bits", rec(97, 92, {{36, 0x06666667}, {48, 2}, {52, 80}, {76, 84}}), false},
      {"polytextouta_dx_from_offset_0", rec(96, 120, {{36, 1}, {48, 16}, {52, 80}}), true},
      {"polytextouta_dx_from_offset_0_past_record", rec(96, 120, {{36, 1}, {48, 32}, {52, 80}}), false},
      {"smalltextout_8_bit", rec(108, 40, {{16, 4}, {20, kNoRect | kSmallChars}}), true},
      {"smalltextout_8_bit_past_record", rec(108, 40, {{16, 5}, {20, kNoRect | kSmallChars}}), false},
      {"smalltextout_16_bit", rec(108, 40, {{16, 2}, {20, kNoRect}}), true},
      {"smalltextout_16_bit_past_record", rec(108, 40, {{16, 3}, {20, kNoRect}}), false},
      {"smalltextout_with_rect", rec(108, 56, {{16, 4}, {20, kSmallChars}}), true},
      {"smalltextout_rect_pushes_text_past_record", rec(108, 40, {{16, 4}, {20, kSmallChars}}), false},
  };
}

// Inside the comment's data, the signature word is followed by EMF+ records of type and flags,
// size, data size and data; kPlusEof with size 12 and data size 0 is a complete one. Each size
// must be a nonzero multiple of 4 within the comment, and the data must fit its record. The
// records must fill the data exactly, though a signature with no records passes.
std::vector<RecordCase> commentCases() {
  // comment_past_record claims 8 data bytes from 12 in a 16-byte record; in the last case
  // 0xFFFFFFF8 + 12 wraps to 4.
  return {
      {"emf_plus", comment({kPlus, kPlusEof, 12, 0}), true},
      {"emf_plus_two_records", comment({kPlus, kPlusEof, 16, 4, 0, kPlusEof, 12, 0}), true},
      {"emf_plus_only_signature", comment({kPlus}), true},
      {"emf_plus_record_size_0", comment({kPlus, kPlusEof, 0, 0}), false},
      {"emf_plus_record_past_comment", comment({kPlus, kPlusEof, 16, 0}), false},
      {"emf_plus_record_size_not_multiple_of_4", comment({kPlus, kPlusEof, 14, 0, 0}), false},
      {"emf_plus_record_size_huge", comment({kPlus, kPlusEof, 0xFFFFFFF4, 0}), false},
      {"emf_plus_data_past_record", comment({kPlus, kPlusEof, 12, 4}), false},
      {"emf_plus_bytes_after_last_record", comment({kPlus, kPlusEof, 12, 0, 0}), false},
      {"other_comment", comment({0x43494447, 0xFFFFFFFF}), true},  // not EMF+: not walked
      {"comment_past_record", rec(70, 16, {{8, 8}}), false},
      {"comment_size_wraps_32_bits", rec(70, 16, {{8, 0xFFFFFFF8}}), false},
  };
}

// cbAt holds the region's byte count, dataAt where it begins, and brushAt the brush index, or 0
// when the record has none. One rectangle gives 48 bytes; a count of 2 asks for 64; 0x10000001
// rectangles of 16 bytes wrap to 16. A byte count of 52 runs past the record, and 16 is smaller
// than the region's own 32-byte header.
std::vector<RecordCase> regionCases() {
  struct Holder {
    const char* name;
    std::uint32_t type;
    std::uint32_t cbAt;
    std::uint32_t dataAt;
    std::uint32_t brushAt;
  };
  const Holder holders[] = {{"fill_region", 71, 24, 32, 28},
                            {"frame_region", 72, 24, 40, 28},
                            {"invert_region", 73, 24, 28, 0},
                            {"paint_region", 74, 24, 28, 0},
                            {"clip_region", 75, 8, 16, 0}};
  std::vector<RecordCase> cases;
  for (const Holder& h : holders) {
    const std::string n = h.name;
    const Bytes one = region(h.type, h.cbAt, h.dataAt, h.brushAt, 1, 1);
    cases.push_back({n, one, true});
    cases.push_back({n + "_count_past_data", region(h.type, h.cbAt, h.dataAt, h.brushAt, 1, 2), false});
    cases.push_back({n + "_count_wraps_32_bits", region(h.type, h.cbAt, h.dataAt, h.brushAt, 1, 0x10000001), false});
    cases.push_back({n + "_data_past_record", with(one, {{h.cbAt, 52}}), false});
    cases.push_back({n + "_data_smaller_than_header", with(one, {{h.cbAt, 16}}), false});
    // Only fill and frame carry a brush, checked like any used handle: slot 3 passes, slot 4
    // equals nHandles.
    if (h.brushAt != 0) {
      cases.push_back({n + "_brush_in_last_slot", with(one, {{h.brushAt, kHandles - 1}}), true});
      cases.push_back({n + "_brush_at_nhandles", with(one, {{h.brushAt, kHandles}}), false});
    }
  }
  cases.push_back({"clip_region_none", rec(75, 16, {{12, 5}}), true});  // RGN_COPY of none resets the clip
  // Unlike the clip, painting with no region data is refused.
  cases.push_back({"paint_region_none", rec(74, 28), false});
  return cases;
}

// Vertex count at 24, shape count at 28, mode at 32, vertices from 36 to 68, then the two indices
// at 68 and 72. A second rectangle or a triangle, mode 2 with three indices, overruns 76; index 2
// names no vertex; 0x10000002 vertices wrap to 32 bytes. An unknown type passes whatever it holds.
std::vector<RecordCase> otherRecordCases() {
  // Two vertices of 16 bytes from 36, one rectangle of two indices.
  return {
      {"gradient_rectangle", rec(118, 76, {{24, 2}, {28, 1}, {72, 1}}), true},
      {"gradient_shapes_past_record", rec(118, 76, {{24, 2}, {28, 2}, {72, 1}}), false},
      {"gradient_triangle_past_record", rec(118, 76, {{24, 2}, {28, 1}, {32, 2}, {72, 1}}), false},
      {"gradient_index_past_vertices", rec(118, 76, {{24, 2}, {28, 1}, {72, 2}}), false},
      {"gradient_vertices_wrap_32_bits", rec(118, 76, {{24, 0x10000002}, {28, 1}, {72, 1}}), false},
      {"unknown_type", rec(200, 16, {{8, 0xFFFFFFFF}, {12, 0xFFFFFFFF}}), true},
  };
}

std::string recordName(const ::testing::TestParamInfo<RecordCase>& p) { return p.param.name; }

// The same test runs over each list under its own prefix; names must be unique within a list.
INSTANTIATE_TEST_SUITE_P(Handles, MetafileRecordTest, ::testing::ValuesIn(handleCases()), recordName);
INSTANTIATE_TEST_SUITE_P(Points, MetafileRecordTest, ::testing::ValuesIn(pointCases()), recordName);
INSTANTIATE_TEST_SUITE_P(Bitmaps, MetafileRecordTest, ::testing::ValuesIn(bitmapCases()), recordName);
INSTANTIATE_TEST_SUITE_P(Text, MetafileRecordTest, ::testing::ValuesIn(textCases()), recordName);
INSTANTIATE_TEST_SUITE_P(Comments, MetafileRecordTest, ::testing::ValuesIn(commentCases()), recordName);
INSTANTIATE_TEST_SUITE_P(Regions, MetafileRecordTest, ::testing::ValuesIn(regionCases()), recordName);
INSTANTIATE_TEST_SUITE_P(Other, MetafileRecordTest, ::testing::ValuesIn(otherRecordCases()), recordName);

// Every sound record above in one file, for the damage test below.
Bytes everySoundRecord() {
  // Each case list is rebuilt here and only its sound records go in, all sharing one header with
  // four handle slots; the damage test first asserts that the combined file is sound.
  Emf emf;
  emf.handles(kHandles);
  for (const auto& cases :
       {handleCases(), pointCases(), bitmapCases(), textCases(), commentCases(), regionCases(), otherRecordCases()}) {
    for (const RecordCase& c : cases) {
      if (c.sound) emf.add(c.record);
    }
  }
  return emf.eof().done();
}

std::vector<FileCase> wmfCases() {
  const Bytes placeable = Wmf(true).setMapMode().end().done();
  const Bytes plain = Wmf(false).setMapMode().end().done();
  // plain is 32 bytes and placeable 54; byte 2 of plain is the low byte of the header-size word,
  // changed from 9 to 8.
  Bytes noHeaderWords = plain;
  noHeaderWords[2] = 8;
  // mtsize_beyond_file asks for 17 words of a 16-word file, and mtsize_below_header gives 8 words,
  // less than the 9-word header. record_past_mtsize claims 40 words. placeable_without_header
  // keeps the 22-byte placeable header and 8 bytes of the METAHEADER, and truncated_end_record
  // drops the end record's last word.
  return {
      {"sound_placeable", placeable, true},
      {"sound_plain", plain, true},
      {"sound_end_only", Wmf(false).end().done(), true},
      {"sound_with_trailing_bytes", plus(plain, Bytes(6, 0xEE)), true},
      {"record_size_0", Wmf(true).record(0, 0x0103, 2).end().done(), false},
      {"record_size_1", Wmf(true).record(1, 0x0103, 2).end().done(), false},
      // Two words, so the function field (3) and the next word (0) make an end record.
      {"record_size_2", Wmf(true).raw({2, 0, 0, 0, 3, 0, 0, 0, 0, 0}).done(), false},
      {"end_record_size_0", Wmf(false).record(0, 0x0000, 0).done(), false},
      {"record_past_mtsize", Wmf(false).record(40, 0x0103, 2).end().done(), false},
      {"record_size_huge", Wmf(false).record(0xFFFFFFFF, 0x0103, 2).end().done(), false},
      {"mtsize_beyond_file", withField(plain, 6, static_cast<std::uint32_t>(plain.size() / 2 + 1)), false},
      {"mtsize_below_header", withField(Wmf(false).setMapMode().done(), 6, 8), false},
      {"mtsize_huge", withField(placeable, 22 + 6, 0xFFFFFFFF), false},
      {"missing_end_record", Wmf(true).setMapMode().done(), false},
      {"record_after_end", Wmf(false).end().setMapMode().done(), false},
      {"header_words_not_9", noHeaderWords, false},
      {"placeable_without_header", truncated(placeable, 30), false},
      {"placeable_key_only", truncated(placeable, 4), false},
      {"truncated_end_record", truncated(plain, plain.size() - 2), false},
  };
}

// The three bytes begin like a WMF header but stop before it is whole.
std::vector<FileCase> otherCases() {
  return {
      {"jpeg", {0xFF, 0xD8, 0xFF, 0xE0, 0, 16, 'J', 'F', 'I', 'F', 0}, false},
      {"empty", {}, false},
      {"three_bytes", {1, 0, 9}, false},
  };
}

std::string caseName(const ::testing::TestParamInfo<FileCase>& p) { return p.param.name; }

INSTANTIATE_TEST_SUITE_P(Emf, MetafileSoundTest, ::testing::ValuesIn(emfCases()), caseName);
INSTANTIATE_TEST_SUITE_P(Wmf, MetafileSoundTest, ::testing::ValuesIn(wmfCases()), caseName);
INSTANTIATE_TEST_SUITE_P(Other, MetafileSoundTest, ::testing::ValuesIn(otherCases()), caseName);

// A file's first bytes and the kind metafileKindOf should report for them.
struct KindCase {
  const char* name;
  Bytes head;
  MetafileKind kind;
};

void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }

class MetafileKindTest : public ::testing::TestWithParam<KindCase> {};

TEST_P(MetafileKindTest, TellsTheKindFromTheHead) {
  const Bytes& head = GetParam().head;
  // The same exact-size copy as sound(), so a read past the head is caught.
  std::unique_ptr<std::uint8_t[]> copy(new std::uint8_t[head.empty() ? 1 : head.size()]);
  std::copy(head.begin(), head.end(), copy.get());
  EXPECT_EQ(metafileKindOf(copy.get(), head.size()), GetParam().kind);
}

std::vector<KindCase> kindCases() {
  // A sound EMF cut to kMetafileHeadBytes; one byte less must yield kNone. So must a changed byte
  // 41 inside the signature word, or a head whose only nonzero byte sets record type 1.
  const Bytes emf = truncated(soundEmf(), kMetafileHeadBytes);
  Bytes emfNoSignature = emf;
  emfNoSignature[41] = 'X';
  Bytes typeOneOnly(kMetafileHeadBytes, 0);
  typeOneOnly[0] = 1;
  // A WMF is recognised from the placeable key alone, or from type 1 or 2 followed by a 9-word
  // header size; type 3, a size of 8 and three bytes are refused.
  return {
      {"jpeg", {0xFF, 0xD8, 0xFF, 0xE0, 0, 16, 'J', 'F', 'I', 'F', 0}, MetafileKind::kNone},
      {"bmp", {'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0}, MetafileKind::kNone},
      {"png", {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}, MetafileKind::kNone},
      {"icon", {0, 0, 1, 0, 1, 0}, MetafileKind::kNone},
      {"emf", emf, MetafileKind::kEnhanced},
      {"emf_without_signature", emfNoSignature, MetafileKind::kNone},
      {"record_type_1_only", typeOneOnly, MetafileKind::kNone},
      {"emf_cut_before_signature", truncated(emf, kMetafileHeadBytes - 1), MetafileKind::kNone},
      {"wmf_placeable", {0xD7, 0xCD, 0xC6, 0x9A}, MetafileKind::kWindows},
      {"wmf_in_memory", {1, 0, 9, 0, 0, 3}, MetafileKind::kWindows},
      {"wmf_on_disk", {2, 0, 9, 0}, MetafileKind::kWindows},
      {"wmf_type_3", {3, 0, 9, 0}, MetafileKind::kNone},
      {"wmf_header_words_8", {1, 0, 8, 0}, MetafileKind::kNone},
      {"three_bytes", {0xD7, 0xCD, 0xC6}, MetafileKind::kNone},
      {"empty", {}, MetafileKind::kNone},
  };
}

INSTANTIATE_TEST_SUITE_P(Metafile, MetafileKindTest, ::testing::ValuesIn(kindCases()),
                         [](const ::testing::TestParamInfo<KindCase>& p) { return std::string(p.param.name); });

TEST(MetafileCheckTest, NullDataIsNoMetafile) {
  // A null pointer with a nonzero size must be refused by both functions without being read.
  EXPECT_EQ(metafileKindOf(nullptr, 64), MetafileKind::kNone);
  EXPECT_FALSE(isSoundMetafile(nullptr, 64));
}

TEST(MetafileCheckTest, NoPrefixOfASoundFileIsSound) {
  for (const Bytes& full : {Emf().setMapMode().eof().done(), Wmf(true).setMapMode().end().done()}) {
    // Every strict prefix, from 0 bytes to one short of the whole, is checked in its own
    // exact-size block, so each must be refused without reading past its end.
    for (std::size_t size = 0; size < full.size(); ++size) EXPECT_FALSE(sound(truncated(full, size))) << size;
  }
}

// Each byte of each file is set in turn to 0, 1, 0x7F, 0x80 and 0xFF: 600 runs for the 120-byte
// EMF alone. Whether a damaged file passes does not matter; only a read outside the block fails.
TEST(MetafileCheckTest, AnySingleByteDamageStaysInBounds) {
  for (const Bytes& good :
       {Emf().setMapMode().eof().done(), Wmf(true).setMapMode().end().done(), everySoundRecord()}) {
    ASSERT_TRUE(sound(good));
    for (std::size_t at = 0; at < good.size(); ++at) {
      for (const int value : {0x00, 0x01, 0x7F, 0x80, 0xFF}) {
        Bytes damaged = good;
        damaged[at] = static_cast<std::uint8_t>(value);
        sound(damaged);  // AddressSanitizer reports any read outside the file
      }
    }
  }
}

}  // namespace
}  // namespace vistelo
