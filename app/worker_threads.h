#pragma once
// The building block of the program's workers: a queue of jobs, threads that take them,
// the results handed back through a queue the window takes from, calling off, and a stop
// that waits a bounded time.
//
// A job is a copy of what it needs. Its result goes into the results queue, and then the
// `tell` function is called (on the worker thread): on Windows it posts a message that
// carries nothing, and the window takes what waits. A job called off, queued or in the
// works, hands nothing back; a result called off before it was taken is dropped.
//
// The state is shared by the block and its threads. A thread still in a job when a
// bounded stop gives up on it (stuck in a library call) keeps the state alive, finds it
// stopped when the job returns, and ends without touching anything else: the work
// function must own what it uses. Nothing here waits without a bound on the owner's side.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace vistelo {

template <typename Job, typename Result>
class WorkerThreads {
 public:
  // Asked by a job between its steps: true once it is called off or the block stops.
  using CalledOff = std::function<bool()>;

  struct Rules {
    // Does a job, on a worker thread.
    std::function<Result(const Job& job, const CalledOff& calledOff)> work;
    // Starts `body` on a new thread that nobody joins; false when none can be started.
    std::function<bool(std::function<void()> body)> startThread;
    // Threads started whenever jobs wait that no idle thread will take. With
    // `threadsWait`, they then wait for the next job; without, each ends when no job waits.
    int steadyThreads = 1;
    bool threadsWait = true;
    // Beyond those, up to `mostThreads` in all, one more is started only for an `urgent`
    // job while every job in the works has run for `hungMilliseconds` (a library call may
    // hang: it holds only its own thread). Those end when no job waits.
    int mostThreads = 1;
    std::uint64_t hungMilliseconds = 0;
    std::function<bool(const Job& job)> urgent;
    // Whether a thread may take `next` while `inTheWorks` are being done; unset: any.
    // Threads take the first queued job they may take.
    std::function<bool(const Job& next, const std::vector<const Job*>& inTheWorks)> mayTake;
    // The result of a job no thread can take (none runs, and none can be started).
    // Unset: the job waits for a later try (the next submit or nudge).
    std::function<Result(const Job& job)> noThread;
    // Milliseconds of a clock that never goes back; unset: the steady clock.
    std::function<std::uint64_t()> clock;
  };

  explicit WorkerThreads(Rules rules) : state_(std::make_shared<State>()) { state_->rules = std::move(rules); }
  // Stops without waiting: a thread in the middle of a job ends on its own.
  ~WorkerThreads() { stop(0); }
  WorkerThreads(const WorkerThreads&) = delete;
  WorkerThreads& operator=(const WorkerThreads&) = delete;

  // What is called after each result is queued (null: nothing). It must be quick, and
  // own what it uses: it may be called on a worker thread at any time.
  void tellTo(std::function<void()> tell) {
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->tell = std::move(tell);
  }

  // Queues a job under `id` (0 is no job), last or, with `first`, before every other.
  // Ignored once the block has stopped.
  void submit(std::uint32_t id, Job job, bool first = false) {
    std::function<void()> tell;
    {
      std::lock_guard<std::mutex> lock(state_->mutex);
      if (state_->stopping || id == 0) return;
      if (first) {
        state_->queue.push_front({id, std::move(job)});
      } else {
        state_->queue.push_back({id, std::move(job)});
      }
      tell = startThreadIfWanted();
      state_->wake.notify_all();
    }
    if (tell) tell();
  }

  // A queued job is changed by `change` and put before every other; false when no job
  // under `id` waits in the queue.
  bool bringForward(std::uint32_t id, const std::function<void(Job&)>& change) {
    std::function<void()> tell;
    {
      std::lock_guard<std::mutex> lock(state_->mutex);
      auto queued = state_->findQueued(id);
      if (queued == state_->queue.end()) return false;
      Queued moved = std::move(*queued);
      state_->queue.erase(queued);
      if (change) change(moved.job);
      state_->queue.push_front(std::move(moved));
      tell = startThreadIfWanted();
      state_->wake.notify_all();
    }
    if (tell) tell();
    return true;
  }

  // Tries again to start a thread the rules want (an urgent job waiting behind hung ones).
  void nudge() {
    std::function<void()> tell;
    {
      std::lock_guard<std::mutex> lock(state_->mutex);
      tell = startThreadIfWanted();
    }
    if (tell) tell();
  }

  // Calls off the one job out under `id` now: queued (dropped), in the works (it is told
  // to stop, and its result dropped) or done and not yet taken (dropped). Nothing of the
  // call-off stays behind: a later job under the same number is a job like any other.
  // False when no job under `id` is out.
  bool cancel(std::uint32_t id) {
    std::deque<Done> dropped;  // freed after the lock is let go of
    std::lock_guard<std::mutex> lock(state_->mutex);
    auto queued = state_->findQueued(id);
    if (queued != state_->queue.end()) {
      state_->queue.erase(queued);
      return true;
    }
    for (Working& working : state_->working) {
      if (working.id == id && !working.calledOff) {
        working.calledOff = true;
        return true;
      }
    }
    for (auto done = state_->results.begin(); done != state_->results.end(); ++done) {
      if (done->id != id) continue;
      dropped.push_back(std::move(*done));
      state_->results.erase(done);
      return true;
    }
    return false;
  }

  // Calls off every job out.
  void cancelAll() {
    std::deque<Queued> queued;
    std::deque<Done> done;
    std::lock_guard<std::mutex> lock(state_->mutex);
    queued.swap(state_->queue);
    done.swap(state_->results);
    for (Working& working : state_->working) working.calledOff = true;
  }

  // Takes the oldest result waiting; false when none is.
  bool take(Result& result) {
    std::lock_guard<std::mutex> lock(state_->mutex);
    if (state_->results.empty()) return false;
    result = std::move(state_->results.front().result);
    state_->results.pop_front();
    return true;
  }

  // Calls off everything, takes no more jobs and waits at most `milliseconds` for the
  // threads to end. False when some are still in a job: they end on their own.
  bool stop(std::uint32_t milliseconds) {
    std::deque<Queued> queued;
    std::deque<Done> done;
    std::unique_lock<std::mutex> lock(state_->mutex);
    state_->stopping = true;
    queued.swap(state_->queue);
    done.swap(state_->results);
    state_->wake.notify_all();
    State& state = *state_;
    return state.ended.wait_for(lock, std::chrono::milliseconds(milliseconds), [&state] { return state.threads == 0; });
  }

 private:
  struct Queued {
    std::uint32_t id;
    Job job;
  };
  struct Working {
    std::uint32_t id;
    Job job;
    std::uint64_t since;
    bool calledOff;
  };
  struct Done {
    std::uint32_t id;
    Result result;
  };

  struct State {
    Rules rules;
    std::mutex mutex;
    std::condition_variable wake;   // a job to take, or the stop
    std::condition_variable ended;  // a thread has ended
    std::deque<Queued> queue;
    std::list<Working> working;  // stays put while its thread works on the job
    std::deque<Done> results;
    std::function<void()> tell;
    int threads = 0;  // started and not yet ended
    int idle = 0;     // waiting for a job
    bool stopping = false;

    std::uint64_t now() const {
      if (rules.clock) return rules.clock();
      return static_cast<std::uint64_t>(
          std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
              .count());
    }

    typename std::deque<Queued>::iterator findQueued(std::uint32_t id) {
      auto it = queue.begin();
      while (it != queue.end() && it->id != id) ++it;
      return it;
    }

    // The first queued job a thread may take now; queue.end() when there is none.
    typename std::deque<Queued>::iterator nextJob() {
      if (!rules.mayTake) return queue.begin();
      std::vector<const Job*> inTheWorks;
      for (const Working& job : working) inTheWorks.push_back(&job.job);
      auto it = queue.begin();
      while (it != queue.end() && !rules.mayTake(it->job, inTheWorks)) ++it;
      return it;
    }

    bool wantsThread() const {
      if (stopping || threads >= rules.mostThreads || queue.size() <= static_cast<std::size_t>(idle)) return false;
      if (threads < rules.steadyThreads) return true;
      if (idle > 0 || rules.hungMilliseconds == 0 || !rules.urgent) return false;
      bool urgentWaits = false;
      for (const Queued& queued : queue) urgentWaits = urgentWaits || rules.urgent(queued.job);
      if (!urgentWaits) return false;
      const std::uint64_t at = now();
      for (const Working& job : working)
        if (at - job.since < rules.hungMilliseconds) return false;
      return true;
    }

    // Whether a thread with no job it may take ends now.
    bool threadEnds() const { return queue.empty() && (!rules.threadsWait || threads > rules.steadyThreads); }
  };

  // Called with the lock held. Returns the tell to call once the lock is let go of when
  // jobs were answered for want of a thread.
  std::function<void()> startThreadIfWanted() {
    State& state = *state_;
    if (!state.wantsThread()) return nullptr;
    ++state.threads;
    std::shared_ptr<State> shared = state_;
    if (state.rules.startThread && state.rules.startThread([shared] { run(*shared); })) return nullptr;
    --state.threads;
    if (state.threads > 0 || !state.rules.noThread) return nullptr;
    for (Queued& queued : state.queue) state.results.push_back({queued.id, state.rules.noThread(queued.job)});
    state.queue.clear();
    return state.tell;
  }

  // A worker thread; its starter holds a share of the state until it returns.
  static void run(State& state) {
    std::unique_lock<std::mutex> lock(state.mutex);
    while (!state.stopping) {
      auto next = state.nextJob();
      if (next == state.queue.end()) {
        if (state.threadEnds()) break;
        ++state.idle;
        state.wake.wait(lock);
        --state.idle;
        continue;
      }
      auto working =
          state.working.insert(state.working.end(), Working{next->id, std::move(next->job), state.now(), false});
      state.queue.erase(next);
      lock.unlock();
      {
        Result result = state.rules.work(working->job, [&state, working] {
          std::lock_guard<std::mutex> guard(state.mutex);
          return state.stopping || working->calledOff;
        });
        std::function<void()> tell;
        {
          std::lock_guard<std::mutex> guard(state.mutex);
          if (!state.stopping && !working->calledOff) {
            state.results.push_back({working->id, std::move(result)});
            tell = state.tell;
          }
          state.working.erase(working);
          // A job no thread could take while this one was in the works may be taken now.
          state.wake.notify_all();
        }
        if (tell) tell();
      }  // a result nobody wants is freed here, outside the lock
      lock.lock();
    }
    --state.threads;
    state.ended.notify_all();
  }

  std::shared_ptr<State> state_;
};

}  // namespace vistelo
