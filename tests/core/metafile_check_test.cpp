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

void put16(Bytes& b, std::uint32_t v) {
  b.push_back(static_cast<std::uint8_t>(v));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}

void put32(Bytes& b, std::uint32_t v) {
  put16(b, v & 0xFFFF);
  put16(b, v >> 16);
}

void set32(Bytes& b, std::size_t at, std::uint32_t v) {
  for (std::size_t i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// An EMF: an 88-byte EMR_HEADER, the given records, then a 20-byte EMR_EOF. nBytes and
// nRecords count what was built; tests change them afterwards.
struct Emf {
  Bytes bytes;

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
  Emf& record(std::uint32_t type, std::uint32_t size, std::size_t payload) {
    put32(bytes, type);
    put32(bytes, size);
    bytes.resize(bytes.size() + payload, 0);
    ++records;
    return *this;
  }
  Emf& setMapMode() { return record(17, 12, 4); }
  // Words as they are, counted as `count` records.
  Emf& raw(std::initializer_list<std::uint32_t> words, std::uint32_t count) {
    for (const std::uint32_t w : words) put32(bytes, w);
    records += count;
    return *this;
  }
  Emf& eof() {
    record(14, 20, 0);
    for (const std::uint32_t v : {0u, 16u, 20u}) put32(bytes, v);  // no palette, nSizeLast
    return *this;
  }
  Bytes done() {
    set32(bytes, 48, static_cast<std::uint32_t>(bytes.size()));
    set32(bytes, 52, records);
    return bytes;
  }

  std::uint32_t records = 1;
};

Bytes soundEmf() { return Emf().eof().done(); }

Bytes withField(Bytes b, std::size_t at, std::uint32_t v) {
  set32(b, at, v);
  return b;
}

// A WMF: METAHEADER, one SETMAPMODE record (4 words), then the end record (3 words),
// after a placeable header when asked. mtSize counts the records built.
struct Wmf {
  Bytes bytes;
  std::size_t base = 0;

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
  Wmf& record(std::uint32_t words, std::uint16_t function, std::size_t payload) {
    put32(bytes, words);
    put16(bytes, function);
    bytes.resize(bytes.size() + payload, 0);
    return *this;
  }
  Wmf& setMapMode() { return record(4, 0x0103, 2); }
  Wmf& raw(const Bytes& b) {
    bytes.insert(bytes.end(), b.begin(), b.end());
    return *this;
  }
  Wmf& end() { return record(3, 0x0000, 0); }
  Bytes done() {
    set32(bytes, base + 6, static_cast<std::uint32_t>((bytes.size() - base) / 2));
    return bytes;
  }
};

Bytes plus(Bytes b, const Bytes& tail) {
  b.insert(b.end(), tail.begin(), tail.end());
  return b;
}

// Checks from an allocation of exactly the file's size so that AddressSanitizer
// catches any read past the end.
bool sound(const Bytes& bytes) {
  std::unique_ptr<std::uint8_t[]> copy(new std::uint8_t[bytes.empty() ? 1 : bytes.size()]);
  std::copy(bytes.begin(), bytes.end(), copy.get());
  return isSoundMetafile(copy.get(), bytes.size());
}

struct FileCase {
  const char* name;
  Bytes bytes;
  bool sound;
};

void PrintTo(const FileCase& c, std::ostream* os) { *os << c.name; }

class MetafileSoundTest : public ::testing::TestWithParam<FileCase> {};

TEST_P(MetafileSoundTest, WalksTheRecords) { EXPECT_EQ(sound(GetParam().bytes), GetParam().sound); }

Bytes truncated(Bytes b, std::size_t size) {
  b.resize(size);
  return b;
}

std::vector<FileCase> emfCases() {
  const Bytes good = soundEmf();
  const std::size_t eofAt = 88;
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

std::vector<FileCase> wmfCases() {
  const Bytes placeable = Wmf(true).setMapMode().end().done();
  const Bytes plain = Wmf(false).setMapMode().end().done();
  Bytes noHeaderWords = plain;
  noHeaderWords[2] = 8;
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

struct KindCase {
  const char* name;
  Bytes head;
  MetafileKind kind;
};

void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }

class MetafileKindTest : public ::testing::TestWithParam<KindCase> {};

TEST_P(MetafileKindTest, TellsTheKindFromTheHead) {
  const Bytes& head = GetParam().head;
  std::unique_ptr<std::uint8_t[]> copy(new std::uint8_t[head.empty() ? 1 : head.size()]);
  std::copy(head.begin(), head.end(), copy.get());
  EXPECT_EQ(metafileKindOf(copy.get(), head.size()), GetParam().kind);
}

std::vector<KindCase> kindCases() {
  const Bytes emf = truncated(soundEmf(), kMetafileHeadBytes);
  Bytes emfNoSignature = emf;
  emfNoSignature[41] = 'X';
  Bytes typeOneOnly(kMetafileHeadBytes, 0);
  typeOneOnly[0] = 1;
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
  EXPECT_EQ(metafileKindOf(nullptr, 64), MetafileKind::kNone);
  EXPECT_FALSE(isSoundMetafile(nullptr, 64));
}

TEST(MetafileCheckTest, NoPrefixOfASoundFileIsSound) {
  for (const Bytes& full : {Emf().setMapMode().eof().done(), Wmf(true).setMapMode().end().done()}) {
    for (std::size_t size = 0; size < full.size(); ++size) EXPECT_FALSE(sound(truncated(full, size))) << size;
  }
}

TEST(MetafileCheckTest, AnySingleByteDamageStaysInBounds) {
  for (const Bytes& good : {Emf().setMapMode().eof().done(), Wmf(true).setMapMode().end().done()}) {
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
