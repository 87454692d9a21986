#pragma once
// The threads that make the catalog's thumbnails. The catalog hands them requests (a
// copy of what each needs); each result goes into a queue, and a posted message that
// carries nothing tells the window one is waiting. Requests called off are dropped
// from the queue, or given up between the steps of a thumbnail being made.
//
// Owned by the Viewer, so that it outlives any one opening of the catalog; the threads
// are ended at teardown, before the imaging library is shut down.

#include <windows.h>

#include <cstdint>
#include <vector>

#include "app/worker_threads.h"
#include "catalog/thumbnail_maker.h"

// Posted to the window the results are for; it carries nothing.
constexpr UINT WM_THUMBNAIL_READY = WM_USER + 24;

struct ThumbnailResult {
  std::uint32_t id = 0;
  std::uint32_t item = 0;
  vistelo::ThumbKey key;
  vistelo::Thumbnail thumbnail;
};

class ThumbnailWorker {
 public:
  ThumbnailWorker();
  ThumbnailWorker(const ThumbnailWorker&) = delete;
  ThumbnailWorker& operator=(const ThumbnailWorker&) = delete;

  // Where the news of a result goes from now on (null: nowhere).
  void tell(HWND window);
  void submit(const ThumbnailRequest& request) { threads_.submit(request.id, request); }
  // A call-off reaches the one job out under that number at that moment: queued, being
  // made (a thumbnail called off while it was made may be only half made: it is dropped)
  // or done. Nothing of it is kept beyond that job, so a number may be used again (each
  // opening of the catalog numbers its jobs from 1) without a new job being taken for an
  // old one.
  void cancel(const std::vector<std::uint32_t>& ids);
  // Takes the oldest result waiting; false when none is.
  bool takeResult(ThumbnailResult& result) { return threads_.take(result); }
  // Ends the threads, waiting at most `milliseconds` for those in the middle of a
  // thumbnail. False when some are still busy (inside the imaging library).
  bool stop(DWORD milliseconds) { return threads_.stop(milliseconds); }

 private:
  vistelo::WorkerThreads<ThumbnailRequest, ThumbnailResult> threads_;
};
