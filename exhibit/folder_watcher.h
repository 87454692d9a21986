#pragma once
// The auto-refresh watcher: a thread that waits for files and folders to appear,
// vanish or be renamed in the viewed folder, lets a burst of such changes settle, waits
// the latency and then posts WM_FOLDER_CHANGED to the window. It never touches the
// exhibit or the Viewer; the window rebuilds.

#include <windows.h>

#include <cstdint>
#include <string>

// wParam: the watcher's generation; a message of an older watcher is stale.
constexpr UINT WM_FOLDER_CHANGED = WM_USER + 11;

class FolderWatcher {
 public:
  FolderWatcher() = default;
  ~FolderWatcher() { stop(); }
  FolderWatcher(const FolderWatcher&) = delete;
  FolderWatcher& operator=(const FolderWatcher&) = delete;

  // Stops a running watcher, then watches `folder` (with its subfolders when asked).
  // A folder that cannot be watched gives a thread that only waits to be stopped.
  // False when the thread cannot be started.
  bool start(HWND window, const std::wstring& folder, bool subfolders, std::uint32_t latency,
             std::uint32_t generation);
  // Asks the thread to end and waits for it: it wakes at once, also during the latency.
  void stop();

 private:
  static DWORD WINAPI run(void* self);
  void watch();

  HWND window_ = nullptr;
  std::wstring folder_;
  bool subfolders_ = false;
  std::uint32_t latency_ = 0;
  std::uint32_t generation_ = 0;
  HANDLE stopEvent_ = nullptr;
  HANDLE thread_ = nullptr;
};
