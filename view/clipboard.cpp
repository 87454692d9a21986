// The clipboard: Paste shows a bitmap from it as the picture; Copy Image and Copy View
// put the picture, or the part of it the view shows, on it.
#include <windows.h>

#include <algorithm>
#include <memory>

#include "app/viewer.h"
#include "view/clipboard_picture.h"

namespace {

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

// The clipboard's bitmap as an opaque picture of our own; null when it holds none, or
// one too large to hold.
std::unique_ptr<PreparedPicture> pictureFromClipboard(HWND owner) {
  ClipboardOpen clipboard(owner);
  if (!clipboard.open() || !IsClipboardFormatAvailable(CF_BITMAP)) return nullptr;
  HBITMAP shared = static_cast<HBITMAP>(GetClipboardData(CF_BITMAP));
  BITMAP facts = {};
  if (shared == nullptr || GetObjectW(shared, sizeof facts, &facts) == 0) return nullptr;
  const vistelo::Size32 size{facts.bmWidth, facts.bmHeight < 0 ? -facts.bmHeight : facts.bmHeight};
  if (!vistelo::pastedSizeAllowed(size)) return nullptr;
  std::unique_ptr<PreparedPicture> picture = PreparedPicture::create(size.width, size.height);
  if (picture == nullptr) return nullptr;
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = size.width;
  info.bmiHeader.biHeight = -size.height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  HDC screen = GetDC(nullptr);
  const int rows = GetDIBits(screen, shared, 0, static_cast<UINT>(size.height), picture->pixels(), &info, DIB_RGB_COLORS);
  ReleaseDC(nullptr, screen);
  if (rows != size.height) return nullptr;
  // A bitmap's fourth byte means nothing: every pixel is opaque.
  const std::size_t count = static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height);
  for (std::size_t i = 0; i < count; ++i) picture->pixels()[i] |= 0xFF000000u;
  picture->facts.path = vistelo::kClipboardPath;
  picture->facts.decoded = size;
  picture->facts.turned = size;
  picture->facts.bitsPerPixel = facts.bmBitsPixel * facts.bmPlanes;
  return picture;
}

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
  std::unique_ptr<PreparedPicture> pasted = pictureFromClipboard(mainWindow);
  if (pasted == nullptr) return;
  forgetPreparedPictures();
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
