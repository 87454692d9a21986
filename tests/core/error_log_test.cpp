/*
 * Exercises ErrorLog, which appends the path of a file that failed to a log held in a
 * FakeFileStore, written as UTF-16LE with a byte-order mark and CRLF line ends. The tests cover
 * which settings flag governs pictures and which governs .lnk shortcuts, and that each file is
 * named at most once per run. They also cover an empty log path and a log that cannot be opened.
 * Finally they cover a record the disk cannot hold, where note returned true only for the first
 * record that did not fit.
 */
#include "exhibit/error_log.h"

#include <gtest/gtest.h>

#include "config/text_codec.h"
#include "fake_file_store.h"

namespace vistelo {
namespace {

const wchar_t kLog[] = L"C:\\Vistelo\\errors.log";

struct NamedCase {
  const char* name;
  bool logErrors;
  bool logShortcuts;
  const wchar_t* file;
  bool written;
};

class ErrorLogChoiceTest : public ::testing::TestWithParam<NamedCase> {};

// logerrors governs ordinary pictures and loglnkfail governs shortcuts, whose extension matches in
// any letter case; the flag for the other kind has no effect.
TEST_P(ErrorLogChoiceTest, TheSettingOfTheFilesKindDecides) {
  Settings settings;
  settings.logerrors = GetParam().logErrors;
  settings.loglnkfail = GetParam().logShortcuts;
  PathText path;
  path.assign(kLog);
  ErrorLog log(path, settings);
  FakeFileStore store;
  EXPECT_FALSE(log.note(GetParam().file, store));
  EXPECT_EQ(store.files.count(kLog), GetParam().written ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ErrorLogChoiceTest,
    ::testing::Values(NamedCase{"picture_logged", true, false, L"C:\\p\\a.jpg", true},
                      NamedCase{"picture_not_asked", false, true, L"C:\\p\\a.jpg", false},
                      NamedCase{"shortcut_logged", false, true, L"C:\\p\\a.LNK", true},
                      NamedCase{"shortcut_not_asked", true, false, L"C:\\p\\a.lnk", false}),
    [](const ::testing::TestParamInfo<NamedCase>& p) { return std::string(p.param.name); });

class ErrorLogTest : public ::testing::Test {
 protected:
  ErrorLogTest() {
    settings.logerrors = true;
    path.assign(kLog);
  }
  Settings settings;
  PathText path;
  // Declared after settings and path, so both exist when log is built from them;
  // WithoutAPathNothingIsWritten clears path after construction and still expects no write.
  ErrorLog log{path, settings};
  FakeFileStore store;
};

TEST_F(ErrorLogTest, EachFileIsNamedOnceARun) {
  EXPECT_FALSE(log.note(L"C:\\p\\a.jpg", store));
  EXPECT_FALSE(log.note(L"C:\\p\\b.jpg", store));
  // The repeat of a.jpg adds no second line.
  EXPECT_FALSE(log.note(L"C:\\p\\a.jpg", store));
  EXPECT_EQ(store.files[kLog], encodeUtf16LeWithBom(L"C:\\p\\a.jpg\r\nC:\\p\\b.jpg\r\n"));
}

TEST_F(ErrorLogTest, WithoutAPathNothingIsWritten) {
  path.clear();
  EXPECT_FALSE(log.note(L"C:\\p\\a.jpg", store));
  EXPECT_TRUE(store.files.empty());
}

TEST_F(ErrorLogTest, ALogThatCannotBeMadeIsLeftAloneSilently) {
  // An open failure makes note return false every time, so a log that cannot be made is never
  // reported.
  store.failOpenToAppend = true;
  EXPECT_FALSE(log.note(L"C:\\p\\a.jpg", store));
  EXPECT_FALSE(log.note(L"C:\\p\\b.jpg", store));
  EXPECT_TRUE(store.files.empty());
}

TEST_F(ErrorLogTest, ARecordTheDiskWouldNotTakeIsSaidOnceARun) {
  // One unit of room is too little for any record, so the first note reports the failure and the
  // next one stays quiet.
  store.room = 1;
  EXPECT_TRUE(log.note(L"C:\\p\\a.jpg", store));
  EXPECT_FALSE(log.note(L"C:\\p\\b.jpg", store));
  // The failed file is not tried again, even once the disk has room.
  store.room = 1000;
  EXPECT_FALSE(log.note(L"C:\\p\\a.jpg", store));
  EXPECT_FALSE(log.note(L"C:\\p\\c.jpg", store));
  EXPECT_EQ(store.files[kLog], encodeUtf16LeWithBom(L"C:\\p\\c.jpg\r\n"));
}

}  // namespace
}  // namespace vistelo
