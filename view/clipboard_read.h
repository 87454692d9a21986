#pragma once
// Reading a bitmap from the clipboard into a picture of our own. It runs on the paste
// worker: a large bitmap takes long to fetch (the clipboard's memory is copied into the
// process first) and to turn, and the window answers meanwhile. The clipboard can be
// opened from any thread; it is held open only while its bytes are copied.

#include <windows.h>

#include <functional>
#include <memory>

#include "view/prepared_picture.h"

// Holds the clipboard open for its lifetime.
class ClipboardOpen {
 public:
  explicit ClipboardOpen(HWND owner) : open_(OpenClipboard(owner) != FALSE) {}
  ~ClipboardOpen() {
    if (open_) CloseClipboard();
  }
  ClipboardOpen(const ClipboardOpen&) = delete;
  ClipboardOpen& operator=(const ClipboardOpen&) = delete;
  bool open() const { return open_; }

 private:
  bool open_;
};

// The clipboard's bitmap as an opaque top-down picture, its path the clipboard's
// pseudo-path. Null when the clipboard cannot be opened or holds no bitmap that can be
// shown (none, or one too large to hold), or when `stop` said to stop.
std::unique_ptr<PreparedPicture> readClipboardPicture(const std::function<bool()>& stop);
