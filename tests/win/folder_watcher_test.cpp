// The auto-refresh watcher: a stop never waits long on a watcher stuck in the file
// system, which then ends on its own with nothing of its FolderWatcher; and the viewed
// folder is followed by its path when it is renamed away and made again.
#include "exhibit/folder_watcher.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

#include "temp_folder.h"

namespace {

HANDLE entered = nullptr;  // set once the stuck opener is inside
HANDLE released = nullptr;  // lets it out

// Opens nothing until released, as FindFirstChangeNotificationW on an unreachable share.
HANDLE stuckOpener(const std::wstring&, bool, DWORD) {
  SetEvent(entered);
  WaitForSingleObject(released, 20000);
  return INVALID_HANDLE_VALUE;
}

bool waitUntil(const std::function<bool()>& done, DWORD milliseconds) {
  for (const DWORD began = GetTickCount(); !done(); Sleep(10))
    if (GetTickCount() - began > milliseconds) return false;
  return true;
}

TEST(FolderWatcherTest, AStuckWatcherIsLeftToEndOnItsOwnAfterABoundedStop) {
  TempFolder folder;
  entered = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  released = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  const long before = FolderWatcher::threadsRunning();
  auto watcher = std::make_unique<FolderWatcher>(&stuckOpener);
  ASSERT_TRUE(watcher->start(nullptr, folder.path(), false, 0, 1));
  ASSERT_EQ(WaitForSingleObject(entered, 5000), WAIT_OBJECT_0);

  // The stop runs beside the test, which never waits for it without a bound.
  std::atomic<bool> returned{false};
  bool ended = true;
  const DWORD began = GetTickCount();
  DWORD took = 0;
  std::thread stopper([&] {
    ended = watcher->stop(100);
    took = GetTickCount() - began;
    returned = true;
  });
  const bool inTime = waitUntil([&] { return returned.load(); }, 3000);
  if (!inTime) SetEvent(released);  // so that the stop can end and the test with it
  stopper.join();
  ASSERT_TRUE(inTime) << "the stop waited for a stuck watcher";
  EXPECT_FALSE(ended);
  EXPECT_LT(took, 1000u);

  // The FolderWatcher goes before its thread, which needs nothing of it to end.
  watcher.reset();
  EXPECT_EQ(FolderWatcher::threadsRunning(), before + 1);
  SetEvent(released);
  EXPECT_TRUE(waitUntil([&] { return FolderWatcher::threadsRunning() == before; }, 5000));
  CloseHandle(entered);
  CloseHandle(released);
}

// The news a watcher posts to a window of the test's own thread.
class Listener {
 public:
  Listener() {
    window_ = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  }
  ~Listener() { DestroyWindow(window_); }
  HWND window() const { return window_; }
  // Waits up to `milliseconds` for news; true when some came (all that came is taken).
  bool news(DWORD milliseconds) {
    bool got = false;
    for (const DWORD began = GetTickCount(); GetTickCount() - began < milliseconds;) {
      MSG message;
      while (PeekMessageW(&message, window_, WM_FOLDER_CHANGED, WM_FOLDER_CHANGED, PM_REMOVE)) got = true;
      if (got) return true;
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_POSTMESSAGE);
    }
    return false;
  }
  // Waits until the news has stopped coming for `quiet` milliseconds.
  void settle(DWORD quiet) {
    while (news(quiet)) {
    }
  }

 private:
  HWND window_ = nullptr;
};

void touch(const std::wstring& path) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  CloseHandle(file);
}

TEST(FolderWatcherTest, TheFolderIsFollowedByItsPathWhenItIsReplaced) {
  TempFolder base;
  const std::wstring watched = base.file(L"pictures");
  ASSERT_TRUE(CreateDirectoryW(watched.c_str(), nullptr));
  Listener listener;
  FolderWatcher watcher;
  ASSERT_TRUE(watcher.start(listener.window(), watched, true, 0, 7));
  Sleep(300);  // the thread has its notifications open

  touch(watched + L"\\a.bmp");
  EXPECT_TRUE(listener.news(5000)) << "a new file";
  listener.settle(600);

  // Renamed away: its pictures are gone from the path; made again: news again, and a
  // file in the new folder is news too.
  ASSERT_TRUE(MoveFileW(watched.c_str(), base.file(L"pictures.old").c_str()));
  EXPECT_TRUE(listener.news(5000)) << "the folder went away";
  listener.settle(600);
  ASSERT_TRUE(CreateDirectoryW(watched.c_str(), nullptr));
  EXPECT_TRUE(listener.news(5000)) << "the folder is back";
  listener.settle(600);
  touch(watched + L"\\b.bmp");
  EXPECT_TRUE(listener.news(5000)) << "a new file in the folder made again";
  listener.settle(600);
  touch(base.file(L"pictures.old") + L"\\c.bmp");
  EXPECT_FALSE(listener.news(1500)) << "the folder renamed away is not watched any more";
  touch(watched + L"\\d.bmp");
  EXPECT_TRUE(listener.news(5000)) << "the folder made again is still watched";

  // (Deleted and made again is the end-to-end tests': a folder deleted here, through
  // the system, stays until the watcher's own handles on it are closed.)
  EXPECT_TRUE(watcher.stop());
}

}  // namespace
