// Copy Image and Copy View: the picture, or the part of it the view shows, on the
// clipboard.
#include "view/clipboard.h"

#include <algorithm>

#include "view/background_brush.h"
#include "view/clipboard_picture.h"
#include "view/clipboard_read.h"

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
  FillRect(out.dc(), &all, brushOrBlack(background));
  drawPrepared(out.dc(), spare, shown, {0, 0, shown.width(), shown.height(), 0});
  return true;
}

}  // namespace

void copyImage(const ClipboardCopyParts& parts) {
  const PixelCanvas* canvas = parts.collageCanvas;
  if (canvas != nullptr && canvas->ready()) {
    giveToClipboard(parts.owner, copyOf(canvas->dc(), 0, 0, canvas->width(), canvas->height()));
    return;
  }
  if (parts.picture == nullptr) return;
  const PreparedPicture& shown = *parts.picture;
  PixelCanvas picture;
  if (!drawnOverBackground(shown, parts.background, parts.spareDC, picture)) return;
  giveToClipboard(parts.owner, copyOf(picture.dc(), 0, 0, shown.width(), shown.height()));
}

void copyView(const ClipboardCopyParts& parts, vistelo::Size32 view, vistelo::Point32 scroll) {
  const PixelCanvas* canvas = parts.collageCanvas;
  if (canvas != nullptr) {
    if (canvas->ready())
      giveToClipboard(parts.owner, copyOf(canvas->dc(), 0, 0, std::min(view.width, canvas->width()),
                                          std::min(view.height, canvas->height())));
    return;
  }
  if (parts.picture == nullptr) return;
  const PreparedPicture& shown = *parts.picture;
  PixelCanvas picture;
  if (!drawnOverBackground(shown, parts.background, parts.spareDC, picture)) return;
  const vistelo::ViewPart part = vistelo::visiblePart({shown.width(), shown.height()}, view, scroll);
  giveToClipboard(parts.owner, copyOf(picture.dc(), part.x, part.y, part.width, part.height));
}
