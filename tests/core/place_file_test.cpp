/*
 * Tests copyFileSafely, moveFileSafely and archiveFile against a FakeFileStore, an in-memory store
 * whose fields inject failures and count created files, renames and copies. The target string is
 * passed by reference and, on success, holds the name actually used. With Placing::kFreeName a
 * taken name gives way to a numbered one, while with Placing::kReplace the old file is replaced
 * whole. Every failure is checked to leave the source and the old target as they were and no extra
 * name behind. Moves within one volume are expected to be renames, and moves across volumes a copy
 * followed by removal of the source.
 */
#include "fileops/place_file.h"

#include <gtest/gtest.h>

#include "fake_file_store.h"
#include "fileops/archive_move.h"
#include "fileops/file_names.h"

namespace vistelo {
namespace {

const std::wstring kSource = L"C:\\pics\\a.jpg";
// The picture and the old file differ in size and fill byte, so a comparison tells which one ended
// up under a name.
const Bytes kPicture(50000, 0x5A);
const Bytes kOld(20000, 0x11);

class PlaceFileTest : public ::testing::Test {
 protected:
  // Every PlaceFileTest starts with the source file alone in the store.
  void SetUp() override { store.files[kSource] = kPicture; }
  FakeFileStore store;
};

TEST_F(PlaceFileTest, CopyReplacesTheChosenFileWhole) {
  store.files[L"D:\\out\\b.jpg"] = kOld;
  std::wstring target = L"D:\\out\\b.jpg";
  ASSERT_EQ(copyFileSafely(store, kSource, target, Placing::kReplace), PlaceResult::kDone);
  EXPECT_EQ(store.files[target], kPicture);
  EXPECT_EQ(store.files[kSource], kPicture);
  // Exactly the two names remain, so no temporary file was left in the target folder.
  EXPECT_EQ(store.names(), (std::set<std::wstring>{kSource, target}));
}

struct CopyFailure {
  const char* name;
  // arrange sets one failure up on a fresh store; name labels the generated test.
  void (*arrange)(FakeFileStore&);
};

class CopyFailureTest : public ::testing::TestWithParam<CopyFailure> {};

// A copy that fails, for whatever reason, leaves the file it was to replace as it was
// and no partial file anywhere.
TEST_P(CopyFailureTest, TheOldFileStaysWholeAndNothingIsLeftBehind) {
  // Each placing gets its own store, so the failure set up for one cannot carry over to the other.
  for (Placing placing : {Placing::kReplace, Placing::kFreeName}) {
    FakeFileStore store;
    store.files[kSource] = kPicture;
    store.files[L"D:\\out\\a.jpg"] = kOld;
    GetParam().arrange(store);
    // The names are taken after the failure is arranged; afterwards they must match exactly, so
    // any partial or temporary file would show.
    const std::set<std::wstring> before = store.names();
    std::wstring target = L"D:\\out\\a.jpg";
    EXPECT_EQ(copyFileSafely(store, kSource, target, placing), PlaceResult::kFailed);
    EXPECT_EQ(store.files[L"D:\\out\\a.jpg"], kOld);
    EXPECT_EQ(store.names(), before);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Failures, CopyFailureTest,
    ::testing::Values(CopyFailure{"disk_full", [](FakeFileStore& s) { s.room = 30000; }},
                      CopyFailure{"write_part_way", [](FakeFileStore& s) { s.failWriteNumber = 0; }},
                      CopyFailure{"source_gone", [](FakeFileStore& s) { s.files.erase(kSource); }},
                      CopyFailure{"flush", [](FakeFileStore& s) { s.failFlush = true; }},
                      CopyFailure{"close", [](FakeFileStore& s) { s.failClose = true; }},
                      CopyFailure{"folder_refuses_files", [](FakeFileStore& s) { s.failCreate = true; }}),
    [](const ::testing::TestParamInfo<CopyFailure>& p) { return std::string(p.param.name); });

// The refusal must come before any work: nothing created, nothing renamed, both files unchanged.
TEST_F(PlaceFileTest, ReadOnlyOrTooLongTargetIsRefusedBeforeAnythingIsCopied) {
  store.files[L"D:\\out\\b.jpg"] = kOld;
  store.readOnly.insert(L"D:\\out\\b.jpg");
  std::wstring target = L"D:\\out\\b.jpg";
  EXPECT_EQ(copyFileSafely(store, kSource, target, Placing::kReplace), PlaceResult::kFailed);
  EXPECT_EQ(moveFileSafely(store, kSource, target, Placing::kReplace), PlaceResult::kFailed);
  // "D:\\" is 3 characters, so the whole path is kLongestPath + 1 characters, one over the limit.
  std::wstring tooLong = L"D:\\" + std::wstring(kLongestPath - 3 + 1, L'n');
  EXPECT_EQ(copyFileSafely(store, kSource, tooLong, Placing::kReplace), PlaceResult::kFailed);
  EXPECT_EQ(moveFileSafely(store, kSource, tooLong, Placing::kReplace), PlaceResult::kFailed);
  EXPECT_TRUE(store.created.empty());
  EXPECT_EQ(store.renames, 0);
  EXPECT_EQ(store.files[L"D:\\out\\b.jpg"], kOld);
  EXPECT_EQ(store.files[kSource], kPicture);
}

// a.jpg and a-01.jpg are taken, so the copy lands at a-02.jpg; the four files are the source, the
// two old ones and the copy.
TEST_F(PlaceFileTest, CopyToAFreeNameKeepsWhatIsThere) {
  store.files[L"D:\\fav\\a.jpg"] = kOld;
  store.files[L"D:\\fav\\a-01.jpg"] = kOld;
  std::wstring target = L"D:\\fav\\a.jpg";
  ASSERT_EQ(copyFileSafely(store, kSource, target, Placing::kFreeName), PlaceResult::kDone);
  EXPECT_EQ(target, L"D:\\fav\\a-02.jpg");
  EXPECT_EQ(store.files[target], kPicture);
  EXPECT_EQ(store.files[L"D:\\fav\\a.jpg"], kOld);
  EXPECT_EQ(store.files[L"D:\\fav\\a-01.jpg"], kOld);
  EXPECT_EQ(store.files.size(), 4u);
}

TEST_F(PlaceFileTest, ANameTakenDuringTheCopyIsNotReplaced) {
  // Another program makes the file while the copy is under way: the copy takes the
  // next name.
  store.duringCopy = [this] { store.files[L"D:\\fav\\a.jpg"] = kOld; };
  std::wstring target = L"D:\\fav\\a.jpg";
  ASSERT_EQ(copyFileSafely(store, kSource, target, Placing::kFreeName), PlaceResult::kDone);
  EXPECT_EQ(target, L"D:\\fav\\a-01.jpg");
  EXPECT_EQ(store.files[L"D:\\fav\\a.jpg"], kOld);
}

TEST_F(PlaceFileTest, NoFreeNameMeansNothingIsCopiedOrMoved) {
  store.files[L"D:\\fav\\a.jpg"] = kOld;
  // Takes every numbered name from 1 to 99 as well as the plain one.
  for (std::uint32_t n = 1; n <= 99; ++n) store.files[numberedName(L"D:\\fav\\a.jpg", n)] = kOld;
  const std::set<std::wstring> before = store.names();
  std::wstring target = L"D:\\fav\\a.jpg";
  EXPECT_EQ(copyFileSafely(store, kSource, target, Placing::kFreeName), PlaceResult::kNoFreeName);
  EXPECT_EQ(moveFileSafely(store, kSource, target, Placing::kFreeName), PlaceResult::kNoFreeName);
  // No copy was even started, and the target string keeps the name asked for.
  EXPECT_EQ(store.copies, 0);
  EXPECT_EQ(store.names(), before);
  EXPECT_EQ(target, L"D:\\fav\\a.jpg");
}

// Both names are on C:, so no copy is made; with kFreeName the taken a.jpg gives a-01.jpg.
TEST_F(PlaceFileTest, MoveOnOneVolumeIsARename) {
  store.files[L"C:\\arc\\a.jpg"] = kOld;
  std::wstring target = L"C:\\arc\\a.jpg";
  ASSERT_EQ(moveFileSafely(store, kSource, target, Placing::kFreeName), PlaceResult::kDone);
  EXPECT_EQ(target, L"C:\\arc\\a-01.jpg");
  EXPECT_EQ(store.files[target], kPicture);
  EXPECT_EQ(store.files.count(kSource), 0u);
  EXPECT_EQ(store.copies, 0);
  std::wstring over = L"C:\\arc\\a.jpg";
  // A rename with kReplace over a.jpg removes the old file, leaving only the moved picture.
  ASSERT_EQ(moveFileSafely(store, target, over, Placing::kReplace), PlaceResult::kDone);
  EXPECT_EQ(store.files[over], kPicture);
  EXPECT_EQ(store.copies, 0);
  EXPECT_EQ(store.files.size(), 1u);
}

TEST_F(PlaceFileTest, MoveToAnotherVolumeCopiesThenRemovesTheSource) {
  store.files[L"D:\\arc\\a.jpg"] = kOld;
  std::wstring target = L"D:\\arc\\a.jpg";
  ASSERT_EQ(moveFileSafely(store, kSource, target, Placing::kReplace), PlaceResult::kDone);
  EXPECT_EQ(store.files[target], kPicture);
  // Only the target remains: the source was removed after the copy.
  EXPECT_EQ(store.names(), std::set<std::wstring>{target});
}

TEST(PlaceFileFailureTest, MoveToAFullVolumeKeepsSourceAndTarget) {
  for (Placing placing : {Placing::kReplace, Placing::kFreeName}) {
    FakeFileStore store;
    store.files[kSource] = kPicture;
    store.files[L"D:\\arc\\a.jpg"] = kOld;
    // Too little room for the 50000-byte picture on the other volume.
    store.room = 30000;
    std::wstring target = L"D:\\arc\\a.jpg";
    EXPECT_EQ(moveFileSafely(store, kSource, target, placing), PlaceResult::kFailed);
    EXPECT_EQ(store.files[kSource], kPicture);
    EXPECT_EQ(store.files[L"D:\\arc\\a.jpg"], kOld);
    EXPECT_EQ(store.names(), (std::set<std::wstring>{kSource, L"D:\\arc\\a.jpg"}));
  }
}

// A held-open source cannot be removed: across volumes the finished copy is removed again, and on
// one volume the rename fails.
TEST_F(PlaceFileTest, ASourceThatCannotBeRemovedMakesTheMoveFail) {
  // Held open by another program: across volumes the copy is taken back again.
  store.heldOpen.insert(kSource);
  std::wstring target = L"D:\\arc\\a.jpg";
  EXPECT_EQ(moveFileSafely(store, kSource, target, Placing::kFreeName), PlaceResult::kFailed);
  EXPECT_EQ(store.names(), std::set<std::wstring>{kSource});
  std::wstring here = L"C:\\arc\\a.jpg";
  EXPECT_EQ(moveFileSafely(store, kSource, here, Placing::kFreeName), PlaceResult::kFailed);
  EXPECT_EQ(store.names(), std::set<std::wstring>{kSource});
}

// archiveFile moves into the folder under a free name, a-01.jpg here because a.jpg is taken, then
// appends "source -> folder" and a line break to a UTF-16LE log with a byte order mark.
TEST_F(PlaceFileTest, ArchiveMovesThenLogsAndLogsNothingForAFileThatStayed) {
  const std::wstring log = L"C:\\Vistelo\\archived.log";
  store.files[L"D:\\arc\\a.jpg"] = kOld;
  ArchiveOutcome outcome = archiveFile(store, kSource, L"D:\\arc", log);
  EXPECT_EQ(outcome.moved, PlaceResult::kDone);
  EXPECT_EQ(outcome.destination, L"D:\\arc\\a-01.jpg");
  EXPECT_EQ(outcome.logged, AppendResult::kWritten);
  EXPECT_EQ(store.files[log], encodeUtf16LeWithBom(L"C:\\pics\\a.jpg -> D:\\arc\r\n"));

  store.files[L"C:\\pics\\b.jpg"] = kPicture;
  // With the move failing, the log keeps only the first record.
  store.room = 100;  // too little for the copy to the other volume
  outcome = archiveFile(store, L"C:\\pics\\b.jpg", L"D:\\arc", log);
  EXPECT_EQ(outcome.moved, PlaceResult::kFailed);
  EXPECT_EQ(store.files[log], encodeUtf16LeWithBom(L"C:\\pics\\a.jpg -> D:\\arc\r\n"));

  // The move itself needs no room on its own volume; the record does not fit.
  store.room = 10;
  // The moved file stays moved even though its record could not be appended.
  outcome = archiveFile(store, L"C:\\pics\\b.jpg", L"C:\\arc", log);
  EXPECT_EQ(outcome.moved, PlaceResult::kDone);
  EXPECT_EQ(outcome.logged, AppendResult::kFailed);
  EXPECT_EQ(store.files[log], encodeUtf16LeWithBom(L"C:\\pics\\a.jpg -> D:\\arc\r\n"));

  // An empty log path still reports kWritten; the file moved here is the one archived in the step
  // above.
  outcome = archiveFile(store, L"C:\\arc\\b.jpg", L"C:\\old", L"");
  EXPECT_EQ(outcome.moved, PlaceResult::kDone);
  EXPECT_EQ(outcome.logged, AppendResult::kWritten);
}

}  // namespace
}  // namespace vistelo
