/*
 * Checks the disk lister against a temporary folder of empty files. A full listing returns every
 * entry, including the two dot entries. A listing started with the cancel flag already set returns
 * at most one item, however many files the folder holds.
 */
#include <gtest/gtest.h>

#include <atomic>

#include "exhibit/scan_worker.h"
#include "temp_folder.h"

namespace {

void makeEmptyFiles(const TempFolder& folder, int count) {
  for (int i = 0; i < count; ++i) {
    // CREATE_NEW fails on an existing name, so each numbered file is new. ASSERT_NE in this void
    // helper returns only from the helper, so the test carries on after a failure.
    HANDLE file = CreateFileW(folder.file((std::to_wstring(i) + L".txt").c_str()).c_str(), GENERIC_WRITE, 0, nullptr,
                              CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    CloseHandle(file);
  }
}

TEST(DiskListerTest, ListsAFolderWhole) {
  TempFolder folder;
  makeEmptyFiles(folder, 20);
  std::unique_ptr<vistelo::FolderLister> lister = makeDiskLister();
  std::vector<vistelo::FoundItem> items;
  std::atomic<bool> cancel{false};
  ASSERT_TRUE(lister->list(folder.path() + L"\\", items, cancel));
  EXPECT_EQ(items.size(), 22u);  // with "." and ".."
}

TEST(DiskListerTest, StopsListingAHugeFolderOnceCancelled) {
  // A walk being stopped must not first list the rest of a folder of a million files.
  TempFolder folder;
  makeEmptyFiles(folder, 3000);
  std::unique_ptr<vistelo::FolderLister> lister = makeDiskLister();
  std::vector<vistelo::FoundItem> items;
  std::atomic<bool> cancel{true};
  lister->list(folder.path() + L"\\", items, cancel);
  // The flag is set before the call, so at most the first entry found gets through, not the rest
  // of the 3000.
  EXPECT_LE(items.size(), 1u);
}

}  // namespace
