// The extensions the system's decoders add to the seven Formats switches: how declared
// lists are read, and which switch decides an extension.
#include "exhibit/system_formats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "exhibit/folder_walk.h"
#include "tests/core/memory_tree.h"

namespace vistelo {
namespace {

// Copies each wide character into a char by plain conversion. That is enough to label a failing
// case in the test output.
std::string narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

// As Wine's imaging component lists its decoders.
std::vector<CodecListing> wineCodecs() {
  // The lists mix comma and semicolon separators. Several decoders also declare extensions beyond
  // the ones the described switches cover, such as .dib, .rle, .jfif, .jxr, .tga and .dds.
  return {{L"GIF Decoder", L".gif"},
          {L"PNG Decoder", L".png"},
          {L"BMP Decoder", L".bmp,.dib,.rle"},
          {L"DDS Decoder", L".dds"},
          {L"JPEG Decoder", L".jpg;.jpeg;.jfif"},
          {L"JPEG-XR Decoder", L".jxr,.hdp,.wdp"},
          {L"TGA Decoder", L".tga,.tpic"},
          {L"TIFF Decoder", L".tif;.tiff"},
          {L"ICO Decoder", L".ico"}};
}

// Every switch keeps its default. Only the shared, immutable system list built from the given
// codecs is attached.
FormatSwitches withSystem(std::vector<CodecListing> codecs) {
  FormatSwitches formats;
  formats.systemList = std::make_shared<const SystemExtensions>(codecs);
  return formats;
}

TEST(SplitExtensionListTest, PlainExtensionsFoldedInOrder) {
  struct Case {
    const wchar_t* declared;
    std::vector<std::wstring> expected;
  };
  // Separators are comma or semicolon, surrounding blanks are trimmed, and case is folded,
  // including É to é. Repeats within one list are kept, as the two .webp entries show. A dot with
  // fifteen letters passes while one with seventeen is dropped, so the length limit lies between
  // them.
  const Case cases[] = {
      {L".tga,.tpic", {L".tga", L".tpic"}},
      {L".JPG;.Jpeg", {L".jpg", L".jpeg"}},
      {L" .webp , .WebP ", {L".webp", L".webp"}},
      {L"", {}},
      {L",;,", {}},
      // No dot, a bare dot, two dots, wildcards, path characters, blanks inside, a
      // shortcut, and one longer than any extension.
      {L"heic,.,.tar.gz,.*,.j?g,.a\\b,.a/b,.c:d,.x y,.lnk,.LNK,.abcdefghijklmnopq", {}},
      {L".abcdefghijklmno", {L".abcdefghijklmno"}},
      {L".\u00C9PS", {L".\u00E9ps"}},
  };
  // The declared text is streamed after each failure so the message shows which case broke.
  for (const Case& c : cases) EXPECT_EQ(splitExtensionList(c.declared), c.expected) << narrow(c.declared);
}

TEST(SystemExtensionsTest, EachOnceSortedWhateverTheCase) {
  // The same extension spelled in different cases by two codecs must appear once. A codec with an
  // empty list adds nothing.
  const SystemExtensions list({{L"A", L".TGA,.dds"}, {L"B", L".tga;.Dds;.webp"}, {L"C", L""}});
  EXPECT_EQ(list.extensions(), (std::vector<std::wstring>{L".dds", L".tga", L".webp"}));
  // Lookups fold case but need the whole extension with its dot. A prefix, a longer name, a bare
  // dot or an empty string never match.
  for (const wchar_t* asked : {L".tga", L".TGA", L".Tga", L".WEBP"}) EXPECT_TRUE(list.contains(asked)) << narrow(asked);
  for (const wchar_t* asked : {L"tga", L".tg", L".tgax", L"", L"."}) EXPECT_FALSE(list.contains(asked)) << narrow(asked);
  EXPECT_FALSE(SystemExtensions().contains(L".tga"));
}

TEST(SystemExtensionsTest, SeveralHundredExtensions) {
  std::vector<CodecListing> codecs;
  std::vector<std::wstring> declared;
  // The test builds 60 codecs of ten extensions each. From codec 1 on, the first one reuses the
  // previous codec's last number. Codec 1 therefore lists .x9 and then .x11 to .x19, so .x10 never
  // appears and 10 + 59 × 9 = 541 distinct extensions are expected.
  for (int codec = 0; codec < 60; ++codec) {
    CodecListing listing{L"codec " + std::to_wstring(codec), L""};
    for (int k = 0; k < 10; ++k) {
      // Every codec after the first repeats one extension of the codec before it.
      const int number = k == 0 && codec > 0 ? (codec - 1) * 10 + 9 : codec * 10 + k;
      const std::wstring extension = L".x" + std::to_wstring(number);
      // Odd codecs spell their extensions as .X, so the merged list must also remove duplicates
      // that differ only in case.
      listing.extensions += (k == 0 ? L"" : L",") + (codec % 2 == 0 ? extension : L".X" + std::to_wstring(number));
      if (k != 0 || codec == 0) declared.push_back(extension);
    }
    codecs.push_back(listing);
  }
  const SystemExtensions list(codecs);
  EXPECT_EQ(list.size(), declared.size());
  for (const std::wstring& extension : declared) EXPECT_TRUE(list.contains(extension)) << narrow(extension);
  // The highest number declared is 59 × 10 + 9 = 599, so .x600 must be absent.
  EXPECT_FALSE(list.contains(L".x600"));
  EXPECT_FALSE(list.contains(L".x"));
  EXPECT_TRUE(std::is_sorted(list.extensions().begin(), list.extensions().end()));
}

struct RuleCase {
  const char* name;
  const wchar_t* extension;
  bool system;          // the System Codecs switch
  bool jpg;             // and one described switch
  bool accepted;
};

class ExtensionRuleTest : public ::testing::TestWithParam<RuleCase> {};

// Only the system and jpg switches vary. All other switches keep their FormatSwitches defaults.
TEST_P(ExtensionRuleTest, DescribedSwitchesFirstThenTheSystemList) {
  const RuleCase& c = GetParam();
  FormatSwitches formats = withSystem(wineCodecs());
  formats.system = c.system;
  formats.jpg = c.jpg;
  EXPECT_EQ(acceptsExtension(c.extension, formats), c.accepted);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, ExtensionRuleTest,
    ::testing::Values(RuleCase{"system_type_with_system_on", L".tga", true, true, true},
                      RuleCase{"system_type_any_case", L".TPIC", true, true, true},
                      RuleCase{"system_type_with_system_off", L".dds", false, true, false},
                      RuleCase{"jpeg_stays_with_jpg_off", L".jpg", true, false, false},
                      RuleCase{"jpeg_stays_with_jpg_on", L".JPEG", false, true, true},
                      RuleCase{"jfif_is_no_described_type", L".jfif", true, false, true},
                      RuleCase{"tif_switch_off_by_default_wins", L".tiff", true, true, false},
                      RuleCase{"ico_switch_off_by_default_wins", L".ico", true, true, false},
                      RuleCase{"unknown_type", L".webp", true, true, false},
                      RuleCase{"no_extension", L"", true, true, false},
                      RuleCase{"shortcut", L".lnk", true, true, false}),
    [](const ::testing::TestParamInfo<RuleCase>& p) { return std::string(p.param.name); });

// Default switches have the system switch on but no list attached. Therefore .tga is refused while
// .png is still taken by its own switch.
TEST(ExtensionRuleTest, NoListFoundTakesOnlyTheDescribedTypes) {
  FormatSwitches formats;
  EXPECT_TRUE(formats.system);
  EXPECT_FALSE(acceptsExtension(L".tga", formats));
  EXPECT_TRUE(acceptsExtension(L".png", formats));
}

TEST(AddedExtensionsTest, WhatNoDescribedSwitchCovers) {
  const SystemExtensions list(wineCodecs());
  // Extensions owned by a described switch (.bmp, .gif, .png, .jpg, .jpeg, .tif, .tiff, .ico) are
  // dropped. The rest come back sorted.
  EXPECT_EQ(addedExtensions(list), (std::vector<std::wstring>{L".dds", L".dib", L".hdp", L".jfif", L".jxr", L".rle",
                                                              L".tga", L".tpic", L".wdp"}));
  EXPECT_TRUE(addedExtensions(SystemExtensions()).empty());
}

TEST(CodecListTextTest, OneDecoderALineSortedByName) {
  // Each line is a decoder name, a colon, and its split, case-folded extensions separated by
  // spaces; invalid entries such as "bad" vanish. Lines are joined by CRLF with none trailing. An
  // empty name prints as "?" and sorts first.
  EXPECT_EQ(decoderLines({{L"TGA Decoder", L".tga,.TPIC"}, {L"", L".x"}, {L"BMP Decoder", L".bmp;bad"}}),
            L"?: .x\r\nBMP Decoder: .bmp\r\nTGA Decoder: .tga .tpic");
  EXPECT_EQ(decoderLines({}), L"");
  // Here .jpg is dropped as a described type, and the remainder is joined with single spaces in
  // sorted order.
  EXPECT_EQ(joinedExtensions(addedExtensions(SystemExtensions(std::vector<CodecListing>{{L"T", L".tga,.jpg,.dds"}}))), L".dds .tga");
}

TEST(FolderWalkSystemTypesTest, TheWalkTakesTheListedTypesWhileTheSwitchIsOn) {
  MemoryTree tree;
  // The upper-case b.TGA checks that the walk folds case. d.webp is in no list, so it is never
  // taken.
  tree.file(L"C:\\p\\a.png").file(L"C:\\p\\b.TGA").file(L"C:\\p\\c.dds").file(L"C:\\p\\d.webp");
  for (bool system : {true, false}) {
    WalkRules rules;
    rules.formats = withSystem(wineCodecs());
    rules.formats.system = system;
    FolderWalk walk(tree, rules, {L"C:\\p"});
    std::vector<ExhibitEntry> found;
    // The walk is drained by calling it until it returns false, with found collecting the entries
    // across calls.
    while (walk.listNextFolder(found)) {
    }
    std::vector<std::wstring> names;
    for (const ExhibitEntry& entry : found) names.push_back(entry.path);
    // Sorting makes the comparison independent of the order in which the walk reports files.
    std::sort(names.begin(), names.end());
    const std::vector<std::wstring> expected =
        system ? std::vector<std::wstring>{L"C:\\p\\a.png", L"C:\\p\\b.TGA", L"C:\\p\\c.dds"}
               : std::vector<std::wstring>{L"C:\\p\\a.png"};
    EXPECT_EQ(names, expected);
  }
}

}  // namespace
}  // namespace vistelo
