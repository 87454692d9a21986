/*
 * Runs wallpaper jobs on the shared WorkerThreads: each job renders with renderWallpaper, and its
 * number and style come back with whether the file was written. Results are announced to the
 * window by WM_WALLPAPER_READY. A submit calls off older jobs before queuing the new one under its
 * number.
 */
#include "fileops/wallpaper_worker.h"

#include "app/worker_threads_win.h"

namespace {

using Threads = vistelo::WorkerThreads<WallpaperJob, WallpaperResult>;

Threads::Rules wallpaperRules() {
  Threads::Rules rules;
  rules.work = [](const WallpaperJob& job, const Threads::CalledOff& calledOff) {
    return WallpaperResult{job.number, job.style, renderWallpaper(job, calledOff)};
  };
  rules.startThread = workerThreadStarter(false);
  rules.threadsWait = false;
  // A job that gets no thread fails like one that does not render.
  rules.noThread = [](const WallpaperJob& job) { return WallpaperResult{job.number, job.style, false}; };
  return rules;
}

}  // namespace

WallpaperWorker::WallpaperWorker(HWND window) : threads_(wallpaperRules()) {
  threads_.tellTo(postsTo(window, WM_WALLPAPER_READY));
}

void WallpaperWorker::submit(const WallpaperJob& job) {
  threads_.cancelAll();
  threads_.submit(job.number, job);
}
