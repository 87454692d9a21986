// The shell verbs by name: "copy" puts the files on the clipboard the way the shell
// does, for a paste in any file manager; files the shell cannot find do nothing.
#include "ui/shell_menu.h"

#include <gtest/gtest.h>
#include <ole2.h>
#include <shellapi.h>

#include <string>
#include <vector>

#include "temp_folder.h"

namespace {

class OleThread : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr))); }
  void TearDown() override { OleUninitialize(); }
};

void writeFile(const std::wstring& path) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  WriteFile(file, "x", 1, &written, nullptr);
  CloseHandle(file);
}

// The files the clipboard's CF_HDROP names, in order.
std::vector<std::wstring> droppedFiles() {
  std::vector<std::wstring> files;
  if (!OpenClipboard(nullptr)) return files;
  if (HANDLE data = GetClipboardData(CF_HDROP)) {
    HDROP drop = static_cast<HDROP>(data);
    const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
      wchar_t name[MAX_PATH];
      if (DragQueryFileW(drop, i, name, MAX_PATH) > 0) files.push_back(name);
    }
  }
  CloseClipboard();
  return files;
}

void emptyClipboard() {
  if (OpenClipboard(nullptr)) {
    EmptyClipboard();
    CloseClipboard();
  }
}

TEST_F(OleThread, CopyPutsTheFilesOnTheClipboard) {
  TempFolder folder;
  const std::vector<std::wstring> paths = {folder.file(L"a.jpg"), folder.file(L"b.jpg")};
  for (const std::wstring& path : paths) writeFile(path);
  emptyClipboard();
  ASSERT_TRUE(invokeShellVerb(paths, "copy"));
  OleFlushClipboard();
  std::vector<std::wstring> files = droppedFiles();
  for (std::wstring& file : files) file = file.substr(file.find_last_of(L'\\') + 1);
  EXPECT_EQ(files, (std::vector<std::wstring>{L"a.jpg", L"b.jpg"}));
  emptyClipboard();
}

TEST_F(OleThread, MissingOrNoFilesDoNothing) {
  TempFolder folder;
  emptyClipboard();
  EXPECT_FALSE(invokeShellVerb({folder.file(L"missing.jpg")}, "copy"));
  EXPECT_FALSE(invokeShellVerb({}, "copy"));
  ShellContextMenu record;
  const std::vector<std::wstring> none;
  EXPECT_EQ(showShellMenu(record, none, 0, 0, nullptr), 0);
  EXPECT_EQ(record.menu, nullptr);
  EXPECT_TRUE(droppedFiles().empty());
}

// While the shell's menu is tracked: the items it shows, then the menu is dismissed.
int shownItems = -1;

void CALLBACK dismissShownMenu(HWND, UINT, UINT_PTR, DWORD) {
  HWND popup = FindWindowW(L"#32768", nullptr);
  if (popup == nullptr || !IsWindowVisible(popup)) return;
  HMENU menu = reinterpret_cast<HMENU>(SendMessageW(popup, MN_GETHMENU, 0, 0));
  shownItems = menu != nullptr ? GetMenuItemCount(menu) : 0;
  EndMenu();
}

TEST_F(OleThread, ContextMenuOfAFileShowsTheShellsItemsAndDismissedRunsNothing) {
  TempFolder folder;
  const std::vector<std::wstring> paths = {folder.file(L"a.jpg")};
  writeFile(paths[0]);
  HWND owner = CreateWindowExW(0, L"STATIC", L"owner", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(owner, nullptr);
  const LONG_PTR procedure = GetWindowLongPtrW(owner, GWLP_WNDPROC);
  shownItems = -1;
  const UINT_PTR timer = SetTimer(nullptr, 0, 50, dismissShownMenu);
  ShellContextMenu record;
  EXPECT_EQ(showShellMenu(record, paths, 20, 20, owner), 0);
  KillTimer(nullptr, timer);
  EXPECT_GT(shownItems, 0);
  EXPECT_NE(record.menu, nullptr);
  EXPECT_GE(record.version, 1);
  // The owner's own window procedure is back once the menu has returned.
  EXPECT_EQ(GetWindowLongPtrW(owner, GWLP_WNDPROC), procedure);
  record.release();
  DestroyWindow(owner);
}

}  // namespace
