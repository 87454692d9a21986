#include "exhibit/dropped_paths.h"

#include <gtest/gtest.h>
#include <shlobj.h>

#include <cstring>

namespace {

// A drop handle as the shell builds one: DROPFILES followed by the wide paths, each
// ended by a zero, and one more zero at the end.
HDROP makeDrop(const std::vector<std::wstring>& paths) {
  std::size_t units = 1;
  for (const std::wstring& p : paths) units += p.size() + 1;
  const std::size_t bytes = sizeof(DROPFILES) + units * sizeof(wchar_t);
  HGLOBAL memory = GlobalAlloc(GHND, bytes);
  if (memory == nullptr) return nullptr;
  auto* header = static_cast<DROPFILES*>(GlobalLock(memory));
  header->pFiles = sizeof(DROPFILES);
  header->fWide = TRUE;
  auto* text = reinterpret_cast<wchar_t*>(reinterpret_cast<BYTE*>(header) + sizeof(DROPFILES));
  for (const std::wstring& p : paths) {
    std::memcpy(text, p.c_str(), (p.size() + 1) * sizeof(wchar_t));
    text += p.size() + 1;
  }
  *text = 0;
  GlobalUnlock(memory);
  return static_cast<HDROP>(memory);
}

TEST(DroppedPathsTest, PathsTooLongForABufferAreLeftOutNotCut) {
  const std::wstring fits = L"C:\\pictures\\" + std::wstring(MAX_PATH - 1 - 12, L'f');  // 259 units
  const std::wstring tooLong = L"C:\\pictures\\" + std::wstring(MAX_PATH - 12, L'l');   // 260 units
  const std::wstring muchLonger = L"C:\\pictures\\" + std::wstring(400, L'x') + L".jpg";
  HDROP drop = makeDrop({L"C:\\a.jpg", tooLong, fits, muchLonger, L"D:\\folder"});
  ASSERT_NE(drop, nullptr);
  EXPECT_EQ(droppedPaths(drop), (std::vector<std::wstring>{L"C:\\a.jpg", fits, L"D:\\folder"}));
  GlobalFree(drop);
}

}  // namespace
