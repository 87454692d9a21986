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
#include <memory>
#include <vector>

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
  ~ThumbnailWorker();
  ThumbnailWorker(const ThumbnailWorker&) = delete;
  ThumbnailWorker& operator=(const ThumbnailWorker&) = delete;

  // Where the news of a result goes from now on (null: nowhere).
  void tell(HWND window);
  void submit(const ThumbnailRequest& request);
  void cancel(const std::vector<std::uint32_t>& ids);
  // Takes the oldest result waiting; false when none is.
  bool takeResult(ThumbnailResult& result);
  // Ends the threads, waiting at most `milliseconds` for those in the middle of a
  // thumbnail. False when some are still busy (inside the imaging library).
  bool stop(DWORD milliseconds);

  struct State;

 private:
  std::shared_ptr<State> state_;
};
