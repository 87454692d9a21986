#pragma once
// The thread that pastes: it reads the clipboard's bitmap (for a large one, fetching it
// into the process takes long) and turns it into a picture, while the window answers.
// The result goes into a queue the window owns, and a posted message that carries
// nothing says that one is waiting.
//
// One paste at a time: a newer one makes the one under way give up. The thread lives
// only while there is work.

#include <windows.h>

#include <cstdint>
#include <memory>

#include "app/worker_threads.h"
#include "view/prepared_picture.h"

// Posted to the window when a pasted picture is ready; it carries nothing.
constexpr UINT WM_PASTE_READY = WM_USER + 26;

struct PasteResult {
  std::uint32_t number = 0;
  std::unique_ptr<PreparedPicture> picture;  // null when nothing could be pasted
};

class PasteWorker {
 public:
  explicit PasteWorker(HWND window);
  PasteWorker(const PasteWorker&) = delete;
  PasteWorker& operator=(const PasteWorker&) = delete;

  // Pastes what the clipboard holds now, under `number`; older pastes are called off.
  void submit(std::uint32_t number);
  // Takes the oldest result waiting; false when none is.
  bool takeResult(PasteResult& result) { return threads_.take(result); }
  // Drops what waits and waits at most `milliseconds` for the paste under way to give
  // up; false when it is still inside the clipboard (it is left to end on its own).
  bool stop(DWORD milliseconds) { return threads_.stop(milliseconds); }

 private:
  // A job is the paste's number.
  vistelo::WorkerThreads<std::uint32_t, PasteResult> threads_;
};
