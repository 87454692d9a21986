#include "view/clipboard_read.h"

#include <cstdint>
#include <cstring>
#include <utility>

#include "exhibit/exhibit_list.h"
#include "view/clipboard_picture.h"
#include "view/pasted_dib.h"

namespace {

// Another program may hold the clipboard for a moment.
constexpr int kOpenTries = 10;
constexpr DWORD kOpenRetryMilliseconds = 20;

// The clipboard's CF_BITMAP, read with GDI; only for what the packed DIB cannot give
// (a compressed one).
std::unique_ptr<PreparedPicture> pictureFromBitmap() {
  if (!IsClipboardFormatAvailable(CF_BITMAP)) return nullptr;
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
  picture->facts.bitsPerPixel = facts.bmBitsPixel * facts.bmPlanes;
  return picture;
}

enum class DibTake { kTaken, kRefused, kUnreadable };

// The clipboard's packed DIB: its rows are copied, as they are, into the pixels of a
// picture of the bitmap's size, to be turned into the picture there. That copy is the
// only one made of them.
DibTake takePackedDib(std::unique_ptr<PreparedPicture>& picture, vistelo::PastedDib& dib) {
  if (!IsClipboardFormatAvailable(CF_DIB)) return DibTake::kUnreadable;
  HANDLE data = GetClipboardData(CF_DIB);
  if (data == nullptr) return DibTake::kUnreadable;
  const std::uint8_t* bytes = static_cast<const std::uint8_t*>(GlobalLock(data));
  if (bytes == nullptr) return DibTake::kUnreadable;
  DibTake taken = DibTake::kUnreadable;
  if (vistelo::readPackedDib(bytes, GlobalSize(data), dib)) {
    taken = DibTake::kRefused;
    if (vistelo::pastedSizeAllowed(dib.size)) picture = PreparedPicture::create(dib.size.width, dib.size.height);
    if (picture != nullptr) {
      std::memcpy(picture->pixels(), bytes + dib.pixelOffset, dib.rowBytes());
      picture->facts.bitsPerPixel = dib.bitCount;
      taken = DibTake::kTaken;
    }
  }
  GlobalUnlock(data);
  return taken;
}

}  // namespace

std::unique_ptr<PreparedPicture> readClipboardPicture(const std::function<bool()>& stop) {
  std::unique_ptr<PreparedPicture> picture;
  vistelo::PastedDib dib;
  bool rowsToTurn = false;
  for (int tries = 0; tries < kOpenTries; ++tries) {
    if (stop && stop()) return nullptr;
    ClipboardOpen clipboard(nullptr);
    if (!clipboard.open()) {
      Sleep(kOpenRetryMilliseconds);
      continue;
    }
    const DibTake taken = takePackedDib(picture, dib);
    rowsToTurn = taken == DibTake::kTaken;
    if (taken == DibTake::kUnreadable) picture = pictureFromBitmap();
    break;
  }
  // The clipboard is closed again before the rows are turned.
  if (picture == nullptr || (rowsToTurn && !vistelo::expandPastedRows(dib, picture->pixels(), stop))) return nullptr;
  const vistelo::Size32 size{picture->width(), picture->height()};
  picture->facts.path = vistelo::kClipboardPath;
  picture->facts.decoded = size;
  picture->facts.turned = size;
  return picture;
}
