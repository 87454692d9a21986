// Free names on a real folder: what counts as taken, and the numbered names beside it.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "fileops/file_commands.h"
#include "fileops/file_names.h"
#include "temp_folder.h"

namespace {

void touch(const std::wstring& path) {
  // CREATE_NEW fails if the file already exists, so a fixture is never an old file reused.
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE) << "cannot make the fixture file";
  CloseHandle(file);
}

TEST(FreeNameOnDiskTest, FilesFoldersAndUnreadableFilesAreTaken) {
  TempFolder folder;
  const std::wstring file = folder.file(L"a.jpg");
  EXPECT_FALSE(nameTakenOnDisk(file));
  touch(file);
  EXPECT_TRUE(nameTakenOnDisk(file));
  // Held open without sharing it cannot be read, but the name is still taken.
  HANDLE held = CreateFileW(file.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  // The name still counts as taken while another handle holds the file unshared.
  EXPECT_TRUE(nameTakenOnDisk(file));
  if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
  CreateDirectoryW(folder.file(L"sub").c_str(), nullptr);
  EXPECT_TRUE(nameTakenOnDisk(folder.file(L"sub")));
  // A path under a missing folder counts as free.
  EXPECT_FALSE(nameTakenOnDisk(folder.file(L"missing\\a.jpg")));
}

TEST(FreeNameOnDiskTest, NumberedNamesInADottedFolderUntilAllAreTaken) {
  TempFolder folder;
  const std::wstring dotted = folder.file(L"my.pics");
  CreateDirectoryW(dotted.c_str(), nullptr);
  const std::wstring wanted = dotted + L"\\README";
  touch(wanted);
  std::wstring path = wanted;
  // README has no extension and its folder name holds a dot, so the number goes at the very end:
  // README-01, not a name split at the dot in my.pics.
  ASSERT_TRUE(vistelo::uniqueName(path, &nameTakenOnDisk));
  EXPECT_EQ(path, dotted + L"\\README-01");
  for (std::uint32_t n = 1; n <= 99; ++n) touch(vistelo::numberedName(wanted, n));
  path = wanted;
  // Once README-01 through README-99 all exist, no free name is left and uniqueName returns false.
  EXPECT_FALSE(vistelo::uniqueName(path, &nameTakenOnDisk));
}

}  // namespace
