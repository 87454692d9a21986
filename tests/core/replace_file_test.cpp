/*
 * Tests replaceFileContents against a FakeFileStore. The new bytes go to a temporary file beside
 * the target, named by temporaryPathFor from a number, and only then replace the target. The fake
 * records every name it was asked to create and counts replace steps, and its flags make one step
 * fail at a time. In every case the target ends up holding either the new bytes or its old ones,
 * and no temporary file is left behind.
 */
#include "config/replace_file.h"

#include <gtest/gtest.h>

#include "fake_file_store.h"

namespace vistelo {
namespace {

const std::wstring kPath = L"C:\\Vistelo\\vistelo.ini";

// 204800 bytes, which does not fit in the 100000 bytes of room that the disk_full case leaves.
Bytes bigText() { return Bytes(200 * 1024, 0x41); }

struct TemporaryNameCase {
  const char* name;
  const wchar_t* target;
  std::uint32_t number;
  const wchar_t* expected;
};

class TemporaryNameTest : public ::testing::TestWithParam<TemporaryNameCase> {};

// The name is the target's folder up to its last backslash, then "~vistelo-", the number as eight
// lowercase hex digits, and ".tmp". For example, 7 gives 00000007, a dot in a folder name is left
// alone, and a bare name gets no folder.
TEST_P(TemporaryNameTest, BesideTheTargetUnderTheProgramsOwnName) {
  EXPECT_EQ(temporaryPathFor(GetParam().target, GetParam().number), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TemporaryNameTest,
    ::testing::Values(
        TemporaryNameCase{"settings", L"C:\\Vistelo\\vistelo.ini", 0x1A2B3C4D, L"C:\\Vistelo\\~vistelo-1a2b3c4d.tmp"},
        TemporaryNameCase{"drive_root", L"D:\\out.jpg", 7, L"D:\\~vistelo-00000007.tmp"},
        TemporaryNameCase{"share", L"\\\\server\\pics\\a.jpg", 0xFFFFFFFF, L"\\\\server\\pics\\~vistelo-ffffffff.tmp"},
        TemporaryNameCase{"dotted_folder", L"C:\\my.pics\\a", 0, L"C:\\my.pics\\~vistelo-00000000.tmp"},
        TemporaryNameCase{"bare_name", L"out.jpg", 16, L"~vistelo-00000010.tmp"}),
    [](const ::testing::TestParamInfo<TemporaryNameCase>& p) { return std::string(p.param.name); });

TEST(ReplaceFileTest, ReplacesContentsAndLeavesNoTemporaryFile) {
  FakeFileStore store;
  store.files[kPath] = {1, 2, 3};
  ASSERT_TRUE(replaceFileContents(store, kPath, bigText()));
  EXPECT_EQ(store.files[kPath], bigText());
  // names() lists every file in the store, so a temporary file left over would show up here.
  EXPECT_EQ(store.names(), std::set<std::wstring>{kPath});
}

TEST(ReplaceFileTest, EveryWriteHasATemporaryNameOfItsOwn) {
  FakeFileStore store;
  ASSERT_TRUE(replaceFileContents(store, kPath, {1}));
  ASSERT_TRUE(replaceFileContents(store, kPath, {2}));
  ASSERT_EQ(store.created.size(), 2u);
  // Two writes to the same target must not reuse one temporary name.
  EXPECT_NE(store.created[0], store.created[1]);
}

TEST(ReplaceFileTest, FilesOfTheUserAndTakenNamesAreNeverTouched) {
  // The user's own "vistelo.ini.new", and a file that happens to have the first
  // temporary name: the write takes the next name and leaves both as they were.
  FakeFileStore store;
  store.files[kPath] = {1};
  store.files[kPath + L".new"] = {7, 7};
  store.files[temporaryPathFor(kPath, 5)] = {8, 8};
  // The store hands out 5 and then 6; since 5 is taken, the write must move on to 6 rather than
  // overwrite the file already there.
  store.numbers = {5, 6};
  ASSERT_TRUE(replaceFileContents(store, kPath, {2}));
  EXPECT_EQ(store.files[kPath], (Bytes{2}));
  EXPECT_EQ(store.files[kPath + L".new"], (Bytes{7, 7}));
  EXPECT_EQ(store.files[temporaryPathFor(kPath, 5)], (Bytes{8, 8}));
  EXPECT_EQ(store.created, (std::vector<std::wstring>{temporaryPathFor(kPath, 5), temporaryPathFor(kPath, 6)}));
  EXPECT_EQ(store.files.size(), 3u);
}

TEST(ReplaceFileTest, GivesUpWhenEveryTemporaryNameIsTaken) {
  FakeFileStore store;
  store.files[kPath] = {1};
  // Every name from 1 to kTemporaryAttempts is taken, so each try the write makes meets an
  // existing file.
  for (std::uint32_t n = 1; n <= kTemporaryAttempts; ++n) store.files[temporaryPathFor(kPath, n)] = {9};
  const std::set<std::wstring> before = store.names();
  EXPECT_FALSE(replaceFileContents(store, kPath, {2}));
  EXPECT_EQ(store.names(), before);
  EXPECT_EQ(store.files[kPath], (Bytes{1}));
  // Exactly kTemporaryAttempts creates were tried before giving up, and none of them left a file
  // or touched the target.
  EXPECT_EQ(store.created.size(), static_cast<std::size_t>(kTemporaryAttempts));
}

TEST(ReplaceFileTest, AFolderThatRefusesNewFilesIsAskedOnce) {
  FakeFileStore store;
  store.failCreate = true;
  EXPECT_FALSE(replaceFileContents(store, kPath, {2}));
  // A create that simply fails ends the write after one try, instead of going through all
  // kTemporaryAttempts names.
  EXPECT_EQ(store.created.size(), 1u);
}

struct FailureCase {
  const char* name;
  void (*arrange)(FakeFileStore&);
};

class ReplaceFailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(ReplaceFailureTest, OldFileSurvivesAndFailureIsReported) {
  FakeFileStore store;
  store.files[kPath] = {1, 2, 3};
  GetParam().arrange(store);
  // Each arrange makes one step fail; whichever step it is, the call reports false, the old bytes
  // stay, and the temporary file is gone.
  EXPECT_FALSE(replaceFileContents(store, kPath, bigText()));
  EXPECT_EQ(store.files[kPath], (Bytes{1, 2, 3}));
  EXPECT_EQ(store.names(), std::set<std::wstring>{kPath});
}

INSTANTIATE_TEST_SUITE_P(
    Failures, ReplaceFailureTest,
    ::testing::Values(FailureCase{"create", [](FakeFileStore& s) { s.failCreate = true; }},
                      FailureCase{"first_write", [](FakeFileStore& s) { s.failWriteNumber = 0; }},
                      FailureCase{"write_part_way", [](FakeFileStore& s) { s.failWriteNumber = 2; }},
                      FailureCase{"disk_full", [](FakeFileStore& s) { s.room = 100000; }},
                      FailureCase{"flush", [](FakeFileStore& s) { s.failFlush = true; }},
                      FailureCase{"close", [](FakeFileStore& s) { s.failClose = true; }},
                      FailureCase{"replace", [](FakeFileStore& s) { s.failReplace = true; }},
                      FailureCase{"read_only_target", [](FakeFileStore& s) { s.readOnly.insert(kPath); }}),
    [](const ::testing::TestParamInfo<FailureCase>& p) { return std::string(p.param.name); });

TEST(ReplaceFileTest, FailedWriteNeverReachesTheReplaceStep) {
  FakeFileStore store;
  store.failWriteNumber = 1;
  EXPECT_FALSE(replaceFileContents(store, kPath, bigText()));
  // renames counts replace steps, and none may follow a failed write, or the target would get
  // partial contents.
  EXPECT_EQ(store.renames, 0);
}

TEST(ReplaceFileTest, ReadOnlyFileIsNotEvenApproached) {
  // Nothing is written beside it either: the frozen file's folder stays as it was.
  FakeFileStore store;
  store.files[kPath] = {1, 2, 3};
  store.readOnly.insert(kPath);
  EXPECT_FALSE(replaceFileContents(store, kPath, bigText()));
  // A read-only target is refused before any temporary file is created.
  EXPECT_TRUE(store.created.empty());
  EXPECT_EQ(store.renames, 0);
}

TEST(ReplaceFileTest, ReadOnlyMarkOfAnotherFileDoesNotStopANewOne) {
  FakeFileStore store;
  store.readOnly.insert(kPath);  // marked, but there is no such file yet
  EXPECT_TRUE(replaceFileContents(store, kPath, {5}));
  // The mark only stops an existing file, so the new file is created with the bytes.
  EXPECT_EQ(store.files[kPath], (Bytes{5}));
}

}  // namespace
}  // namespace vistelo
