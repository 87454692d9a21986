#include "view/animation_streamer.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <vector>

#include "view/wic_animation.h"

namespace {

// Frames made ahead of the one asked for.
constexpr std::size_t kFramesAhead = 2;

// Threads that make frames and have not ended yet, those let go without a wait too.
std::atomic<int> liveThreads{0};

// Counts the thread out when it ends, after everything else of it has gone.
struct LiveThread {
  ~LiveThread() { --liveThreads; }
};

}  // namespace

struct AnimationStreamer::State {
  HWND window = nullptr;
  std::shared_ptr<const vistelo::AnimationSource> source;
  std::uint32_t frameCount = 0;
  std::uint32_t firstMade = 0;
  vistelo::Size32 frameSize;

  std::mutex mutex;
  std::condition_variable wake;
  struct Made {
    std::uint64_t sequence = 0;
    vistelo::PixelBuffer pixels;
    bool translucent = false;
  };
  std::deque<Made> ready;
  // Buffers of frames shown or dropped, made into frames again: a new one of a screen's
  // size costs more than making the frame in it.
  std::vector<vistelo::PixelBuffer> spare;
  std::uint64_t next = 0;     // the sequence the thread makes next
  bool restart = false;       // `next` was moved: the thread starts over from it
  std::atomic<bool> stopping{false};

  // Keeps a buffer for a frame to come; the mutex is held.
  void keepSpare(vistelo::PixelBuffer pixels) {
    if (pixels.size() == static_cast<std::size_t>(frameSize.width) * frameSize.height && spare.size() < kFramesAhead)
      spare.push_back(std::move(pixels));
  }

  // The sequence after `sequence` that the thread makes (the kept frames are skipped).
  std::uint64_t following(std::uint64_t sequence) const {
    ++sequence;
    if (sequence % frameCount < firstMade) sequence += firstMade - sequence % frameCount;
    return sequence;
  }
};

namespace {

DWORD WINAPI streamLoop(void* parameter) {
  const LiveThread live;
  std::shared_ptr<AnimationStreamer::State> state =
      *static_cast<std::shared_ptr<AnimationStreamer::State>*>(parameter);
  delete static_cast<std::shared_ptr<AnimationStreamer::State>*>(parameter);
  SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_BELOW_NORMAL);
  AnimationReader reader;
  const std::vector<std::uint8_t>& bytes = *state->source->bytes;
  const auto stopped = [&state] { return state->stopping.load(); };
  if (!reader.open(bytes.data(), bytes.size())) return 0;
  vistelo::PixelBuffer scratch;
  std::uint64_t making = 0;
  {
    std::unique_lock<std::mutex> lock(state->mutex);
    making = state->next;
    state->restart = false;
  }
  for (;;) {
    // Up to the frame to make: the reader composes every frame in order.
    const std::uint32_t frame = static_cast<std::uint32_t>(making % state->frameCount);
    while (static_cast<std::uint32_t>((reader.composed() + 1) % state->frameCount) != frame) {
      if (!reader.composeNext(stopped)) return 0;
    }
    const std::size_t framePixels = static_cast<std::size_t>(state->frameSize.width) * state->frameSize.height;
    vistelo::PixelBuffer pixels;
    {
      std::lock_guard<std::mutex> lock(state->mutex);
      if (!state->spare.empty()) {
        pixels = std::move(state->spare.back());
        state->spare.pop_back();
      }
    }
    bool translucent = false;
    const bool made = (pixels.size() == framePixels || pixels.allocate(framePixels)) &&
                      makeNextFrame(reader, *state->source, pixels.data(), scratch, stopped, translucent);
    std::unique_lock<std::mutex> lock(state->mutex);
    if (state->stopping) return 0;
    if (state->restart) {
      making = state->next;
      state->restart = false;
      state->keepSpare(std::move(pixels));
      continue;
    }
    if (made) {
      state->ready.push_back({making, std::move(pixels), translucent});
      PostMessageW(state->window, WM_ANIMATION_FRAME, 0, 0);
    }
    making = state->following(making);
    state->next = making;
    state->wake.wait(lock, [&state] { return state->stopping || state->restart || state->ready.size() < kFramesAhead; });
    if (state->stopping) return 0;
    if (state->restart) {
      making = state->next;
      state->restart = false;
    }
  }
}

}  // namespace

AnimationStreamer::AnimationStreamer(HWND window, std::shared_ptr<const vistelo::AnimationSource> source,
                                     std::uint32_t frameCount, std::uint32_t firstMade, vistelo::Size32 frameSize)
    : state_(std::make_shared<State>()) {
  if (source == nullptr || source->bytes == nullptr || frameCount == 0 || firstMade >= frameCount) return;
  state_->window = window;
  state_->source = std::move(source);
  state_->frameCount = frameCount;
  state_->firstMade = firstMade;
  state_->frameSize = frameSize;
  state_->next = firstMade;
  auto* start = new std::shared_ptr<State>(state_);
  ++liveThreads;
  thread_ = CreateThread(nullptr, 0, streamLoop, start, 0, nullptr);
  if (thread_ == nullptr) {
    delete start;
    --liveThreads;
  }
}

AnimationStreamer::~AnimationStreamer() {
  stop(0);
  if (thread_ != nullptr) CloseHandle(thread_);
}

bool AnimationStreamer::started() const { return thread_ != nullptr; }

bool AnimationStreamer::take(std::uint64_t sequence, vistelo::PixelBuffer& frame, bool& translucent) {
  std::lock_guard<std::mutex> lock(state_->mutex);
  bool taken = false;
  while (!state_->ready.empty() && state_->ready.front().sequence <= sequence) {
    if (state_->ready.front().sequence == sequence) {
      // The buffer of the frame shown before goes back to be made into another.
      std::swap(frame, state_->ready.front().pixels);
      translucent = state_->ready.front().translucent;
      taken = true;
    }
    state_->keepSpare(std::move(state_->ready.front().pixels));
    state_->ready.pop_front();
  }
  if (!taken) {
    // Not on its way: the thread goes to it (playing went back, or far ahead).
    const std::uint64_t ahead = state_->ready.empty() ? state_->next : state_->ready.front().sequence;
    if (ahead > sequence || sequence - ahead > state_->frameCount) {
      for (State::Made& made : state_->ready) state_->keepSpare(std::move(made.pixels));
      state_->ready.clear();
      state_->next = sequence;
      state_->restart = true;
    }
  }
  state_->wake.notify_all();
  return taken;
}

bool AnimationStreamer::stop(DWORD milliseconds) {
  if (thread_ == nullptr) return true;
  {
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->stopping = true;
    state_->ready.clear();
  }
  state_->wake.notify_all();
  return WaitForSingleObject(thread_, milliseconds) == WAIT_OBJECT_0;
}

bool waitForFrameThreads(DWORD milliseconds) {
  const ULONGLONG began = GetTickCount64();
  while (liveThreads.load() > 0) {
    if (GetTickCount64() - began >= milliseconds) return false;
    Sleep(5);
  }
  return true;
}
