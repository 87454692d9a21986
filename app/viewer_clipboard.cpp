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
  collage.tileDue = true;
  exhibit.currentPath.assign(vistelo::kClipboardPath);
  // Its own view at its own size; a zoom lock makes it a zoom the user chose.
  view.state.startPicture(100, 0, kPastedEntry);
  view.state.manualZoom = settings.zoom != 0;
  refreshView();
}
