#include "catalog/thumbnail_worker.h"

#include "app/worker_threads_win.h"

namespace {

// Two threads keep both cores of a small machine busy; more would only hold more
// decoded pictures in memory at once.
constexpr int kThreads = 2;

using Threads = vistelo::WorkerThreads<ThumbnailRequest, ThumbnailResult>;

Threads::Rules thumbnailRules() {
  Threads::Rules rules;
  rules.work = [](const ThumbnailRequest& request, const Threads::CalledOff& calledOff) {
    return ThumbnailResult{request.id, request.item, request.key, makeThumbnail(request, calledOff)};
  };
  // Shortcuts are read through the shell's link object.
  rules.startThread = workerThreadStarter(true);
  rules.steadyThreads = kThreads;
  rules.mostThreads = kThreads;
  return rules;
}

}  // namespace

ThumbnailWorker::ThumbnailWorker() : threads_(thumbnailRules()) {}

void ThumbnailWorker::tell(HWND window) {
  threads_.tellTo(window != nullptr ? postsTo(window, WM_THUMBNAIL_READY) : nullptr);
}

void ThumbnailWorker::cancel(const std::vector<std::uint32_t>& ids) {
  for (std::uint32_t id : ids) threads_.cancel(id);
}
