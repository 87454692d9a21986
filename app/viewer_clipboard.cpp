// Paste as the Viewer carries it out: a bitmap from the clipboard, read and turned into a
// picture by the paste worker, becomes the picture on screen.
#include <windows.h>

#include <memory>
#include <utility>

#include "app/viewer.h"
#include "view/paste_worker.h"

void Viewer::pasteFromClipboard() {
  settings.slide = false;
  restartClock();
  // The bitmap is read and turned into a picture away from the window; the picture on
  // screen stays, with the wait cursor, until it is ready.
  if (pasteWorker == nullptr) pasteWorker = std::make_unique<PasteWorker>(mainWindow);
  pasteGeneration_ = shownGeneration;
  pasteAwaited_ = true;
  pasteWorker->submit(++pasteRequest_);
  SetCursor(LoadCursorW(nullptr, IDC_WAIT));
}

void Viewer::takePastedPictures() {
  PasteResult result;
  while (pasteWorker != nullptr && pasteWorker->takeResult(result)) {
    if (result.number != pasteRequest_) continue;
    pasteAwaited_ = false;
    // A picture that came on screen since (a step, a refresh) is what the user sees now.
    if (result.picture == nullptr || shownGeneration != pasteGeneration_) continue;
    showPasted(std::move(result.picture));
  }
}

void Viewer::showPasted(std::unique_ptr<PreparedPicture> pasted) {
  forgetPreparedPictures();
  animation.stopForStep();
  onScreen = std::move(pasted);
  ++shownGeneration;
  view.state.onScreenIndex = kPastedEntry;
  collage.tileDue = true;
  exhibit.currentPath.assign(vistelo::kClipboardPath);
  view.state.scrollX = view.state.scrollY = 0;
  view.state.scrollEstablished = false;
  view.state.zoomPercent = 100;
  view.state.appliedRotation = 0;
  view.state.userTurn = vistelo::RotateFlip::RotateNoneFlipNone;
  view.state.manualZoom = settings.zoom != 0;
  refreshView();
}
