/*
 * Checks that appendRecord adds a record to a UTF-16LE log so that each record starts a line of
 * its own, and that a failed append leaves the log as it was. Each case seeds a FakeFileStore with
 * a log's bytes, appends one record, and compares the stored bytes with bytes built by utf16 or
 * withBom. A log whose end was cut short gets its line ended before the new record goes in. The
 * failure tests use the store's room, failFlush and failOpenToAppend settings to make the open,
 * the write or the flush fail.
 */
#include "config/log_append.h"

#include <gtest/gtest.h>

#include "fake_file_store.h"

namespace vistelo {
namespace {

const std::wstring kLog = L"C:\\Vistelo\\archived.log";

// Encodes the text with no byte-order mark, for the case whose log never had one.
Bytes utf16(const std::wstring& text) {
  Bytes bytes;
  appendUtf16Le(text, bytes);
  return bytes;
}

// Builds whole files as the expected results are written: the mark first, then the text's code
// units.
Bytes withBom(const std::wstring& text) { return encodeUtf16LeWithBom(text); }

struct AppendCase {
  const char* name;
  bool exists;
  Bytes before;
  Bytes after;
};

class AppendRecordTest : public ::testing::TestWithParam<AppendCase> {};

TEST_P(AppendRecordTest, EveryRecordStartsALineOfItsOwn) {
  FakeFileStore store;
  // With exists false the path is never stored, so new_log checks that the log is made; empty_log
  // stores zero bytes under the path instead.
  if (GetParam().exists) store.files[kLog] = GetParam().before;
  EXPECT_EQ(appendRecord(store, kLog, L"C:\\b.jpg -> D:\\arc"), AppendResult::kWritten);
  EXPECT_EQ(store.files[kLog], GetParam().after);
}

// A log whose last code unit has only its low byte; the expected result reads "C:\\a.jpg ->", so
// the lone byte counts as the low half of '>'.
const Bytes kHalfUnit = [] {
  Bytes bytes = withBom(L"C:\\a.jpg -");
  bytes.push_back('>');  // the high byte of the last unit never came
  return bytes;
}();

// The case names become the test names. A lone "\r" is completed with "\n" rather than followed by
// a second "\r\n".
INSTANTIATE_TEST_SUITE_P(
    Cases, AppendRecordTest,
    ::testing::Values(
        AppendCase{"new_log", false, {}, withBom(L"C:\\b.jpg -> D:\\arc\r\n")},
        AppendCase{"empty_log", true, {}, withBom(L"C:\\b.jpg -> D:\\arc\r\n")},
        AppendCase{"mark_only", true, withBom(L""), withBom(L"C:\\b.jpg -> D:\\arc\r\n")},
        AppendCase{"whole_records", true, withBom(L"C:\\a.jpg -> D:\\arc\r\n"),
                   withBom(L"C:\\a.jpg -> D:\\arc\r\nC:\\b.jpg -> D:\\arc\r\n")},
        AppendCase{"record_cut_short", true, withBom(L"C:\\a.jpg ->"),
                   withBom(L"C:\\a.jpg ->\r\nC:\\b.jpg -> D:\\arc\r\n")},
        AppendCase{"cut_between_cr_and_lf", true, withBom(L"C:\\a.jpg -> D:\\arc\r"),
                   withBom(L"C:\\a.jpg -> D:\\arc\r\nC:\\b.jpg -> D:\\arc\r\n")},
        AppendCase{"half_a_code_unit", true, kHalfUnit, withBom(L"C:\\a.jpg ->\r\nC:\\b.jpg -> D:\\arc\r\n")},
        // Text after the first record keeps its place; only its end is mended.
        AppendCase{"no_mark_no_end", true, utf16(L"x"), utf16(L"x\r\nC:\\b.jpg -> D:\\arc\r\n")}),
    [](const ::testing::TestParamInfo<AppendCase>& p) { return std::string(p.param.name); });

// With room for only ten bytes the write stops partway, yet the log must equal old afterwards, so
// those partial bytes are removed. The next append then ends the record that was already cut
// before adding its own.
TEST(AppendRecordFailureTest, ARecordThatDoesNotFitIsTakenBackWholeAndTheNextIsWhole) {
  FakeFileStore store;
  const Bytes old = withBom(L"C:\\a.jpg -> D:\\arc\r\nC:\\cut.jpg ->");
  store.files[kLog] = old;
  store.room = 10;  // a full disk: ten bytes go in, the rest does not
  EXPECT_EQ(appendRecord(store, kLog, L"C:\\b.jpg -> D:\\arc"), AppendResult::kFailed);
  EXPECT_EQ(store.files[kLog], old);
  store.room = 1000;  // room again
  EXPECT_EQ(appendRecord(store, kLog, L"C:\\c.jpg -> D:\\arc"), AppendResult::kWritten);
  EXPECT_EQ(store.files[kLog], withBom(L"C:\\a.jpg -> D:\\arc\r\nC:\\cut.jpg ->\r\nC:\\c.jpg -> D:\\arc\r\n"));
}

// On a new log with room for one byte, not even the mark may remain.
TEST(AppendRecordFailureTest, NewLogOnAFullDiskIsLeftEmpty) {
  FakeFileStore store;
  store.room = 1;
  EXPECT_EQ(appendRecord(store, kLog, L"C:\\b.jpg -> D:\\arc"), AppendResult::kFailed);
  EXPECT_TRUE(store.files[kLog].empty());
}

// A write that succeeds but fails to flush is rolled back as well.
TEST(AppendRecordFailureTest, AFailedFlushTakesTheRecordBack) {
  FakeFileStore store;
  const Bytes old = withBom(L"C:\\a.jpg -> D:\\arc\r\n");
  store.files[kLog] = old;
  store.failFlush = true;
  EXPECT_EQ(appendRecord(store, kLog, L"C:\\b.jpg -> D:\\arc"), AppendResult::kFailed);
  EXPECT_EQ(store.files[kLog], old);
}

// kNotOpened together with an empty store shows that no log file is created.
TEST(AppendRecordFailureTest, ALogThatCannotBeOpenedIsNotMade) {
  FakeFileStore store;
  store.failOpenToAppend = true;
  EXPECT_EQ(appendRecord(store, kLog, L"C:\\b.jpg -> D:\\arc"), AppendResult::kNotOpened);
  EXPECT_TRUE(store.files.empty());
}

}  // namespace
}  // namespace vistelo
