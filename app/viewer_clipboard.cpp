// The clipboard as the Viewer uses it: Paste shows a bitmap from it as the picture
// (read and turned into a picture by the paste worker); Copy Image and Copy View put the
// picture, or the part of it the view shows, on it (view/clipboard.h).
#include <windows.h>

#include <memory>
#include <utility>

#include "app/viewer.h"
#include "view/clipboard.h"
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
  stopAnimationForStep();
  onScreen = std::move(pasted);
  ++shownGeneration;
  viewState.onScreenIndex = kPastedEntry;
  collage.tileDue = true;
  exhibit.currentPath.assign(vistelo::kClipboardPath);
  viewState.scrollX = viewState.scrollY = 0;
  viewState.scrollEstablished = false;
  viewState.zoomPercent = 100;
  viewState.appliedRotation = 0;
  viewState.userTurn = vistelo::RotateFlip::RotateNoneFlipNone;
  viewState.manualZoom = settings.zoom != 0;
  refreshView();
}

ClipboardCopyParts Viewer::clipboardCopyParts() const {
  return {mainWindow, settings.collage ? &collage.canvas : nullptr, onScreen.get(), backgroundBrush, spareDC};
}

void Viewer::copyViewToClipboard() {
  RECT client;
  GetClientRect(mainWindow, &client);
  client.bottom -= status.height();
  copyView(clipboardCopyParts(), {client.right, client.bottom}, {viewState.scrollX, viewState.scrollY});
}
