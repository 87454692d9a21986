#pragma once
// The auto-refresh watcher: a thread that waits for files and folders to appear,
// vanish or be renamed in the viewed folder, lets a burst of such changes settle, waits
// the latency and then posts WM_FOLDER_CHANGED to the window. It never touches the
// exhibit or the Viewer; the window rebuilds.
//
// The folder is followed by its path. When the path no longer names the folder watched
// (it was deleted, or renamed away and perhaps made again) its pictures are gone, which
// is news; the thread then watches the nearest folder above it, and looks again at a
// bounded interval, until a folder of that path is there, which is news again, and
// watches that one.
//
// The thread owns what it uses (a record it shares with its FolderWatcher and which
// goes with whichever lets go of it last), so a stop need not wait for it to end: one
// stuck in the file system (an unreachable share) is left to end on its own.

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>

// wParam: the watcher's generation; a message of an older watcher is stale.
constexpr UINT WM_FOLDER_CHANGED = WM_USER + 11;

class FolderWatcher {
 public:
  // Opens a change notification as FindFirstChangeNotificationW does; tests put in one
  // of their own.
  using Opener = HANDLE (*)(const std::wstring& folder, bool subtree, DWORD filter);
  // How long a stop waits for the thread before leaving it to end on its own.
  static constexpr DWORD kStopMilliseconds = 200;

  explicit FolderWatcher(Opener opener = nullptr);
  ~FolderWatcher() { stop(); }
  FolderWatcher(const FolderWatcher&) = delete;
  FolderWatcher& operator=(const FolderWatcher&) = delete;

  // Stops a running watcher, then watches `folder` (with its subfolders when asked).
  // A folder that cannot be watched gives a thread that only looks, now and then,
  // whether it went away. False when the thread cannot be started.
  bool start(HWND window, const std::wstring& folder, bool subfolders, std::uint32_t latency,
             std::uint32_t generation);
  // Asks the thread to end; it wakes at once, also during the latency. Waits for it at
  // most `milliseconds`: false when it has not ended by then.
  bool stop(DWORD milliseconds = kStopMilliseconds);

  // Watcher threads still running in the process, those left to end on their own included.
  static long threadsRunning();

  struct Watch;

 private:
  Opener opener_;
  std::shared_ptr<Watch> watch_;
  HANDLE thread_ = nullptr;
};
