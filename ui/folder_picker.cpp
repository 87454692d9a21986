/*
 * Runs the shell's folder browser with COM started for the call. The start folder is passed to a
 * callback that preselects it, and the chosen item is turned into a file-system path.
 */
#include "ui/folder_picker.h"

#include <shlobj.h>

namespace {

int CALLBACK preselectCallback(HWND dialog, UINT message, LPARAM, LPARAM data) {
  if (message == BFFM_INITIALIZED && data != 0) SendMessageW(dialog, BFFM_SETSELECTIONW, TRUE, data);
  return 0;
}

}  // namespace

bool pickFolderWithShell(HWND owner, const wchar_t* title, const std::wstring& start, UINT flags,
                         std::wstring& chosen) {
  wchar_t full[MAX_PATH] = L"";
  if (!start.empty()) {
    const DWORD length = GetFullPathNameW(start.c_str(), MAX_PATH, full, nullptr);
    // A path that fails or does not fit MAX_PATH is dropped, and the picker opens without a
    // preselection.
    if (length == 0 || length >= MAX_PATH) full[0] = 0;
  }
  const HRESULT com = CoInitialize(nullptr);
  bool picked = false;
  IMalloc* allocator = nullptr;
  if (SUCCEEDED(SHGetMalloc(&allocator))) {
    BROWSEINFOW browse = {};
    browse.hwndOwner = owner;
    browse.lpszTitle = title;
    browse.ulFlags = flags;
    browse.lpfn = preselectCallback;
    browse.lParam = full[0] != 0 ? reinterpret_cast<LPARAM>(full) : 0;
    LPITEMIDLIST item = SHBrowseForFolderW(&browse);
    if (item != nullptr) {
      wchar_t path[MAX_PATH] = L"";
      if (SHGetPathFromIDListW(item, path) && path[0] != 0) {
        chosen = path;
        picked = true;
      }
      // The item list is freed with the shell's allocator.
      allocator->Free(item);
    }
    allocator->Release();
  }
  // Only a successful CoInitialize, S_FALSE included, is balanced.
  if (SUCCEEDED(com)) CoUninitialize();
  return picked;
}
