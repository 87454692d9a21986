// Paste as the Viewer carries it out: a bitmap from the clipboard, read and turned into a
// picture by the paste worker, becomes the picture on screen.
#include <windows.h>

#include <memory>
#include <utility>

#include "app/viewer.h"

void Viewer::pasteFromClipboard() {
  settings.slide = false;
  restartClock();
  paste.ask(shownGeneration);
}

void Viewer::takePastedPictures() {
  std::unique_ptr<PreparedPicture> pasted = paste.takeReady(shownGeneration);
  if (pasted == nullptr) return;
  pictures.forgetAll();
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
