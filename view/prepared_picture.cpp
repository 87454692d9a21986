/*
 * Windows helpers for prepared pictures: a file's size and write time, 32-bit top-down DIB
 * sections whose memory the scaler fills directly, turning a picture in place, freeing handles the
 * book released, and drawing. drawPrepared clips a picture drawn larger than the target to the
 * source pixels that show. It then uses AlphaBlend for translucent pictures, BitBlt at the
 * picture's own size and a HALFTONE StretchBlt otherwise. opaquePictureAt flattens onto the
 * background before letting GDI scale.
 */
#include "view/prepared_picture.h"

#include <algorithm>

#include "config/file_io_win.h"
#include "fileops/wallpaper_steps.h"
#include "view/pixel_scaler.h"

bool stampOf(const std::wstring& path, FileStamp& stamp) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExW(extendedPath(path).c_str(), GetFileExInfoStandard, &data)) return false;
  // The size comes in two 32-bit halves, joined into one 64-bit number.
  stamp.size = (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
  stamp.written = data.ftLastWriteTime;
  return true;
}

HBITMAP createTopDownBitmap(std::int32_t width, std::int32_t height, std::uint32_t*& pixels) {
  pixels = nullptr;
  if (width <= 0 || height <= 0) return nullptr;
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // rows top-down, as the scaler writes them
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  // A failed bitmap is no picture, never an exception: huge ones fail here.
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (bitmap == nullptr || bits == nullptr) {
    // A section made without bits is deleted, so no handle is left behind.
    if (bitmap != nullptr) DeleteObject(bitmap);
    return nullptr;
  }
  pixels = static_cast<std::uint32_t*>(bits);
  return bitmap;
}

std::unique_ptr<PreparedPicture> PreparedPicture::create(std::int32_t width, std::int32_t height) {
  std::uint32_t* pixels = nullptr;
  HBITMAP bitmap = createTopDownBitmap(width, height, pixels);
  if (bitmap == nullptr) return nullptr;
  std::unique_ptr<PreparedPicture> picture(new PreparedPicture);
  picture->bitmap_ = bitmap;
  picture->pixels_ = pixels;
  picture->width_ = width;
  picture->height_ = height;
  return picture;
}

PreparedPicture::~PreparedPicture() {
  if (bitmap_ != nullptr) DeleteObject(bitmap_);
}

bool PreparedPicture::turn(vistelo::RotateFlip operation) {
  if (operation == vistelo::RotateFlip::RotateNoneFlipNone) return true;
  const bool swapped = vistelo::swapsSides(operation);
  // A quarter turn exchanges the sides; when the new bitmap cannot be made, the picture stays
  // untouched and false is returned.
  std::unique_ptr<PreparedPicture> target = create(swapped ? height_ : width_, swapped ? width_ : height_);
  if (target == nullptr) return false;
  vistelo::turnPixels(pixels_, width_, height_, operation, target->pixels_);
  // The turned pixels take this picture's place; the old bitmap goes with `target`.
  std::swap(bitmap_, target->bitmap_);
  std::swap(pixels_, target->pixels_);
  width_ = target->width_;
  height_ = target->height_;
  return true;
}

void freePictures(vistelo::Released& released) {
  // The list is cleared so that the same handles are not handed over twice.
  for (std::uintptr_t handle : released.pictures) pictureOf(handle);
  released.pictures.clear();
}

namespace {

// The part of a picture drawn at `at` that falls inside `clip`, and the part of the
// picture's own pixels it comes from: a picture drawn far larger than the target (a zoom
// lock over a large picture) is scaled only where it shows. False when nothing shows.
bool visiblePart(const vistelo::DrawRect& at, const RECT& clip, std::int32_t width, std::int32_t height,
                 RECT& drawn, RECT& from) {
  // 64-bit arithmetic keeps at.x + at.width, and the products with the picture's size, from
  // overflowing at large zooms.
  const std::int64_t left = std::max<std::int64_t>(at.x, clip.left);
  const std::int64_t top = std::max<std::int64_t>(at.y, clip.top);
  const std::int64_t right = std::min<std::int64_t>(std::int64_t{at.x} + at.width, clip.right);
  const std::int64_t bottom = std::min<std::int64_t>(std::int64_t{at.y} + at.height, clip.bottom);
  if (left >= right || top >= bottom) return false;
  // Whole source pixels covering the visible part, and where exactly they land.
  const std::int64_t sx0 = (left - at.x) * width / at.width;
  const std::int64_t sy0 = (top - at.y) * height / at.height;
  const std::int64_t sx1 = std::min<std::int64_t>(width, ((right - at.x) * width + at.width - 1) / at.width);
  const std::int64_t sy1 = std::min<std::int64_t>(height, ((bottom - at.y) * height + at.height - 1) / at.height);
  from = {static_cast<LONG>(sx0), static_cast<LONG>(sy0), static_cast<LONG>(sx1), static_cast<LONG>(sy1)};
  drawn = {static_cast<LONG>(at.x + sx0 * at.width / width), static_cast<LONG>(at.y + sy0 * at.height / height),
           static_cast<LONG>(at.x + sx1 * at.width / width), static_cast<LONG>(at.y + sy1 * at.height / height)};
  return drawn.right > drawn.left && drawn.bottom > drawn.top;
}

}  // namespace

void drawPrepared(HDC target, HDC source, const PreparedPicture& picture, const vistelo::DrawRect& at) {
  if (at.width <= 0 || at.height <= 0) return;
  // At the picture's own size no clipping is worked out; the DC's clip does the rest.
  const bool sameSize = at.width == picture.width() && at.height == picture.height();
  RECT drawn = {at.x, at.y, at.x + at.width, at.y + at.height};
  RECT from = {0, 0, picture.width(), picture.height()};
  RECT clip;
  // When GetClipBox fails, the whole picture is drawn.
  if (!sameSize && GetClipBox(target, &clip) != ERROR &&
      !visiblePart(at, clip, picture.width(), picture.height(), drawn, from))
    return;
  HGDIOBJ old = SelectObject(source, picture.bitmap());
  // A bitmap that cannot be selected is not drawn.
  if (old == nullptr) return;
  const int drawnWidth = drawn.right - drawn.left;
  const int drawnHeight = drawn.bottom - drawn.top;
  const int fromWidth = from.right - from.left;
  const int fromHeight = from.bottom - from.top;
  if (picture.facts.translucent) {
    // AC_SRC_ALPHA takes the per-pixel alpha as premultiplied, which is what the scaler writes.
    const BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    AlphaBlend(target, drawn.left, drawn.top, drawnWidth, drawnHeight, source, from.left, from.top, fromWidth,
               fromHeight, blend);
  } else if (sameSize) {
    BitBlt(target, at.x, at.y, at.width, at.height, source, 0, 0, SRCCOPY);
  } else {
    const int oldMode = SetStretchBltMode(target, HALFTONE);
    // HALFTONE needs the brush origin set after the mode, or its pattern may be misaligned.
    SetBrushOrgEx(target, 0, 0, nullptr);
    StretchBlt(target, drawn.left, drawn.top, drawnWidth, drawnHeight, source, from.left, from.top, fromWidth,
               fromHeight, SRCCOPY);
    SetStretchBltMode(target, oldMode);
  }
  SelectObject(source, old);
}

std::unique_ptr<PreparedPicture> opaquePictureAt(const PreparedPicture& picture, vistelo::Size32 size,
                                                 std::int32_t background) {
  // The picture over the background at its own size first: premultiplied pixels lose
  // their alpha when scaled.
  std::unique_ptr<PreparedPicture> flat = PreparedPicture::create(picture.width(), picture.height());
  if (flat == nullptr) return nullptr;
  const std::size_t count = static_cast<std::size_t>(picture.width()) * static_cast<std::size_t>(picture.height());
  std::copy(picture.pixels(), picture.pixels() + count, flat->pixels());
  vistelo::flattenOnto(flat->pixels(), count, background);
  flat->facts = picture.facts;
  flat->facts.translucent = false;
  // At the same size, the flattened copy is the answer and no GDI scaling is done.
  if (size.width == picture.width() && size.height == picture.height()) return flat;
  std::unique_ptr<PreparedPicture> scaled = PreparedPicture::create(size.width, size.height);
  if (scaled == nullptr) return nullptr;
  HDC from = CreateCompatibleDC(nullptr);
  HDC to = CreateCompatibleDC(nullptr);
  bool drawn = false;
  // Either DC may fail; then nothing is drawn, and null is returned after cleanup.
  if (from != nullptr && to != nullptr) {
    HGDIOBJ oldFrom = SelectObject(from, flat->bitmap());
    HGDIOBJ oldTo = SelectObject(to, scaled->bitmap());
    SetStretchBltMode(to, HALFTONE);
    SetBrushOrgEx(to, 0, 0, nullptr);
    drawn = StretchBlt(to, 0, 0, size.width, size.height, from, 0, 0, flat->width(), flat->height(), SRCCOPY) != FALSE;
    // GDI may batch drawing, so flushing before the pixels are read below makes the stretch land
    // in memory first.
    GdiFlush();
    // Each original bitmap is selected back before its DC is deleted.
    SelectObject(to, oldTo);
    SelectObject(from, oldFrom);
  }
  if (to != nullptr) DeleteDC(to);
  if (from != nullptr) DeleteDC(from);
  if (!drawn) return nullptr;
  const std::size_t scaledCount = static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height);
  // The stretch is not relied on for the fourth byte: every pixel is marked fully opaque, matching
  // translucent being false.
  for (std::size_t i = 0; i < scaledCount; ++i) scaled->pixels()[i] |= 0xFF000000u;
  scaled->facts = flat->facts;
  return scaled;
}
