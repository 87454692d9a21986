#include "view/picture_worker.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <unordered_set>

#include "view/picture_preparation.h"

namespace {

// Threads that take any job; more are started only for a picture the window waits for
// while every thread has been busy for long (a decode may hang in the library), up to
// the limit. Busy with an ordinary decode, a thread is soon free again, and a picture
// decoded by each of four threads at once would only cost memory.
constexpr int kSteadyThreads = 2;
constexpr int kMostThreads = 4;
constexpr DWORD kHungMilliseconds = 1500;

}  // namespace

// Shared by the window and the threads; a thread left behind at the end keeps it alive.
struct PictureWorker::State {
  HWND window = nullptr;
  std::mutex mutex;
  std::condition_variable wake;
  std::deque<vistelo::PrepareJob> jobs;  // pictures awaited first
  std::unordered_set<std::uint32_t> cancelled;
  std::deque<PreparedResult> results;
  std::vector<HANDLE> threads;
  int running = 0;  // threads alive
  int idle = 0;     // threads waiting for a job
  std::vector<DWORD> busySince;  // when each job in the works began
  bool aheadBusy = false;  // a picture is being prepared ahead
  bool stopping = false;

  bool awaitedJobWaits() const {
    for (const vistelo::PrepareJob& job : jobs)
      if (job.forShow && cancelled.count(job.id) == 0) return true;
    return false;
  }
  // Whether one more thread is worth starting now (called with the lock held).
  bool wantsThread() const {
    if (stopping || idle > 0 || running >= kMostThreads) return false;
    if (running < kSteadyThreads) return !jobs.empty();
    if (!awaitedJobWaits()) return false;
    const DWORD now = GetTickCount();
    for (DWORD since : busySince)
      if (now - since < kHungMilliseconds) return false;
    return true;
  }

  bool cancelledJob(std::uint32_t job) {
    std::lock_guard<std::mutex> lock(mutex);
    return stopping || cancelled.count(job) != 0;
  }
};

namespace {

struct ThreadStart {
  std::shared_ptr<PictureWorker::State> state;
};

// The next job this thread may take: a picture awaited, or one to prepare ahead when
// no other is. Cancelled jobs are dropped on the way.
bool nextJob(PictureWorker::State& state, vistelo::PrepareJob& job) {
  for (auto it = state.jobs.begin(); it != state.jobs.end();) {
    if (state.cancelled.erase(it->id) != 0) {
      it = state.jobs.erase(it);
      continue;
    }
    if (it->forShow || !state.aheadBusy) {
      job = std::move(*it);
      state.jobs.erase(it);
      return true;
    }
    ++it;
  }
  return false;
}

DWORD WINAPI prepareLoop(void* parameter) {
  std::shared_ptr<PictureWorker::State> state = static_cast<ThreadStart*>(parameter)->state;
  delete static_cast<ThreadStart*>(parameter);
  std::unique_lock<std::mutex> lock(state->mutex);
  for (;;) {
    vistelo::PrepareJob job;
    while (!state->stopping && !nextJob(*state, job)) {
      // Threads beyond the steady ones end once there is nothing for them.
      if (state->running > kSteadyThreads && state->jobs.empty()) {
        --state->running;
        return 0;
      }
      ++state->idle;
      state->wake.wait(lock);
      --state->idle;
    }
    if (state->stopping) break;
    if (!job.forShow) state->aheadBusy = true;
    // A picture prepared ahead yields the processor to the one awaited.
    SetThreadPriority(GetCurrentThread(), job.forShow ? THREAD_PRIORITY_NORMAL : THREAD_PRIORITY_BELOW_NORMAL);
    const DWORD began = GetTickCount();
    state->busySince.push_back(began);
    lock.unlock();

    const std::uint32_t id = job.id;
    std::unique_ptr<PreparedPicture> picture =
        preparePicture(job, [&state, id] { return state->cancelledJob(id); });

    lock.lock();
    if (!job.forShow) state->aheadBusy = false;
    for (auto it = state->busySince.begin(); it != state->busySince.end(); ++it) {
      if (*it == began) {
        state->busySince.erase(it);
        break;
      }
    }
    const bool wanted = !state->stopping && state->cancelled.erase(id) == 0;
    if (wanted) state->results.push_back({id, std::move(picture)});
    state->wake.notify_all();
    lock.unlock();
    if (wanted) PostMessageW(state->window, WM_PICTURE_READY, 0, 0);
    picture.reset();  // one nobody wants is freed here, outside the lock
    lock.lock();
  }
  --state->running;
  return 0;
}

}  // namespace

PictureWorker::PictureWorker(HWND window) : state_(std::make_shared<State>()) { state_->window = window; }

PictureWorker::~PictureWorker() {
  stop(0);
  for (HANDLE thread : state_->threads) CloseHandle(thread);
}

void PictureWorker::startThread() {
  auto* start = new ThreadStart{state_};
  HANDLE thread = CreateThread(nullptr, 0, prepareLoop, start, 0, nullptr);
  if (thread == nullptr) {
    delete start;
    return;
  }
  ++state_->running;
  state_->threads.push_back(thread);
}

void PictureWorker::submit(const vistelo::PrepareJob& job) {
  if (job.id == 0) return;
  std::lock_guard<std::mutex> lock(state_->mutex);
  if (state_->stopping) return;
  // Threads that have ended are let go of.
  for (auto it = state_->threads.begin(); it != state_->threads.end();) {
    if (WaitForSingleObject(*it, 0) == WAIT_OBJECT_0) {
      CloseHandle(*it);
      it = state_->threads.erase(it);
    } else {
      ++it;
    }
  }
  // The newest picture awaited comes first: it is the one on the user's mind.
  if (job.forShow) {
    state_->jobs.push_front(job);
  } else {
    state_->jobs.push_back(job);
  }
  if (state_->wantsThread()) startThread();
  state_->wake.notify_all();
}

void PictureWorker::promote(std::uint32_t job) {
  std::lock_guard<std::mutex> lock(state_->mutex);
  for (auto it = state_->jobs.begin(); it != state_->jobs.end(); ++it) {
    if (it->id != job) continue;
    vistelo::PrepareJob awaited = std::move(*it);
    state_->jobs.erase(it);
    awaited.forShow = true;
    state_->jobs.push_front(std::move(awaited));
    if (state_->wantsThread()) startThread();
    state_->wake.notify_all();
    return;
  }
}

void PictureWorker::nudge() {
  std::lock_guard<std::mutex> lock(state_->mutex);
  if (state_->wantsThread()) startThread();
}

void PictureWorker::cancel(const std::vector<std::uint32_t>& jobs) {
  if (jobs.empty()) return;
  std::lock_guard<std::mutex> lock(state_->mutex);
  for (std::uint32_t job : jobs) state_->cancelled.insert(job);
}

bool PictureWorker::takeResult(PreparedResult& result) {
  std::lock_guard<std::mutex> lock(state_->mutex);
  while (!state_->results.empty()) {
    result = std::move(state_->results.front());
    state_->results.pop_front();
    // Cancelled after it was done: dropped here, and forgotten.
    if (state_->cancelled.erase(result.job) == 0) return true;
  }
  return false;
}

bool PictureWorker::stop(DWORD milliseconds) {
  std::deque<PreparedResult> dropped;
  std::vector<HANDLE> threads;
  {
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->stopping = true;
    state_->jobs.clear();
    dropped.swap(state_->results);
    threads = state_->threads;
  }
  state_->wake.notify_all();
  bool ended = true;
  const DWORD until = GetTickCount() + milliseconds;
  for (HANDLE thread : threads) {
    const DWORD now = GetTickCount();
    const DWORD left = static_cast<LONG>(until - now) > 0 ? until - now : 0;
    if (WaitForSingleObject(thread, left) != WAIT_OBJECT_0) ended = false;
  }
  return ended;
}
