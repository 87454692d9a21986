#include "catalog/thumbnail_worker.h"

#include <objbase.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>

namespace {

// Two threads keep both cores of a small machine busy; more would only hold more
// decoded pictures in memory at once.
constexpr int kThreads = 2;

}  // namespace

// Shared by the window and the threads; a thread left behind at the end keeps it alive.
// A call-off reaches the one job out under that number at that moment: queued, being
// made or done. Nothing of it is kept beyond that job, so a number may be used again
// (each opening of the catalog numbers its jobs from 1) without a new job being taken
// for an old one.
struct ThumbnailWorker::State {
  // The job a thread is making, if any (id 0: none), and whether it was called off.
  struct Making {
    std::uint32_t id = 0;
    bool calledOff = false;
  };
  HWND window = nullptr;
  std::mutex mutex;
  std::condition_variable wake;
  std::deque<ThumbnailRequest> requests;
  std::vector<Making> making = std::vector<Making>(kThreads);
  std::deque<ThumbnailResult> results;
  std::vector<HANDLE> threads;
  bool stopping = false;

  bool calledOff(std::size_t slot) {
    std::lock_guard<std::mutex> lock(mutex);
    return stopping || making[slot].calledOff;
  }
};

namespace {

struct ThreadStart {
  std::shared_ptr<ThumbnailWorker::State> state;
  std::size_t slot;
};

DWORD WINAPI thumbnailLoop(void* parameter) {
  std::shared_ptr<ThumbnailWorker::State> state = static_cast<ThreadStart*>(parameter)->state;
  const std::size_t slot = static_cast<ThreadStart*>(parameter)->slot;
  delete static_cast<ThreadStart*>(parameter);
  // Shortcuts are read through the shell's link object.
  const bool com = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
  std::unique_lock<std::mutex> lock(state->mutex);
  for (;;) {
    while (!state->stopping && state->requests.empty()) state->wake.wait(lock);
    if (state->stopping) break;
    ThumbnailRequest request = std::move(state->requests.front());
    state->requests.pop_front();
    state->making[slot] = {request.id, false};
    lock.unlock();

    vistelo::Thumbnail thumbnail = makeThumbnail(request, [&state, slot] { return state->calledOff(slot); });

    lock.lock();
    // A thumbnail called off while it was made is dropped: it may be only half made.
    const bool wanted = !state->stopping && !state->making[slot].calledOff;
    state->making[slot] = {};
    HWND window = state->window;
    if (wanted) state->results.push_back({request.id, request.item, std::move(request.key), std::move(thumbnail)});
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
    auto* start = new ThreadStart{state_, static_cast<std::size_t>(i)};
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
    auto queued = std::find_if(state_->requests.begin(), state_->requests.end(),
                               [id](const ThumbnailRequest& request) { return request.id == id; });
    if (queued != state_->requests.end()) {
      state_->requests.erase(queued);
      continue;
    }
    // One being made is given up at its next step and its result dropped.
    auto making = std::find_if(state_->making.begin(), state_->making.end(),
                               [id](const State::Making& job) { return job.id == id && !job.calledOff; });
    if (making != state_->making.end()) {
      making->calledOff = true;
      continue;
    }
    auto done = std::find_if(state_->results.begin(), state_->results.end(),
                             [id](const ThumbnailResult& result) { return result.id == id; });
    if (done != state_->results.end()) state_->results.erase(done);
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
