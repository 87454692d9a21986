/*
 * Keeps one top-down bitmap selected into a memory DC, replaced only when ensure needs a larger
 * one or resize another size; make builds the new bitmap first, so a failure leaves the old one in
 * place.
 */
#include "view/pixel_canvas.h"

#include "view/prepared_picture.h"

bool PixelCanvas::ensure(int width, int height) {
  if (bitmap_ != nullptr && width_ >= width && height_ >= height) return true;
  return make(width, height);
}

bool PixelCanvas::resize(int width, int height) {
  if (bitmap_ != nullptr && width_ == width && height_ == height) return true;
  return make(width, height);
}

bool PixelCanvas::make(int width, int height) {
  if (width <= 0 || height <= 0) return false;
  if (dc_ == nullptr) dc_ = CreateCompatibleDC(nullptr);
  if (dc_ == nullptr) return false;
  std::uint32_t* pixels = nullptr;
  HBITMAP made = createTopDownBitmap(width, height, pixels);
  if (made == nullptr) return false;
  // The first selection hands back the DC's initial bitmap, kept for release; the old bitmap is
  // deleted only once the new one has replaced it in the DC.
  HGDIOBJ old = SelectObject(dc_, made);
  if (initial_ == nullptr) initial_ = old;
  if (bitmap_ != nullptr) DeleteObject(bitmap_);
  bitmap_ = made;
  pixels_ = pixels;
  width_ = width;
  height_ = height;
  return true;
}

void PixelCanvas::release() {
  if (dc_ != nullptr) {
    if (initial_ != nullptr) SelectObject(dc_, initial_);
    DeleteDC(dc_);
  }
  if (bitmap_ != nullptr) DeleteObject(bitmap_);
  dc_ = nullptr;
  bitmap_ = nullptr;
  initial_ = nullptr;
  pixels_ = nullptr;
  width_ = height_ = 0;
}
