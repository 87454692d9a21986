#include "view/paste_worker.h"

#include <deque>
#include <mutex>

#include "view/clipboard_read.h"

// Shared by the window and the thread; a thread left behind at the end keeps it alive.
struct PasteWorker::State {
  HWND window = nullptr;
  std::mutex mutex;
  bool hasNext = false;
  std::uint32_t newest = 0;
  std::deque<PasteResult> results;
  HANDLE thread = nullptr;
  bool running = false;  // the thread is in its loop
  bool stopping = false;

  bool outdated(std::uint32_t number) {
    std::lock_guard<std::mutex> lock(mutex);
    return stopping || number != newest;
  }
};

namespace {

struct ThreadStart {
  std::shared_ptr<PasteWorker::State> state;
};

DWORD WINAPI pasteLoop(void* parameter) {
  std::shared_ptr<PasteWorker::State> state = static_cast<ThreadStart*>(parameter)->state;
  delete static_cast<ThreadStart*>(parameter);
  std::unique_lock<std::mutex> lock(state->mutex);
  while (!state->stopping && state->hasNext) {
    const std::uint32_t number = state->newest;
    state->hasNext = false;
    lock.unlock();

    std::unique_ptr<PreparedPicture> picture =
        readClipboardPicture([&state, number] { return state->outdated(number); });

    lock.lock();
    // A paste given up for a newer one is not reported: the newer has its own result.
    if (state->stopping || number != state->newest) continue;
    state->results.push_back({number, std::move(picture)});
    lock.unlock();
    PostMessageW(state->window, WM_PASTE_READY, 0, 0);
    lock.lock();
  }
  state->running = false;
  return 0;
}

}  // namespace

PasteWorker::PasteWorker(HWND window) : state_(std::make_shared<State>()) { state_->window = window; }

PasteWorker::~PasteWorker() {
  stop(0);
  if (state_->thread != nullptr) CloseHandle(state_->thread);
}

void PasteWorker::submit(std::uint32_t number) {
  std::lock_guard<std::mutex> lock(state_->mutex);
  if (state_->stopping) return;
  state_->hasNext = true;
  state_->newest = number;
  state_->results.clear();
  if (state_->running) return;
  // The thread of the last paste has left its loop; it is let go of.
  if (state_->thread != nullptr) CloseHandle(state_->thread);
  auto* start = new ThreadStart{state_};
  state_->thread = CreateThread(nullptr, 0, pasteLoop, start, 0, nullptr);
  if (state_->thread == nullptr) {
    delete start;
    state_->hasNext = false;
    state_->results.push_back({number, nullptr});
    PostMessageW(state_->window, WM_PASTE_READY, 0, 0);
    return;
  }
  state_->running = true;
}

bool PasteWorker::takeResult(PasteResult& result) {
  std::lock_guard<std::mutex> lock(state_->mutex);
  if (state_->results.empty()) return false;
  result = std::move(state_->results.front());
  state_->results.pop_front();
  return true;
}

bool PasteWorker::stop(DWORD milliseconds) {
  HANDLE thread = nullptr;
  {
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->stopping = true;
    state_->hasNext = false;
    state_->results.clear();
    if (!state_->running) return true;
    thread = state_->thread;
  }
  return WaitForSingleObject(thread, milliseconds) == WAIT_OBJECT_0;
}
