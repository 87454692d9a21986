#include "view/picture_worker.h"

#include "app/worker_threads_win.h"
#include "view/picture_preparation.h"

namespace {

// Threads that take any job; more are started only for a picture the window waits for
// while every thread has been busy for long (a decode may hang in the library), up to
// the limit. Busy with an ordinary decode, a thread is soon free again, and a picture
// decoded by each of four threads at once would only cost memory.
constexpr int kSteadyThreads = 2;
constexpr int kMostThreads = 4;
constexpr std::uint64_t kHungMilliseconds = 1500;

using Threads = vistelo::WorkerThreads<vistelo::PrepareJob, PreparedResult>;

Threads::Rules pictureRules() {
  Threads::Rules rules;
  rules.work = [](const vistelo::PrepareJob& job, const Threads::CalledOff& calledOff) {
    // A picture prepared ahead yields the processor to the one awaited.
    SetThreadPriority(GetCurrentThread(), job.forShow ? THREAD_PRIORITY_NORMAL : THREAD_PRIORITY_BELOW_NORMAL);
    return PreparedResult{job.id, preparePicture(job, calledOff)};
  };
  rules.startThread = workerThreadStarter(false);
  rules.steadyThreads = kSteadyThreads;
  rules.mostThreads = kMostThreads;
  rules.hungMilliseconds = kHungMilliseconds;
  rules.urgent = [](const vistelo::PrepareJob& job) { return job.forShow; };
  // A picture awaited, or one to prepare ahead when no other is.
  rules.mayTake = [](const vistelo::PrepareJob& next, const std::vector<const vistelo::PrepareJob*>& inTheWorks) {
    if (next.forShow) return true;
    for (const vistelo::PrepareJob* job : inTheWorks)
      if (!job->forShow) return false;
    return true;
  };
  return rules;
}

}  // namespace

PictureWorker::PictureWorker(HWND window) : threads_(pictureRules()) {
  threads_.tellTo(postsTo(window, WM_PICTURE_READY));
}

void PictureWorker::submit(const vistelo::PrepareJob& job) {
  if (job.id == 0 || calledOffAhead_.erase(job.id) != 0) return;
  // The newest picture awaited comes first: it is the one on the user's mind.
  threads_.submit(job.id, job, job.forShow);
}

void PictureWorker::promote(std::uint32_t job) {
  threads_.bringForward(job, [](vistelo::PrepareJob& awaited) { awaited.forShow = true; });
}

void PictureWorker::cancel(const std::vector<std::uint32_t>& jobs) {
  for (std::uint32_t job : jobs)
    if (!threads_.cancel(job)) calledOffAhead_.insert(job);
}
