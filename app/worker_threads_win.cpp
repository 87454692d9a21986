/*
 * Starts Win32 threads for the worker block that nobody joins, each optionally in a COM apartment,
 * and builds the tell that posts an empty message to a window.
 */
#include "app/worker_threads_win.h"

#include <objbase.h>

#include <memory>
#include <utility>

namespace {

struct ThreadStart {
  std::function<void()> body;
  bool com;
};

DWORD WINAPI workerThread(void* parameter) {
  std::unique_ptr<ThreadStart> start(static_cast<ThreadStart*>(parameter));
  // CoUninitialize runs only when CoInitializeEx succeeded, so the two stay paired.
  const bool com = start->com && SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
  start->body();
  if (com) CoUninitialize();
  return 0;
}

}  // namespace

std::function<bool(std::function<void()> body)> workerThreadStarter(bool com) {
  return [com](std::function<void()> body) {
    // The thread takes ownership through its unique_ptr. If CreateThread fails, it is freed here
    // instead.
    auto* start = new ThreadStart{std::move(body), com};
    HANDLE thread = CreateThread(nullptr, 0, workerThread, start, 0, nullptr);
    if (thread == nullptr) {
      delete start;
      return false;
    }
    CloseHandle(thread);
    return true;
  };
}

std::function<void()> postsTo(HWND window, UINT message) {
  return [window, message] { PostMessageW(window, message, 0, 0); };
}
