// The files shipped beside the program, held to the program: the sample translation
// covers every text of the seven tables as the menus and the built-in strings now hold
// them, and the help text, the manifest and the translation name the program's version.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "config/language_file.h"
#include "config/string_tables.h"
#include "config/text_codec.h"
#include "resources/version.h"
#include "tests/core/resource_script.h"

namespace vistelo {
namespace {

const char* const kSampleTranslation = "translations/German/vistelo.lang.ini";

std::wstring widened(const std::string& text) { return utf16FromUtf8(text); }

// The menus of the script as the language tables take them.
vistelo::MenuNode languageNode(const resource_script::MenuNode& node) {
  vistelo::MenuNode out;
  out.id = node.separator || node.popup ? 0 : node.id;
  out.text = widened(node.text);
  for (const resource_script::MenuNode& item : node.items) out.items.push_back(languageNode(item));
  return out;
}

std::wstring sampleText() {
  const std::string raw = resource_script::readResource(kSampleTranslation);
  return decodeTextFile(Bytes(raw.begin(), raw.end()));
}

// A line of the file as its author meant it: the English text and the translation.
struct SampleLine {
  std::wstring english;
  std::wstring translation;
};

// The lines of each section, in order; comments and blank lines left out.
std::map<std::wstring, std::vector<SampleLine>> sampleSections(const std::wstring& text) {
  std::map<std::wstring, std::vector<SampleLine>> sections;
  std::vector<SampleLine>* current = nullptr;
  std::wistringstream lines(text);
  for (std::wstring line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == L'\r') line.pop_back();
    if (line.empty() || line[0] == L'#') continue;
    if (line[0] == L'[') {
      current = &sections[line];
      continue;
    }
    const std::size_t equals = line.find(L'=');
    EXPECT_NE(current, nullptr) << utf8FromUtf16(line);
    EXPECT_NE(equals, std::wstring::npos) << utf8FromUtf16(line);
    if (current == nullptr || equals == std::wstring::npos) continue;
    current->push_back({line.substr(0, equals), line.substr(equals + 1)});
  }
  return sections;
}

const SampleLine* lineFor(const std::vector<SampleLine>& lines, const std::wstring& english) {
  for (const SampleLine& line : lines)
    if (equalsIgnoringCase(line.english, english.c_str())) return &line;
  return nullptr;
}

std::size_t count(const std::wstring& text, wchar_t c) {
  std::size_t n = 0;
  for (wchar_t t : text) n += t == c;
  return n;
}

// A table of the language file: its section, its entries, and whether they are menu
// items (a name and a key label).
struct Table {
  const wchar_t* section;
  std::vector<LangEntry> LangTable::*entries;
  bool menuItems;
};

class SampleTranslationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::map<int, resource_script::MenuNode> menus = resource_script::parseMenus();
    ASSERT_EQ(menus.count(1000), 1u);
    ASSERT_EQ(menus.count(104), 1u);
    ASSERT_FALSE(menus.at(1000).items.empty());
    ASSERT_FALSE(menus.at(104).items.empty());
    captureMenuTexts(languageNode(menus.at(1000).items[0]), languageNode(menus.at(104).items[0]), english_);
    text_ = sampleText();
    ASSERT_FALSE(text_.empty()) << "no " << kSampleTranslation;
    sections_ = sampleSections(text_);
    translated_ = english_;
    readLanguageText(text_, translated_);
  }

  LangTable english_;
  LangTable translated_;
  std::wstring text_;
  std::map<std::wstring, std::vector<SampleLine>> sections_;
};

const Table kTables[] = {
    {L"[Menu Items]", &LangTable::mainMenuItems, true},
    {L"[Level2 Menus]", &LangTable::mainSubmenuNames, false},
    {L"[Level3 Menus]", &LangTable::secondLevelNames, false},
    {L"[Dialogs]", &LangTable::dialogStrings, false},
    {L"[Messages]", &LangTable::messages, false},
    {L"[Catalog Menu]", &LangTable::catalogMenuItems, true},
    {L"[Catalog Level2]", &LangTable::catalogSubmenuNames, false},
};

// Every entry a line can reach ends with the translation its own line gives it: none is
// missing, none is cut, and no later line takes a translation for a key of its own.
TEST_F(SampleTranslationTest, TranslatesEveryEntryOfEveryTable) {
  for (const Table& table : kTables) {
    const std::string section = utf8FromUtf16(table.section);
    const std::vector<SampleLine>& lines = sections_[table.section];
    const std::vector<LangEntry>& before = english_.*table.entries;
    const std::vector<LangEntry>& after = translated_.*table.entries;
    ASSERT_EQ(before.size(), after.size());
    EXPECT_FALSE(before.empty()) << section;
    for (std::size_t i = 0; i < before.size(); ++i) {
      const std::wstring english = before[i].text.c_str();
      const std::string shown = section + " " + std::to_string(before[i].number) + " \"" + utf8FromUtf16(english) + "\"";
      // No line can name an empty text, or one holding "=" (its key would end there).
      if (english.empty() || english.find(L'=') != std::wstring::npos) continue;
      const SampleLine* line = lineFor(lines, english);
      if (line == nullptr) {
        ADD_FAILURE() << shown << " has no translation";
        continue;
      }
      EXPECT_EQ(std::wstring(after[i].text.c_str()), line->translation) << shown;
      EXPECT_LE(line->translation.size(), 49u) << shown;
      if (table.menuItems && english.find(L'\t') != std::wstring::npos) {
        EXPECT_EQ(count(line->translation, L'\t'), 1u) << shown << ": name and key label, separated by a tab";
      }
      if (english.find(L'&') != std::wstring::npos) {
        EXPECT_EQ(count(line->translation, L'&'), 1u) << shown << ": one underlined letter";
      }
    }
  }
}

// A line for a text the program no longer has would mislead a translator starting from
// this file.
TEST_F(SampleTranslationTest, HasNoLineForATextTheProgramLacks) {
  for (const Table& table : kTables) {
    for (const SampleLine& line : sections_[table.section]) {
      bool found = false;
      for (const LangEntry& entry : english_.*table.entries)
        found = found || equalsIgnoringCase(line.english, entry.text.c_str());
      EXPECT_TRUE(found) << utf8FromUtf16(table.section) << " " << utf8FromUtf16(line.english);
    }
  }
  for (const auto& [section, lines] : sections_) {
    bool known = section == L"[Language]";
    for (const Table& table : kTables) known = known || section == table.section;
    EXPECT_TRUE(known) << utf8FromUtf16(section);
  }
}

TEST_F(SampleTranslationTest, BeginsWithTheLanguageHeaderAndItsRule) {
  EXPECT_EQ(text_.substr(0, text_.find_first_of(L"\r\n")), L"[Language]");
  std::map<std::wstring, std::wstring> header;
  for (const SampleLine& line : sections_[L"[Language]"]) header[line.english] = line.translation;
  EXPECT_EQ(header[L"Vistelo"], widened(VISTELO_VERSION_TEXT));
  EXPECT_EQ(header[L"Language"], L"Deutsch");
  EXPECT_FALSE(header[L"Translator"].empty());
  EXPECT_FALSE(header[L"Contact"].empty());
  EXPECT_EQ(header[L";"], L"49 chars, name and menu key separated by a tab, key may be translated, not changed");
  // The About box names the translation.
  EXPECT_EQ(std::wstring(translated_.dialogText(34)), L"Sprache: Deutsch");
}

std::string firstLine(const std::string& text) { return text.substr(0, text.find_first_of("\r\n")); }

TEST(ReleaseVersionTest, HelpManifestAndVersionTextAgree) {
  const std::string text = VISTELO_VERSION_TEXT;
  const std::string minor = std::to_string(VISTELO_VERSION_MINOR);
  EXPECT_EQ(text, std::to_string(VISTELO_VERSION_MAJOR) + "." + (minor.size() < 2 ? "0" : "") + minor);
  EXPECT_EQ(firstLine(resource_script::readResource("Vistelo.txt")).rfind("Vistelo " + text + " ", 0), 0u);
  const std::string identity = "name=\"Vistelo\" version=\"" + std::to_string(VISTELO_VERSION_MAJOR) + "." +
                               std::to_string(VISTELO_VERSION_MINOR) + ".0.0\"";
  EXPECT_NE(resource_script::readResource("vistelo.manifest").find(identity), std::string::npos) << identity;
}

}  // namespace
}  // namespace vistelo
