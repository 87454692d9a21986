#include "view/prepared_picture.h"

#include "config/file_io_win.h"
#include "view/pixel_scaler.h"

bool stampOf(const std::wstring& path, FileStamp& stamp) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExW(extendedPath(path).c_str(), GetFileExInfoStandard, &data)) return false;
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
  for (std::uintptr_t handle : released.pictures) pictureOf(handle);
  released.pictures.clear();
}

void drawPrepared(HDC target, HDC source, const PreparedPicture& picture, const vistelo::DrawRect& at) {
  HGDIOBJ old = SelectObject(source, picture.bitmap());
  if (old == nullptr) return;
  const bool sameSize = at.width == picture.width() && at.height == picture.height();
  if (picture.facts.translucent) {
    const BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    AlphaBlend(target, at.x, at.y, at.width, at.height, source, 0, 0, picture.width(), picture.height(), blend);
  } else if (sameSize) {
    BitBlt(target, at.x, at.y, at.width, at.height, source, 0, 0, SRCCOPY);
  } else {
    const int oldMode = SetStretchBltMode(target, HALFTONE);
    SetBrushOrgEx(target, 0, 0, nullptr);
    StretchBlt(target, at.x, at.y, at.width, at.height, source, 0, 0, picture.width(), picture.height(), SRCCOPY);
    SetStretchBltMode(target, oldMode);
  }
  SelectObject(source, old);
}
