#include "config/replace_file.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace vistelo {
namespace {

// An in-memory file system whose operations fail on demand.
class FakeStore : public FileStore {
 public:
  std::map<std::wstring, Bytes> files;
  int failWriteNumber = -1;  // the write (counting from 0) that fails
  bool failCreate = false;
  bool failClose = false;
  bool failReplace = false;
  int replaceCalls = 0;
  int createCalls = 0;
  std::set<std::wstring> readOnly;

  bool create(const std::wstring& path) override {
    ++createCalls;
    if (failCreate) return false;
    open_ = path;
    files[path].clear();
    return true;
  }
  bool write(const std::uint8_t* data, std::size_t size) override {
    if (writes_++ == failWriteNumber) {
      files[open_].insert(files[open_].end(), data, data + size / 2);  // a part reaches the disk
      return false;
    }
    files[open_].insert(files[open_].end(), data, data + size);
    return true;
  }
  bool close() override { return !failClose; }
  bool replace(const std::wstring& from, const std::wstring& to) override {
    ++replaceCalls;
    if (failReplace) return false;
    files[to] = files[from];
    files.erase(from);
    return true;
  }
  void remove(const std::wstring& path) override { files.erase(path); }
  bool isReadOnly(const std::wstring& path) override { return files.count(path) != 0 && readOnly.count(path) != 0; }

 private:
  std::wstring open_;
  int writes_ = 0;
};

const std::wstring kPath = L"C:\\Vistelo\\vistelo.ini";

Bytes bigText() { return Bytes(200 * 1024, 0x41); }

TEST(ReplaceFileTest, ReplacesContentsAndLeavesNoTemporaryFile) {
  FakeStore store;
  store.files[kPath] = {1, 2, 3};
  ASSERT_TRUE(replaceFileContents(store, kPath, bigText()));
  EXPECT_EQ(store.files[kPath], bigText());
  EXPECT_EQ(store.files.count(temporaryPathFor(kPath)), 0u);
}

struct FailureCase {
  const char* name;
  void (*arrange)(FakeStore&);
};

class ReplaceFailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(ReplaceFailureTest, OldFileSurvivesAndFailureIsReported) {
  FakeStore store;
  store.files[kPath] = {1, 2, 3};
  GetParam().arrange(store);
  EXPECT_FALSE(replaceFileContents(store, kPath, bigText()));
  EXPECT_EQ(store.files[kPath], (Bytes{1, 2, 3}));
  EXPECT_EQ(store.files.count(temporaryPathFor(kPath)), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, ReplaceFailureTest,
    ::testing::Values(FailureCase{"create", [](FakeStore& s) { s.failCreate = true; }},
                      FailureCase{"first_write", [](FakeStore& s) { s.failWriteNumber = 0; }},
                      FailureCase{"write_part_way", [](FakeStore& s) { s.failWriteNumber = 2; }},
                      FailureCase{"close", [](FakeStore& s) { s.failClose = true; }},
                      FailureCase{"replace", [](FakeStore& s) { s.failReplace = true; }},
                      FailureCase{"read_only_target", [](FakeStore& s) { s.readOnly.insert(kPath); }}),
    [](const ::testing::TestParamInfo<FailureCase>& p) { return std::string(p.param.name); });

TEST(ReplaceFileTest, FailedWriteNeverReachesTheReplaceStep) {
  FakeStore store;
  store.failWriteNumber = 1;
  EXPECT_FALSE(replaceFileContents(store, kPath, bigText()));
  EXPECT_EQ(store.replaceCalls, 0);
}

TEST(ReplaceFileTest, ReadOnlyFileIsNotEvenApproached) {
  // Nothing is written beside it either: the frozen file's folder stays as it was.
  FakeStore store;
  store.files[kPath] = {1, 2, 3};
  store.readOnly.insert(kPath);
  EXPECT_FALSE(replaceFileContents(store, kPath, bigText()));
  EXPECT_EQ(store.createCalls, 0);
  EXPECT_EQ(store.replaceCalls, 0);
}

TEST(ReplaceFileTest, ReadOnlyMarkOfAnotherFileDoesNotStopANewOne) {
  FakeStore store;
  store.readOnly.insert(kPath);  // marked, but there is no such file yet
  EXPECT_TRUE(replaceFileContents(store, kPath, {5}));
  EXPECT_EQ(store.files[kPath], (Bytes{5}));
}

}  // namespace
}  // namespace vistelo
