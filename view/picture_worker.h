#pragma once
// The threads that prepare pictures for the window. The window hands them jobs (a copy
// of the path and of the rule); each result goes into a queue the window owns, and a
// posted message that carries nothing says that one is waiting.
//
// One picture prepared ahead at a time, so that memory stays within bounds; a picture
// the window waits for never waits behind one prepared ahead. A decode that hangs inside
// the imaging library holds only its own thread: another takes the next job, and the
// program ends without waiting for it.

#include <windows.h>

#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

#include "app/worker_threads.h"
#include "view/prepare_book.h"
#include "view/prepared_picture.h"

// Posted to the window when a result is waiting; it carries nothing.
constexpr UINT WM_PICTURE_READY = WM_USER + 21;

struct PreparedResult {
  std::uint32_t job = 0;
  std::unique_ptr<PreparedPicture> picture;  // null: the picture does not load
};

class PictureWorker {
 public:
  explicit PictureWorker(HWND window);
  PictureWorker(const PictureWorker&) = delete;
  PictureWorker& operator=(const PictureWorker&) = delete;

  void submit(const vistelo::PrepareJob& job);
  // A job handed over to be prepared ahead is awaited now: when it still waits in the
  // queue it becomes one for showing and goes first.
  void promote(std::uint32_t job);
  // Called now and then while the window waits for a picture: when every thread has been
  // busy for long, another one takes the picture awaited.
  void nudge() { threads_.nudge(); }
  // The jobs are no longer wanted: dropped from the queue, given up between steps, or
  // their results dropped. A job not handed over yet is dropped when it is.
  void cancel(const std::vector<std::uint32_t>& jobs);
  // Takes the oldest result waiting; false when none is.
  bool takeResult(PreparedResult& result) { return threads_.take(result); }
  // Ends the threads, waiting at most `milliseconds` for those in the middle of a job.
  // False when some are still busy (inside the imaging library): they are left to end
  // with the process, and the library must not be shut down under them.
  bool stop(DWORD milliseconds) { return threads_.stop(milliseconds); }

 private:
  vistelo::WorkerThreads<vistelo::PrepareJob, PreparedResult> threads_;
  std::unordered_set<std::uint32_t> calledOffAhead_;  // job numbers are never used again
};
