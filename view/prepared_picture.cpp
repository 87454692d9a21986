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

std::unique_ptr<PreparedPicture> PreparedPicture::create(std::int32_t width, std::int32_t height) {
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
  std::unique_ptr<PreparedPicture> picture(new PreparedPicture);
  picture->bitmap_ = bitmap;
  picture->pixels_ = static_cast<std::uint32_t*>(bits);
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
