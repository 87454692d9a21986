#include "view/clipboard_paste.h"

#include <utility>

void ClipboardPaste::ask(std::uint32_t shownGeneration) {
  if (worker_ == nullptr) worker_ = std::make_unique<PasteWorker>(window_);
  generation_ = shownGeneration;
  awaited_ = true;
  worker_->submit(++request_);
  SetCursor(LoadCursorW(nullptr, IDC_WAIT));
}

std::unique_ptr<PreparedPicture> ClipboardPaste::takeReady(std::uint32_t shownGeneration) {
  std::unique_ptr<PreparedPicture> ready;
  PasteResult result;
  while (worker_ != nullptr && worker_->takeResult(result)) {
    if (result.number != request_) continue;
    awaited_ = false;
    // A picture that came on screen since (a step, a refresh) is what the user sees now.
    if (result.picture == nullptr || shownGeneration != generation_) continue;
    ready = std::move(result.picture);
  }
  return ready;
}

void ClipboardPaste::stop(std::uint32_t milliseconds) {
  if (worker_ != nullptr) worker_->stop(milliseconds);
}
