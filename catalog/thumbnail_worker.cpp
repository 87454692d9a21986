#include "catalog/thumbnail_worker.h"

#include <objbase.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <unordered_set>

namespace {

// Two threads keep both cores of a small machine busy; more would only hold more
// decoded pictures in memory at once.
constexpr int kThreads = 2;

}  // namespace

// Shared by the window and the threads; a thread left behind at the end keeps it alive.
struct ThumbnailWorker::State {
  HWND window = nullptr;
  std::mutex mutex;
  std::condition_variable wake;
  std::deque<ThumbnailRequest> requests;
  std::unordered_set<std::uint32_t> cancelled;
  std::deque<ThumbnailResult> results;
  std::vector<HANDLE> threads;
  bool stopping = false;

  bool calledOff(std::uint32_t id) {
    std::lock_guard<std::mutex> lock(mutex);
    return stopping || cancelled.count(id) != 0;
  }
};

namespace {

struct ThreadStart {
  std::shared_ptr<ThumbnailWorker::State> state;
};

DWORD WINAPI thumbnailLoop(void* parameter) {
  std::shared_ptr<ThumbnailWorker::State> state = static_cast<ThreadStart*>(parameter)->state;
  delete static_cast<ThreadStart*>(parameter);
  // Shortcuts are read through the shell's link object.
  const bool com = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
  std::unique_lock<std::mutex> lock(state->mutex);
  for (;;) {
    while (!state->stopping && state->requests.empty()) state->wake.wait(lock);
    if (state->stopping) break;
    ThumbnailRequest request = std::move(state->requests.front());
    state->requests.pop_front();
    if (state->cancelled.erase(request.id) != 0) continue;
    lock.unlock();

    const std::uint32_t id = request.id;
    vistelo::Thumbnail thumbnail = makeThumbnail(request, [&state, id] { return state->calledOff(id); });

    lock.lock();
    // A thumbnail called off while it was made is dropped: it may be only half made.
    const bool wanted = !state->stopping && state->cancelled.erase(id) == 0;
    HWND window = state->window;
    if (wanted) state->results.push_back({id, request.item, std::move(request.key), std::move(thumbnail)});
    lock.unlock();
    if (wanted && window != nullptr) PostMessageW(window, WM_THUMBNAIL_READY, 0, 0);
    lock.lock();
  }
  lock.unlock();
  if (com) CoUninitialize();
  return 0;
}

}  // namespace

ThumbnailWorker::ThumbnailWorker() : state_(std::make_shared<State>()) {
  for (int i = 0; i < kThreads; ++i) {
    auto* start = new ThreadStart{state_};
    HANDLE thread = CreateThread(nullptr, 0, thumbnailLoop, start, 0, nullptr);
    if (thread == nullptr) {
      delete start;
      continue;
    }
    state_->threads.push_back(thread);
  }
}

ThumbnailWorker::~ThumbnailWorker() {
  stop(0);
  for (HANDLE thread : state_->threads) CloseHandle(thread);
}

void ThumbnailWorker::tell(HWND window) {
  std::lock_guard<std::mutex> lock(state_->mutex);
  state_->window = window;
}

void ThumbnailWorker::submit(const ThumbnailRequest& request) {
  std::lock_guard<std::mutex> lock(state_->mutex);
  if (state_->stopping || request.id == 0) return;
  state_->requests.push_back(request);
  state_->wake.notify_one();
}

void ThumbnailWorker::cancel(const std::vector<std::uint32_t>& ids) {
  if (ids.empty()) return;
  std::lock_guard<std::mutex> lock(state_->mutex);
  for (std::uint32_t id : ids) {
    bool queued = false;
    for (auto it = state_->requests.begin(); it != state_->requests.end(); ++it) {
      if (it->id != id) continue;
      state_->requests.erase(it);
      queued = true;
      break;
    }
    // One being made is given up at its next step; one already done is dropped below.
    if (!queued) state_->cancelled.insert(id);
  }
  for (auto it = state_->results.begin(); it != state_->results.end();) {
    if (state_->cancelled.erase(it->id) != 0) {
      it = state_->results.erase(it);
    } else {
      ++it;
    }
  }
}

bool ThumbnailWorker::takeResult(ThumbnailResult& result) {
  std::lock_guard<std::mutex> lock(state_->mutex);
  if (state_->results.empty()) return false;
  result = std::move(state_->results.front());
  state_->results.pop_front();
  return true;
}

bool ThumbnailWorker::stop(DWORD milliseconds) {
  std::deque<ThumbnailResult> dropped;
  {
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->stopping = true;
    state_->requests.clear();
    dropped.swap(state_->results);
  }
  state_->wake.notify_all();
  bool ended = true;
  const DWORD until = GetTickCount() + milliseconds;
  for (HANDLE thread : state_->threads) {
    const DWORD now = GetTickCount();
    const DWORD left = static_cast<LONG>(until - now) > 0 ? until - now : 0;
    if (WaitForSingleObject(thread, left) != WAIT_OBJECT_0) ended = false;
  }
  return ended;
}
