// The view's objects and the parts it is lent (view/picture_view.h).
#include "view/picture_view.h"

#include "view/background_brush.h"
#include "view/clipboard.h"

// The screen DC is only borrowed to make a compatible memory DC and is released at once.
PictureView::PictureView(const PictureViewParts& parts, PictureViewHost& host)
    : PictureViewParts(parts), host_(host) {
  HDC screen = GetDC(nullptr);
  spareDC = CreateCompatibleDC(screen);
  ReleaseDC(nullptr, screen);
}

PictureView::~PictureView() { releaseDrawingObjects(); }

// Each handle is nulled after deletion, so this call and the destructor's later call never delete
// the same object twice.
void PictureView::releaseDrawingObjects() {
  viewCanvas.release();
  if (spareDC != nullptr) DeleteDC(spareDC);
  spareDC = nullptr;
  if (backgroundBrush != nullptr) DeleteObject(backgroundBrush);
  backgroundBrush = nullptr;
  if (screenNameFont != nullptr) DeleteObject(screenNameFont);
  screenNameFont = nullptr;
}

CollageParts PictureView::collageParts() {
  RECT view;
  GetClientRect(mainWindow, &view);
  view.bottom -= status.height();
  return {onScreen.get(), spareDC,   settings, enabledTransitions, transitionLatencies(), effects, view,
          brushOrBlack(backgroundBrush), state.shownPlace, state.zoomPercent};
}

bool PictureView::playsAnimation() const { return settings.animate && !settings.collage && settings.layer != 2; }

bool PictureView::pictureOverflowsView() const {
  RECT client;
  GetClientRect(mainWindow, &client);
  client.bottom -= status.height();
  // False when no picture is on screen; true when the placed picture is wider or taller than the
  // client area above the status bar.
  return onScreen != nullptr && (state.shownPlace.width > client.right || state.shownPlace.height > client.bottom);
}

ClipboardCopyParts PictureView::clipboardCopyParts() const {
  // The collage canvas is passed only in collage mode; otherwise it is null and the picture on
  // screen is copied instead.
  return {mainWindow, settings.collage ? &collage.canvas : nullptr, onScreen.get(), backgroundBrush, spareDC};
}

void PictureView::copyImage() const { ::copyImage(clipboardCopyParts()); }

void PictureView::copyView() const {
  RECT client;
  GetClientRect(mainWindow, &client);
  client.bottom -= status.height();
  ::copyView(clipboardCopyParts(), {client.right, client.bottom}, {state.scrollX, state.scrollY});
}

void PictureView::fitToDpi() {
  // The file name's font is made again, at the new DPI, when it is next drawn.
  if (screenNameFont != nullptr) DeleteObject(screenNameFont);
  screenNameFont = nullptr;
  status.fitToDpi(place.dpi);
}
