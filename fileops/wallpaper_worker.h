#pragma once
// The thread that makes the wallpaper file. The window hands it a copy of the job; the
// result goes into a queue the window owns, and a posted message that carries nothing
// says that one is waiting.
//
// One picture at a time, so that two never write the same file: a job that has not
// begun is replaced by a newer one, and one under way gives up when a newer one comes.
// The thread lives only while there is work; the program ends without waiting for a
// picture that hangs inside the imaging library.

#include <windows.h>

#include <cstdint>

#include "app/worker_threads.h"
#include "fileops/wallpaper_render.h"

// Posted to the window when a result is waiting; it carries nothing.
constexpr UINT WM_WALLPAPER_READY = WM_USER + 22;

struct WallpaperResult {
  std::uint32_t number = 0;
  std::int32_t style = 0;
  bool written = false;
};

class WallpaperWorker {
 public:
  explicit WallpaperWorker(HWND window);
  WallpaperWorker(const WallpaperWorker&) = delete;
  WallpaperWorker& operator=(const WallpaperWorker&) = delete;

  // Older jobs are called off: one not begun is dropped, one under way gives up, and
  // what they made is not reported.
  void submit(const WallpaperJob& job);
  // Takes the oldest result waiting; false when none is.
  bool takeResult(WallpaperResult& result) { return threads_.take(result); }
  // Drops what waits and waits at most `milliseconds` for a picture under way. False
  // when it is still busy (inside the imaging library): it is left to end with the
  // process, and the library must not be shut down under it.
  bool stop(DWORD milliseconds) { return threads_.stop(milliseconds); }

 private:
  vistelo::WorkerThreads<WallpaperJob, WallpaperResult> threads_;
};
