/*
 * Tests the file-name helpers. numberedName and uniqueName search for a free numbered variant of a
 * path through a NameTaken predicate. Also covered are path splitting and joining, samePath,
 * savedImageName and archiveLogRecord. TakenNames stands in for the disk: it answers from a set
 * and records each path asked, so tests can count the queries.
 */
#include "fileops/file_names.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace vistelo {
namespace {

// The expected names show the number padded to two digits and placed before the last dot of the
// file name.
struct NumberedCase {
  const char* name;
  const wchar_t* path;
  std::uint32_t number;
  const wchar_t* expected;
};

class NumberedNameTest : public ::testing::TestWithParam<NumberedCase> {};

TEST_P(NumberedNameTest, TheNumberGoesBeforeTheFileNamesExtension) {
  EXPECT_EQ(numberedName(GetParam().path, GetParam().number), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NumberedNameTest,
    ::testing::Values(NumberedCase{"plain", L"C:\\fav\\photo.jpg", 1, L"C:\\fav\\photo-01.jpg"},
                      NumberedCase{"last_dot_only", L"C:\\fav\\a.b.jpg", 12, L"C:\\fav\\a.b-12.jpg"},
                      NumberedCase{"shortcut", L"C:\\fav\\photo.jpg.lnk", 2, L"C:\\fav\\photo.jpg-02.lnk"},
                      NumberedCase{"no_extension", L"C:\\fav\\README", 99, L"C:\\fav\\README-99"},
                      // A dot in a folder name is not the file's extension.
                      NumberedCase{"dotted_folder", L"C:\\my.pics\\README", 3, L"C:\\my.pics\\README-03"},
                      NumberedCase{"dotted_folder_and_file", L"C:\\my.pics\\a.png", 3,
                                   L"C:\\my.pics\\a-03.png"}),
    [](const ::testing::TestParamInfo<NumberedCase>& p) { return std::string(p.param.name); });

struct TakenNames {
  std::set<std::wstring> names;
  std::set<std::wstring> asked;
  // The lambda captures this, so the TakenNames must outlive the predicate.
  NameTaken predicate() {
    return [this](const std::wstring& path) {
      asked.insert(path);
      return names.count(path) != 0;
    };
  }
};

TEST(UniqueNameTest, AFreeNameStaysAsItIs) {
  TakenNames disk;
  std::wstring path = L"C:\\fav\\photo.jpg";
  EXPECT_TRUE(uniqueName(path, disk.predicate()));
  EXPECT_EQ(path, L"C:\\fav\\photo.jpg");
}

// photo.jpg and photo-01.jpg are taken, so -02 is the first free name.
TEST(UniqueNameTest, TheFirstFreeNumberIsTaken) {
  TakenNames disk{{L"C:\\fav\\photo.jpg", L"C:\\fav\\photo-01.jpg"}, {}};
  std::wstring path = L"C:\\fav\\photo.jpg";
  EXPECT_TRUE(uniqueName(path, disk.predicate()));
  EXPECT_EQ(path, L"C:\\fav\\photo-02.jpg");
}

// 100 queries are made: the path itself and the numbers 1 to 99, with no 100 tried.
TEST(UniqueNameTest, AllNinetyNineTakenFailsAndLeavesThePath) {
  TakenNames disk;
  disk.names.insert(L"C:\\fav\\photo.jpg");
  for (std::uint32_t n = 1; n <= 99; ++n) disk.names.insert(numberedName(L"C:\\fav\\photo.jpg", n));
  std::wstring path = L"C:\\fav\\photo.jpg";
  EXPECT_FALSE(uniqueName(path, disk.predicate()));
  EXPECT_EQ(path, L"C:\\fav\\photo.jpg");
  EXPECT_EQ(disk.asked.size(), 100u);
}

// A candidate that would not fit a path buffer is never asked for, let alone made.
TEST(UniqueNameTest, NamesPastThePathLimitFail) {
  // "C:\\" plus 240 characters plus "\\" makes a 244-character folder.
  const std::wstring folder = L"C:\\" + std::wstring(240, L'f') + L"\\";
  TakenNames disk;
  // Eleven 'n's and ".jpg" bring the path to 259 characters, kLongestPath.
  std::wstring fits = folder + std::wstring(259 - folder.size() - 4, L'n') + L".jpg";
  ASSERT_EQ(fits.size(), kLongestPath);
  disk.names.insert(fits);
  std::wstring path = fits;
  EXPECT_FALSE(uniqueName(path, disk.predicate()));  // "-01" makes it 262
  EXPECT_EQ(disk.asked.size(), 1u);
  // At 260 characters the path fails before any query, so asked stays at 1.
  std::wstring tooLong = fits + L"x";
  EXPECT_FALSE(uniqueName(tooLong, disk.predicate()));
  EXPECT_EQ(disk.asked.size(), 1u);
}

TEST(FilePathTest, PartsAndJoins) {
  // The file name part keeps its leading backslash; a name with no folder comes back whole.
  EXPECT_EQ(fileNamePart(L"C:\\a\\b.jpg"), L"\\b.jpg");
  EXPECT_EQ(fileNamePart(L"b.jpg"), L"b.jpg");
  EXPECT_EQ(folderPart(L"C:\\a\\b.jpg"), L"C:\\a");
  EXPECT_EQ(pathInFolder(L"D:\\archive", L"C:\\a\\b.jpg"), L"D:\\archive\\b.jpg");
  // A folder that already ends in a backslash gets no second one.
  EXPECT_EQ(pathInFolder(L"D:\\archive\\", L"C:\\a\\b.jpg"), L"D:\\archive\\b.jpg");
  EXPECT_EQ(pathInFolder(L"D:\\", L"b.jpg"), L"D:\\b.jpg");
}

TEST(FilePathTest, SamePathIgnoresCaseAndSlashes) {
  EXPECT_TRUE(samePath(L"C:\\Pics\\A.JPG", L"c:\\pics\\a.jpg"));
  EXPECT_TRUE(samePath(L"C:\\pics\\\\a.jpg", L"C:/pics/a.jpg"));
  // A trailing separator and doubled or forward slashes make no difference, nor does letter case.
  EXPECT_TRUE(samePath(L"C:\\pics\\", L"C:\\pics"));
  EXPECT_FALSE(samePath(L"C:\\pics\\a.jpg", L"C:\\pics\\a.jpeg"));
  EXPECT_TRUE(samePath(L"\\\\server\\share\\a.jpg", L"\\\\server\\share\\a.jpg"));
}

struct SavedNameCase {
  const char* name;
  const wchar_t* chosen;
  std::uint32_t type;
  const wchar_t* expected;
};

class SavedImageNameTest : public ::testing::TestWithParam<SavedNameCase> {};

// From the cases: type 1 means ".jpg" and type 2 means ".bmp", matched case-insensitively. Any
// other type, or an empty name, gives an empty result. ".jpeg" does not count as ".jpg".
TEST_P(SavedImageNameTest, TheTypesExtensionIsAppendedUnlessThere) {
  EXPECT_EQ(savedImageName(GetParam().chosen, GetParam().type), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SavedImageNameTest,
    ::testing::Values(SavedNameCase{"jpeg_gets_jpg", L"C:\\p\\picture.jpeg", 1, L"C:\\p\\picture.jpeg.jpg"},
                      SavedNameCase{"jpg_kept", L"C:\\p\\PICTURE.JPG", 1, L"C:\\p\\PICTURE.JPG"},
                      SavedNameCase{"bare_jpg", L"C:\\p\\picture", 1, L"C:\\p\\picture.jpg"},
                      SavedNameCase{"bmp_kept", L"C:\\p\\a.Bmp", 2, L"C:\\p\\a.Bmp"},
                      SavedNameCase{"bmp_after_jpg", L"C:\\p\\a.jpg", 2, L"C:\\p\\a.jpg.bmp"},
                      SavedNameCase{"other_type", L"C:\\p\\a.png", 3, L""},
                      SavedNameCase{"no_name", L"", 1, L""}),
    [](const ::testing::TestParamInfo<SavedNameCase>& p) { return std::string(p.param.name); });

TEST(ArchiveLogTest, TheRecordNamesTheFolderNotTheNewFile) {
  // The record is the source path, " -> " and the archive folder.
  EXPECT_EQ(archiveLogRecord(L"C:\\pics\\a.jpg", L"D:\\archive"), L"C:\\pics\\a.jpg -> D:\\archive");
}

}  // namespace
}  // namespace vistelo
