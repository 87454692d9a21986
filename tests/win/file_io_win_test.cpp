/*
 * Exercises the Windows file helpers on real temporary folders. writeFileSafely must replace a
 * whole file and leave no extra names beside it. readWholeFile must read files others hold open,
 * up to a byte limit, and appendLogLine must add UTF-16LE lines with a single byte order mark.
 * copyOnDisk, moveOnDisk and archiveOnDisk place a picture either over a chosen name or under a
 * numbered free one. After each action the set of names in the folder is compared, to show that no
 * temporary or partial file remains. extendedPath must leave a short path as it is and add a
 * prefix to a 300-character one.
 */
#include "config/file_io_win.h"

#include <gtest/gtest.h>

#include "config/text_file.h"
#include "fileops/file_commands.h"
#include "temp_folder.h"

namespace {

using vistelo::AppendResult;
using vistelo::Bytes;
using vistelo::Placing;
using vistelo::PlaceResult;
using Names = std::set<std::wstring>;

// Any attributes, of a file or a folder, count as existing. Only the failure value means the name
// is absent.
bool fileExists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

Bytes contents(const std::wstring& path) {
  Bytes bytes;
  // Reads at most 1 << 20 bytes. The result of the call is ignored, so a read that fails shows up
  // only as contents that do not match.
  readWholeFile(path, bytes, 1 << 20);
  return bytes;
}

TEST(WriteFileSafelyTest, CreatesAndReplacesLeavingNoTemporaryFile) {
  TempFolder folder;
  const std::wstring path = folder.file(L"vistelo.ini");
  ASSERT_TRUE(writeFileSafely(path, {1, 2, 3}));
  // The second write is shorter than the first, so the check of {4, 5} also shows that no trailing
  // byte of the old contents is kept.
  ASSERT_TRUE(writeFileSafely(path, {4, 5}));
  EXPECT_EQ(contents(path), (Bytes{4, 5}));
  // Only the target's own name remains, so neither write left a temporary file behind.
  EXPECT_EQ(folder.names(), Names{L"vistelo.ini"});
}

TEST(WriteFileSafelyTest, FilesOfTheUserBesideTheTargetAreLeftAlone) {
  // Names a fixed temporary name could have been: the user's files keep their bytes.
  TempFolder folder;
  const std::wstring path = folder.file(L"out.jpg");
  for (const wchar_t* name : {L"out.jpg.new", L"out.jpg.tmp", L"~out.jpg"})
    ASSERT_TRUE(writeFileSafely(folder.file(name), {7, 7, 7}));
  // A folder under a fourth such name also sits beside the target and must survive the write.
  CreateDirectoryW(folder.file(L"out.jpg.bak").c_str(), nullptr);
  ASSERT_TRUE(writeFileSafely(path, {1, 2}));
  for (const wchar_t* name : {L"out.jpg.new", L"out.jpg.tmp", L"~out.jpg"})
    EXPECT_EQ(contents(folder.file(name)), (Bytes{7, 7, 7})) << name;
  EXPECT_EQ(contents(path), (Bytes{1, 2}));
  // The names form a std::set, so their order here does not matter: the five names must all be
  // present, and nothing else.
  EXPECT_EQ(folder.names(), (Names{L"out.jpg", L"out.jpg.new", L"out.jpg.tmp", L"~out.jpg", L"out.jpg.bak"}));
}

TEST(WriteFileSafelyTest, TargetThatCannotBeReplacedKeepsOldContentsAndFails) {
  TempFolder folder;
  const std::wstring path = folder.file(L"vistelo.ini");
  // With a folder at the target's name, the write must fail while the folder stays a folder and no
  // other name appears.
  CreateDirectoryW(path.c_str(), nullptr);  // a folder where the file should be
  EXPECT_FALSE(writeFileSafely(path, {1, 2, 3}));
  EXPECT_TRUE(GetFileAttributesW(path.c_str()) & FILE_ATTRIBUTE_DIRECTORY);
  EXPECT_EQ(folder.names(), Names{L"vistelo.ini"});
}

TEST(WriteFileSafelyTest, ReadOnlyFileIsLeftAsItWas) {
  // Marking the settings file read-only is how its owner freezes it.
  TempFolder folder;
  const std::wstring path = folder.file(L"vistelo.ini");
  ASSERT_TRUE(writeFileSafely(path, {1, 2, 3}));
  ASSERT_TRUE(SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY));
  // The write must fail on a read-only file, keep the three old bytes and leave the read-only
  // attribute set.
  EXPECT_FALSE(writeFileSafely(path, {4, 5}));
  EXPECT_EQ(contents(path), (Bytes{1, 2, 3}));
  EXPECT_TRUE(GetFileAttributesW(path.c_str()) & FILE_ATTRIBUTE_READONLY);
  EXPECT_EQ(folder.names(), Names{L"vistelo.ini"});
}

TEST(WriteFileSafelyTest, MissingFolderFails) {
  TempFolder folder;
  // The parent folder does not exist, so nothing can be created there and the call returns false.
  EXPECT_FALSE(writeFileSafely(folder.file(L"no such folder\\vistelo.ini"), {1}));
}

TEST(ReadWholeFileTest, ReadsFileOthersHaveOpenForWriting) {
  TempFolder folder;
  const std::wstring path = folder.file(L"open.ini");
  ASSERT_TRUE(writeFileSafely(path, {7, 8, 9}));
  // This other handle shares both reading and writing, so the read in contents() can still open
  // the file while the handle is held.
  HANDLE other = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                             OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(other, INVALID_HANDLE_VALUE);
  EXPECT_EQ(contents(path), (Bytes{7, 8, 9}));
  CloseHandle(other);
}

TEST(ReadWholeFileTest, StopsAtLimit) {
  TempFolder folder;
  const std::wstring path = folder.file(L"big.ini");
  ASSERT_TRUE(writeFileSafely(path, Bytes(100000, 0x41)));
  Bytes bytes;
  // A file of 100000 bytes read with a limit of 1000 still succeeds and yields exactly 1000 bytes.
  // A missing file returns false.
  ASSERT_TRUE(readWholeFile(path, bytes, 1000));
  EXPECT_EQ(bytes.size(), 1000u);
  EXPECT_FALSE(readWholeFile(folder.file(L"missing.ini"), bytes, 1000));
}

TEST(AppendLogLineTest, ByteOrderMarkOnceAndNeverTruncated) {
  TempFolder folder;
  const std::wstring path = folder.file(L"errors.log");
  ASSERT_EQ(appendLogLine(path.c_str(), L"C:\\a.jpg"), AppendResult::kWritten);
  ASSERT_EQ(appendLogLine(path.c_str(), L"C:\\\u00e9.png"), AppendResult::kWritten);
  // FF FE appears once, at the start. Each character follows as two little-endian bytes, and each
  // line ends in CR LF. é is U+00E9, so it is stored as E9 00. The second append adds no second
  // mark and keeps the first line.
  EXPECT_EQ(contents(path), (Bytes{0xFF, 0xFE, 'C', 0, ':', 0, '\\', 0, 'a', 0, '.', 0, 'j', 0, 'p', 0, 'g', 0, '\r', 0,
                                   '\n', 0, 'C', 0, ':', 0, '\\', 0, 0xE9, 0, '.', 0, 'p', 0, 'n', 0, 'g', 0, '\r', 0,
                                   '\n', 0}));
}

TEST(AppendLogLineTest, ARecordCutShortBeforeGetsItsLineEndFirst) {
  TempFolder folder;
  const std::wstring path = folder.file(L"archived.log");
  // The log ends in " ->" without CR LF, like a record cut short. The append first closes that
  // line, then writes "y" and its own line end.
  ASSERT_TRUE(writeFileSafely(path, {0xFF, 0xFE, 'x', 0, ' ', 0, '-', 0, '>', 0}));
  ASSERT_EQ(appendLogLine(path.c_str(), L"y"), AppendResult::kWritten);
  EXPECT_EQ(contents(path),
            (Bytes{0xFF, 0xFE, 'x', 0, ' ', 0, '-', 0, '>', 0, '\r', 0, '\n', 0, 'y', 0, '\r', 0, '\n', 0}));
}

TEST(AppendLogLineTest, ALogInAMissingFolderIsNotOpened) {
  TempFolder folder;
  EXPECT_EQ(appendLogLine(folder.file(L"gone\\errors.log").c_str(), L"C:\\a.jpg"), AppendResult::kNotOpened);
}

TEST(AppendLogLineTest, AWriterHoldingTheLogIsWaitedForAWhile) {
  // Another copy of the program in the middle of its own record: this one waits its turn,
  // and gives up when the log stays held.
  TempFolder folder;
  const std::wstring path = folder.file(L"archived.log");
  // The log is held for writing with only read shared, so the append reports kNotOpened. Once this
  // handle is closed, the same append succeeds.
  HANDLE other = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW, 0, nullptr);
  ASSERT_NE(other, INVALID_HANDLE_VALUE);
  EXPECT_EQ(appendLogLine(path.c_str(), L"C:\\a.jpg"), AppendResult::kNotOpened);
  CloseHandle(other);
  EXPECT_EQ(appendLogLine(path.c_str(), L"C:\\a.jpg"), AppendResult::kWritten);
}

class PlaceOnDiskTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each test starts with a.jpg, which holds 300000 bytes of 0x5A, beside an empty "to" folder.
    source = folder.file(L"a.jpg");
    ASSERT_TRUE(writeFileSafely(source, picture));
    CreateDirectoryW(folder.file(L"to").c_str(), nullptr);
  }
  TempFolder folder;
  std::wstring source;
  const Bytes picture = Bytes(300000, 0x5A);
};

TEST_F(PlaceOnDiskTest, CopyReplacesTheChosenFileAndKeepsTheModificationTime) {
  const std::wstring target = folder.file(L"to\\b.jpg");
  ASSERT_TRUE(writeFileSafely(target, {1, 2, 3}));
  // This fixed time is written as the source's last-write time. After the copy, the target must
  // report both halves unchanged.
  FILETIME when = {0x12345678, 0x01D00000};
  HANDLE file = CreateFileW(source.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  SetFileTime(file, nullptr, nullptr, &when);
  CloseHandle(file);
  std::wstring copied = target;
  // The path is passed by reference because the placing calls write back the name they used. With
  // kReplace that name is the chosen b.jpg.
  ASSERT_EQ(copyOnDisk(source, copied, Placing::kReplace), PlaceResult::kDone);
  EXPECT_EQ(contents(target), picture);
  WIN32_FILE_ATTRIBUTE_DATA data = {};
  ASSERT_TRUE(GetFileAttributesExW(target.c_str(), GetFileExInfoStandard, &data));
  EXPECT_EQ(data.ftLastWriteTime.dwLowDateTime, when.dwLowDateTime);
  EXPECT_EQ(data.ftLastWriteTime.dwHighDateTime, when.dwHighDateTime);
  // Only b.jpg is in the folder, so the copy left no temporary name beside it.
  EXPECT_EQ(TempFolder::namesIn(folder.file(L"to")), Names{L"b.jpg"});
}

TEST_F(PlaceOnDiskTest, CopiesAndMovesToAFreeNameNeverReplace) {
  const std::wstring taken = folder.file(L"to\\a.jpg");
  ASSERT_TRUE(writeFileSafely(taken, {1}));
  // Held open by another program, the name is still taken.
  HANDLE held = CreateFileW(taken.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  std::wstring copied = taken;
  ASSERT_EQ(copyOnDisk(source, copied, Placing::kFreeName), PlaceResult::kDone);
  // a.jpg is taken, so the copy gets a-01.jpg, with the number before the extension. The move then
  // finds a-01 taken and gets a-02.jpg.
  EXPECT_EQ(copied, folder.file(L"to\\a-01.jpg"));
  std::wstring moved = taken;
  ASSERT_EQ(moveOnDisk(source, moved, Placing::kFreeName), PlaceResult::kDone);
  EXPECT_EQ(moved, folder.file(L"to\\a-02.jpg"));
  // The open may have failed; the handle is closed only when it is valid.
  if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
  EXPECT_EQ(contents(taken), (Bytes{1}));
  EXPECT_EQ(contents(copied), picture);
  EXPECT_EQ(contents(moved), picture);
  // The move takes the source away, while the copy and the held original keep their bytes.
  EXPECT_FALSE(fileExists(source));
}

TEST_F(PlaceOnDiskTest, AFailedCopyLeavesTheTargetAndNoPartialFile) {
  // The source held open without sharing cannot be read.
  const std::wstring target = folder.file(L"to\\b.jpg");
  ASSERT_TRUE(writeFileSafely(target, {1, 2, 3}));
  HANDLE held = CreateFileW(source.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  std::wstring copied = target;
  EXPECT_EQ(copyOnDisk(source, copied, Placing::kReplace), PlaceResult::kFailed);
  std::wstring free = folder.file(L"to\\c.jpg");
  // The copy to a free name fails as well, and must leave no partial c.jpg behind.
  EXPECT_EQ(copyOnDisk(source, free, Placing::kFreeName), PlaceResult::kFailed);
  CloseHandle(held);
  EXPECT_EQ(contents(target), (Bytes{1, 2, 3}));
  // Only b.jpg remains in the folder, still holding its three bytes.
  EXPECT_EQ(TempFolder::namesIn(folder.file(L"to")), Names{L"b.jpg"});
}

TEST_F(PlaceOnDiskTest, ReadOnlyTargetIsNotReplaced) {
  const std::wstring target = folder.file(L"to\\b.jpg");
  ASSERT_TRUE(writeFileSafely(target, {1, 2, 3}));
  ASSERT_TRUE(SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_READONLY));
  std::wstring copied = target;
  EXPECT_EQ(copyOnDisk(source, copied, Placing::kReplace), PlaceResult::kFailed);
  std::wstring moved = target;
  // The move is refused too, so the source keeps its place and its bytes, as the check of
  // contents(source) below shows.
  EXPECT_EQ(moveOnDisk(source, moved, Placing::kReplace), PlaceResult::kFailed);
  EXPECT_EQ(contents(target), (Bytes{1, 2, 3}));
  EXPECT_EQ(contents(source), picture);
}

TEST_F(PlaceOnDiskTest, ArchiveMovesAndLogs) {
  const std::wstring log = folder.file(L"archived.log");
  // The picture is moved into the folder under its own name, and one line is appended to the log.
  const vistelo::ArchiveOutcome outcome = archiveOnDisk(source, folder.file(L"to"), log);
  EXPECT_EQ(outcome.moved, PlaceResult::kDone);
  EXPECT_EQ(outcome.logged, AppendResult::kWritten);
  EXPECT_EQ(outcome.destination, folder.file(L"to\\a.jpg"));
  EXPECT_EQ(contents(outcome.destination), picture);
  // The log line records the source and the folder, not the full destination path. A new log holds
  // exactly that one line, encoded with the mark and CR LF.
  EXPECT_EQ(contents(log), vistelo::encodeUtf16LeWithBom(source + L" -> " + folder.file(L"to") + L"\r\n"));
}

TEST(ExtendedPathTest, OnlyLongPathsChange) {
  EXPECT_EQ(extendedPath(L"C:\\a.ini"), L"C:\\a.ini");
  const std::wstring longPath = L"C:\\" + std::wstring(300, L'x');
  EXPECT_EQ(extendedPath(longPath), L"\\\\?\\" + longPath);
  // A long UNC path loses its two leading backslashes and gets the UNC prefix: \\server\...
  // becomes \\?\UNC\server\....
  EXPECT_EQ(extendedPath(L"\\\\server\\" + std::wstring(300, L'x')), L"\\\\?\\UNC\\server\\" + std::wstring(300, L'x'));
}

}  // namespace
