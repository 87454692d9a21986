#include "view/pixel_canvas.h"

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
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // rows top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP made = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (made == nullptr || bits == nullptr) {
    if (made != nullptr) DeleteObject(made);
    return false;
  }
  HGDIOBJ old = SelectObject(dc_, made);
  if (initial_ == nullptr) initial_ = old;
  if (bitmap_ != nullptr) DeleteObject(bitmap_);
  bitmap_ = made;
  pixels_ = static_cast<std::uint32_t*>(bits);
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
