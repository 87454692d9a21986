#pragma once
// Paste: the bitmap on the clipboard is read and turned into a picture away from the
// window (view/paste_worker.h); the picture on screen stays, with the wait cursor, until
// it is ready, and a picture that came on screen meanwhile wins over it.
#include <windows.h>

#include <cstdint>
#include <memory>

#include "view/paste_worker.h"
#include "view/prepared_picture.h"

class ClipboardPaste {
 public:
  explicit ClipboardPaste(HWND window) : window_(window) {}

  // Asks for what the clipboard holds now, while the picture of `shownGeneration` is on
  // screen.
  void ask(std::uint32_t shownGeneration);
  // The pasted picture, when it is ready and nothing else came on screen since; else null.
  std::unique_ptr<PreparedPicture> takeReady(std::uint32_t shownGeneration);
  bool awaited() const { return awaited_; }
  // At the end of the program: the worker gives up between rows.
  void stop(std::uint32_t milliseconds);

 private:
  HWND window_;
  std::unique_ptr<PasteWorker> worker_;  // made at the first paste
  std::uint32_t request_ = 0;            // the newest paste; older ones' pictures are stale
  std::uint32_t generation_ = 0;         // the picture on screen when it was asked for
  bool awaited_ = false;
};
