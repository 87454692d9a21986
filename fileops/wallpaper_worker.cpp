#include "fileops/wallpaper_worker.h"

#include <deque>
#include <mutex>

// Shared by the window and the thread; a thread left behind at the end keeps it alive.
struct WallpaperWorker::State {
  HWND window = nullptr;
  std::mutex mutex;
  WallpaperJob next;
  bool hasNext = false;
  std::uint32_t newest = 0;
  std::deque<WallpaperResult> results;
  HANDLE thread = nullptr;
  bool busy = false;  // the thread is in its loop
  bool stopping = false;

  bool outdated(std::uint32_t number) {
    std::lock_guard<std::mutex> lock(mutex);
    return stopping || number != newest;
  }
};

namespace {

struct ThreadStart {
  std::shared_ptr<WallpaperWorker::State> state;
};

DWORD WINAPI renderLoop(void* parameter) {
  std::shared_ptr<WallpaperWorker::State> state = static_cast<ThreadStart*>(parameter)->state;
  delete static_cast<ThreadStart*>(parameter);
  std::unique_lock<std::mutex> lock(state->mutex);
  while (!state->stopping && state->hasNext) {
    const WallpaperJob job = std::move(state->next);
    state->hasNext = false;
    lock.unlock();

    const std::uint32_t number = job.number;
    const bool written = renderWallpaper(job, [&state, number] { return state->outdated(number); });

    lock.lock();
    // A stale result is not reported: the newer job has its own.
    if (state->stopping || number != state->newest) continue;
    state->results.push_back({number, job.style, written});
    lock.unlock();
    PostMessageW(state->window, WM_WALLPAPER_READY, 0, 0);
    lock.lock();
  }
  state->busy = false;
  return 0;
}

}  // namespace

WallpaperWorker::WallpaperWorker(HWND window) : state_(std::make_shared<State>()) { state_->window = window; }

WallpaperWorker::~WallpaperWorker() {
  stop(0);
  if (state_->thread != nullptr) CloseHandle(state_->thread);
}

void WallpaperWorker::submit(const WallpaperJob& job) {
  std::lock_guard<std::mutex> lock(state_->mutex);
  if (state_->stopping) return;
  state_->next = job;
  state_->hasNext = true;
  state_->newest = job.number;
  if (state_->busy) return;
  // The thread of the last job has left its loop; it is let go of.
  if (state_->thread != nullptr) CloseHandle(state_->thread);
  auto* start = new ThreadStart{state_};
  state_->thread = CreateThread(nullptr, 0, renderLoop, start, 0, nullptr);
  if (state_->thread == nullptr) {
    delete start;
    state_->hasNext = false;
    state_->results.push_back({job.number, job.style, false});
    PostMessageW(state_->window, WM_WALLPAPER_READY, 0, 0);
    return;
  }
  state_->busy = true;
}

bool WallpaperWorker::takeResult(WallpaperResult& result) {
  std::lock_guard<std::mutex> lock(state_->mutex);
  if (state_->results.empty()) return false;
  result = state_->results.front();
  state_->results.pop_front();
  return true;
}

bool WallpaperWorker::stop(DWORD milliseconds) {
  HANDLE thread = nullptr;
  {
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->stopping = true;
    state_->hasNext = false;
    state_->results.clear();
    if (!state_->busy) return true;
    thread = state_->thread;
  }
  return WaitForSingleObject(thread, milliseconds) == WAIT_OBJECT_0;
}
