// The clipboard: Paste shows a bitmap from it as the picture; Copy Image and Copy View
// put the picture, or the part of it the view shows, on it.
#include <windows.h>

#include <algorithm>
#include <memory>
#include <utility>

#include "app/viewer.h"
#include "view/clipboard_picture.h"
#include "view/clipboard_read.h"
#include "view/paste_worker.h"

namespace {

// Hands `bitmap` to the clipboard, which owns it from then on; one it did not take is
// deleted here.
void giveToClipboard(HWND owner, HBITMAP bitmap) {
  if (bitmap == nullptr) return;
  ClipboardOpen clipboard(owner);
  if (clipboard.open() && EmptyClipboard() && SetClipboardData(CF_BITMAP, bitmap) != nullptr) return;
  DeleteObject(bitmap);
}

// A screen-compatible copy of `width` x `height` of `source` from (x, y).
HBITMAP copyOf(HDC source, int x, int y, int width, int height) {
  if (width <= 0 || height <= 0) return nullptr;
  HDC screen = GetDC(nullptr);
  HBITMAP copy = CreateCompatibleBitmap(screen, width, height);
  HDC target = CreateCompatibleDC(screen);
  ReleaseDC(nullptr, screen);
  if (copy != nullptr && target != nullptr) {
    HGDIOBJ old = SelectObject(target, copy);
    BitBlt(target, 0, 0, width, height, source, x, y, SRCCOPY);
    SelectObject(target, old);
  }
  if (target != nullptr) DeleteDC(target);
  return copy;
}

// The picture drawn over the background (what shows through translucent parts).
bool drawnOverBackground(const PreparedPicture& shown, HBRUSH background, HDC spare, PixelCanvas& out) {
  if (!out.resize(shown.width(), shown.height())) return false;
  RECT all = {0, 0, shown.width(), shown.height()};
  FillRect(out.dc(), &all, background != nullptr ? background : static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  drawPrepared(out.dc(), spare, shown, {0, 0, shown.width(), shown.height(), 0});
  return true;
}

}  // namespace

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
  onScreenIndex = 99998;  // no entry of the list: the view changes picture
  collageTileDue = true;
  exhibit.currentPath.assign(vistelo::kClipboardPath);
  scrollX = scrollY = 0;
  scrollEstablished = false;
  zoomPercent = 100;
  appliedRotation = 0;
  userTurn = vistelo::RotateFlip::RotateNoneFlipNone;
  manualZoom = settings.zoom != 0;
  refreshView();
}

// The picture as the view draws it, over the background; in collage mode the canvas.
void Viewer::copyImage() {
  if (settings.collage && collageCanvas.ready()) {
    giveToClipboard(mainWindow, copyOf(collageCanvas.dc(), 0, 0, collageCanvas.width(), collageCanvas.height()));
    return;
  }
  if (onScreen == nullptr) return;
  PixelCanvas picture;
  if (!drawnOverBackground(*onScreen, backgroundBrush, spareDC, picture)) return;
  giveToClipboard(mainWindow, copyOf(picture.dc(), 0, 0, onScreen->width(), onScreen->height()));
}

void Viewer::copyView() {
  RECT client;
  GetClientRect(mainWindow, &client);
  if (statusBar != nullptr) client.bottom -= statusBarHeight;
  const vistelo::Size32 view{client.right, client.bottom};
  if (settings.collage) {
    if (collageCanvas.ready())
      giveToClipboard(mainWindow, copyOf(collageCanvas.dc(), 0, 0, std::min(view.width, collageCanvas.width()),
                                         std::min(view.height, collageCanvas.height())));
    return;
  }
  if (onScreen == nullptr) return;
  PixelCanvas picture;
  if (!drawnOverBackground(*onScreen, backgroundBrush, spareDC, picture)) return;
  const vistelo::ViewPart part = vistelo::visiblePart({onScreen->width(), onScreen->height()}, view, {scrollX, scrollY});
  giveToClipboard(mainWindow, copyOf(picture.dc(), part.x, part.y, part.width, part.height));
}
