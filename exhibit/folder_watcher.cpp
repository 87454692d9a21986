#include "exhibit/folder_watcher.h"

#include "exhibit/change_settling.h"

bool FolderWatcher::start(HWND window, const std::wstring& folder, bool subfolders, std::uint32_t latency,
                          std::uint32_t generation) {
  stop();
  window_ = window;
  folder_ = folder;
  subfolders_ = subfolders;
  latency_ = latency;
  generation_ = generation;
  stopEvent_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  if (stopEvent_ == nullptr) return false;
  thread_ = CreateThread(nullptr, 0, &FolderWatcher::run, this, 0, nullptr);
  if (thread_ == nullptr) {
    CloseHandle(stopEvent_);
    stopEvent_ = nullptr;
    return false;
  }
  return true;
}

void FolderWatcher::stop() {
  if (thread_ != nullptr) {
    SetEvent(stopEvent_);
    WaitForSingleObject(thread_, INFINITE);
    CloseHandle(thread_);
    thread_ = nullptr;
  }
  if (stopEvent_ != nullptr) {
    CloseHandle(stopEvent_);
    stopEvent_ = nullptr;
  }
}

DWORD WINAPI FolderWatcher::run(void* self) {
  static_cast<FolderWatcher*>(self)->watch();
  return 0;
}

void FolderWatcher::watch() {
  // Creations, deletions and renames of files and folders; not content or attributes.
  HANDLE change = FindFirstChangeNotificationW(folder_.c_str(), subfolders_ ? TRUE : FALSE,
                                               FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME);
  if (change == INVALID_HANDLE_VALUE) {
    WaitForSingleObject(stopEvent_, INFINITE);
    return;
  }
  vistelo::ChangeSettling settling;
  const HANDLE waits[2] = {stopEvent_, change};
  for (;;) {
    const std::uint32_t timeout = settling.waitFor(GetTickCount64());
    const DWORD woke = WaitForMultipleObjects(2, waits, FALSE, timeout == vistelo::ChangeSettling::kForever ? INFINITE : timeout);
    if (woke == WAIT_OBJECT_0 || woke == WAIT_FAILED) break;
    if (woke == WAIT_OBJECT_0 + 1) {
      settling.changed(GetTickCount64());
      if (!FindNextChangeNotification(change)) break;
      continue;
    }
    if (!settling.due(GetTickCount64())) continue;
    // The latency, cut short by a stop request.
    if (latency_ > 0 && WaitForSingleObject(stopEvent_, latency_) == WAIT_OBJECT_0) break;
    settling.rebuildAsked();
    PostMessageW(window_, WM_FOLDER_CHANGED, generation_, 0);
  }
  FindCloseChangeNotification(change);
}
