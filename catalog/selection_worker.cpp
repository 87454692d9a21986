#include "catalog/selection_worker.h"

#include <objbase.h>

#include <deque>
#include <mutex>

#include "catalog/selection_file_steps.h"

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

vistelo::SelectionOutcome doOne(const SelectionJob& job, const vistelo::SelectionItem& item) {
  vistelo::SelectionOutcome outcome;
  outcome.item = item;
  switch (job.task) {
    case vistelo::SelectionTask::kArchive:
      outcome.done = archiveFile(item.path, job.folder, job.logPath, outcome.logFailed);
      break;
    case vistelo::SelectionTask::kRecycle:
      outcome.done = recycleFile(item.path);
      break;
    case vistelo::SelectionTask::kFavorite:
      outcome.done = shortcutToFile(job.folder, item.path);
      break;
  }
  return outcome;
}

DWORD WINAPI selectionThread(void* parameter) {
  std::shared_ptr<SelectionWorker::State> state = *static_cast<std::shared_ptr<SelectionWorker::State>*>(parameter);
  delete static_cast<std::shared_ptr<SelectionWorker::State>*>(parameter);
  // The shell's file operation and its link object want a single-threaded apartment.
  const bool com = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
  for (const vistelo::SelectionItem& item : state->job.items) {
    {
      std::lock_guard<std::mutex> lock(state->mutex);
      if (state->cancelled) break;
    }
    vistelo::SelectionOutcome outcome = doOne(state->job, item);
    std::lock_guard<std::mutex> lock(state->mutex);
    state->outcomes.push_back(std::move(outcome));
  }
  HWND window = nullptr;
  {
    std::lock_guard<std::mutex> lock(state->mutex);
    state->ended = true;
    window = state->window;
  }
  if (com) CoUninitialize();
  if (window != nullptr) PostMessageW(window, WM_SELECTION_OUTCOMES, 0, 0);
  return 0;
}

}  // namespace

SelectionWorker::~SelectionWorker() { stop(kEndMilliseconds); }

bool SelectionWorker::start(HWND window, SelectionJob job) {
  stop(kEndMilliseconds);
  auto state = std::make_shared<State>();
  state->window = window;
  state->job = std::move(job);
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
  ended = state_->ended && state_->outcomes.empty();
  return !state_->outcomes.empty();
}

bool SelectionWorker::stop(DWORD milliseconds) {
  cancel();
  bool ended = true;
  if (thread_ != nullptr) {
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
