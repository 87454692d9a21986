/*
 * Runs a selection job on its own thread. start hands a shared State to the thread, which works
 * through the items one at a time, or in groups for Recycle, and appends the outcomes to a queue.
 * The window drains that queue with take and gets a message once the run is over. A cancel or stop
 * is only seen between groups. Because the worker and the thread each hold the State, a stop that
 * times out can drop its reference while the thread runs on.
 */
#include "catalog/selection_worker.h"

#include <objbase.h>

#include <algorithm>
#include <deque>
#include <mutex>

#include "catalog/selection_file_steps.h"

// The mutex guards the queue, cancelled, ended and window. The job is written before the thread
// starts and only read after that.
struct SelectionWorker::State {
  HWND window = nullptr;
  SelectionJob job;
  std::mutex mutex;
  std::deque<vistelo::SelectionOutcome> outcomes;
  bool cancelled = false;
  bool ended = false;
};

namespace {

// How long the end of the catalog waits for the file in hand.
constexpr DWORD kEndMilliseconds = 2000;

// Files recycled by one call of the shell's operation.
constexpr std::size_t kRecycledAtOnce = 32;

// The next files of the job from `next` on: one, or a few to recycle together.
std::vector<vistelo::SelectionOutcome> doNext(const SelectionJob& job, std::size_t next) {
  std::vector<vistelo::SelectionOutcome> outcomes;
  // Recycle takes up to 32 of the remaining items, and the other tasks take one. Example: 70 items
  // to recycle go as 32, 32 and 6.
  const std::size_t count =
      job.task == vistelo::SelectionTask::kRecycle ? std::min(kRecycledAtOnce, job.items.size() - next) : 1;
  for (std::size_t i = next; i < next + count; ++i) outcomes.push_back({job.items[i], false, false});
  // The loop calls only while next is below the item count, so there is always a first outcome,
  // and Archive and Favorite handle only that one.
  vistelo::SelectionOutcome& first = outcomes.front();
  switch (job.task) {
    case vistelo::SelectionTask::kArchive:
      first.done = archiveFile(first.item.path, job.folder, job.logPath, first.logFailed);
      break;
    case vistelo::SelectionTask::kRecycle: {
      std::vector<std::wstring> paths;
      for (const vistelo::SelectionOutcome& outcome : outcomes) paths.push_back(outcome.item.path);
      const std::vector<bool> gone = recycleFiles(paths);
      for (std::size_t i = 0; i < outcomes.size(); ++i) outcomes[i].done = gone[i];
      break;
    }
    case vistelo::SelectionTask::kFavorite:
      first.done = shortcutToFile(job.folder, first.item.path);
      break;
  }
  return outcomes;
}

DWORD WINAPI selectionThread(void* parameter) {
  // The thread copies the handed-over shared_ptr before deleting it, so the State lives as long as
  // the thread needs it.
  std::shared_ptr<SelectionWorker::State> state = *static_cast<std::shared_ptr<SelectionWorker::State>*>(parameter);
  delete static_cast<std::shared_ptr<SelectionWorker::State>*>(parameter);
  // The shell's file operation and its link object want a single-threaded apartment.
  const bool com = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
  for (std::size_t next = 0; next < state->job.items.size();) {
    {
      std::lock_guard<std::mutex> lock(state->mutex);
      if (state->cancelled) break;
    }
    std::vector<vistelo::SelectionOutcome> outcomes = doNext(state->job, next);
    next += outcomes.size();
    // The lock is taken only after the files are done, so take never waits on a file operation.
    std::lock_guard<std::mutex> lock(state->mutex);
    for (vistelo::SelectionOutcome& outcome : outcomes) state->outcomes.push_back(std::move(outcome));
  }
  HWND window = nullptr;
  {
    std::lock_guard<std::mutex> lock(state->mutex);
    state->ended = true;
    // window is read under the lock, and stop nulls it, so no message is posted after a stop has
    // passed that point.
    window = state->window;
  }
  // CoUninitialize runs only when this thread's CoInitializeEx succeeded.
  if (com) CoUninitialize();
  if (window != nullptr) PostMessageW(window, WM_SELECTION_OUTCOMES, 0, 0);
  return 0;
}

}  // namespace

SelectionWorker::~SelectionWorker() { stop(kEndMilliseconds); }

bool SelectionWorker::start(HWND window, SelectionJob job) {
  // A run already going is cancelled and waited for (up to 2000 ms) before the new State is made.
  stop(kEndMilliseconds);
  auto state = std::make_shared<State>();
  state->window = window;
  state->job = std::move(job);
  // The heap copy carries a reference to the thread. When CreateThread fails, the thread never
  // runs, so it is deleted here and state_ is left unset.
  auto* handOver = new std::shared_ptr<State>(state);
  thread_ = CreateThread(nullptr, 0, selectionThread, handOver, 0, nullptr);
  if (thread_ == nullptr) {
    delete handOver;
    return false;
  }
  state_ = std::move(state);
  return true;
}

void SelectionWorker::cancel() {
  if (state_ == nullptr) return;
  std::lock_guard<std::mutex> lock(state_->mutex);
  state_->cancelled = true;
}

bool SelectionWorker::take(std::vector<vistelo::SelectionOutcome>& outcomes, std::size_t most, bool& ended) {
  outcomes.clear();
  ended = state_ == nullptr;
  if (state_ == nullptr) return false;
  std::lock_guard<std::mutex> lock(state_->mutex);
  while (!state_->outcomes.empty() && outcomes.size() < most) {
    outcomes.push_back(std::move(state_->outcomes.front()));
    state_->outcomes.pop_front();
  }
  // ended is only true once the thread has finished and the queue is empty, so outcomes still
  // waiting delay it.
  ended = state_->ended && state_->outcomes.empty();
  return !state_->outcomes.empty();
}

bool SelectionWorker::stop(DWORD milliseconds) {
  cancel();
  bool ended = true;
  if (thread_ != nullptr) {
    // The handle is closed even on a timeout; the thread keeps running with its own reference to
    // the State.
    ended = WaitForSingleObject(thread_, milliseconds) == WAIT_OBJECT_0;
    CloseHandle(thread_);
    thread_ = nullptr;
  }
  if (state_ != nullptr) {
    // Nothing more goes to the window.
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->window = nullptr;
  }
  state_.reset();
  return ended;
}
