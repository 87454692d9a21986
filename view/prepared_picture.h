#pragma once
// A picture made ready for the screen away from the window: its pixels at the size the
// view draws it, in a bitmap the window copies from, and what the window needs to know
// of the file it came from. Nothing of it keeps the file open.

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>

#include "view/animation_frames.h"
#include "view/prepare_book.h"
#include "view/view_rule.h"

// When and how big a file was when it was read: a file that changed since is prepared again.
struct FileStamp {
  std::uint64_t size = 0;
  FILETIME written = {};
  bool operator==(const FileStamp& o) const {
    return size == o.size && written.dwLowDateTime == o.written.dwLowDateTime &&
           written.dwHighDateTime == o.written.dwHighDateTime;
  }
};

// A 32-bit DIB section with rows top-down and its pixels; null (and no pixels) when
// there is no memory for it.
HBITMAP createTopDownBitmap(std::int32_t width, std::int32_t height, std::uint32_t*& pixels);

// The stamp of a file now; false when it cannot be read (the file is gone).
bool stampOf(const std::wstring& path, FileStamp& stamp);

struct PictureFacts {
  std::wstring path;           // the entry (a shortcut itself, not its target)
  std::wstring file;           // the file read: the shortcut's target for a shortcut
  FileStamp stamp;             // of `file` when it was read
  vistelo::PrepareRule rule;   // what the picture was made for
  vistelo::Size32 decoded;     // its pixels as decoded
  vistelo::Size32 turned;      // as shown, after every turn: the picture's size to the view
  std::int32_t bitsPerPixel = 0;
  std::int32_t orientation = 1;   // the file's EXIF orientation
  std::int32_t lockRotation = 0;  // degrees the rotation lock turned it
  bool translucent = false;       // some pixels let the background through
  std::uint32_t frameCount = 1;   // a picture that moves has more than one
};

class PreparedPicture {
 public:
  // A bitmap of that size for premultiplied 32-bit pixels; null when there is no memory.
  static std::unique_ptr<PreparedPicture> create(std::int32_t width, std::int32_t height);
  ~PreparedPicture();
  PreparedPicture(const PreparedPicture&) = delete;
  PreparedPicture& operator=(const PreparedPicture&) = delete;

  HBITMAP bitmap() const { return bitmap_; }
  std::uint32_t* pixels() const { return pixels_; }
  std::int32_t width() const { return width_; }
  std::int32_t height() const { return height_; }
  // Turns the pixels in place (the picture's sides are exchanged for quarter turns).
  bool turn(vistelo::RotateFlip operation);

  PictureFacts facts;
  // The frames of a picture that moves, when it was prepared to play (the bitmap then
  // holds the frame on screen); shared with a thread that makes the frames not kept.
  std::shared_ptr<vistelo::AnimationFrames> animation;

 private:
  PreparedPicture() = default;
  HBITMAP bitmap_ = nullptr;
  std::uint32_t* pixels_ = nullptr;
  std::int32_t width_ = 0;
  std::int32_t height_ = 0;
};

// The book keeps pictures as plain handles; these convert and free them.
inline std::uintptr_t handleOf(std::unique_ptr<PreparedPicture> picture) {
  return reinterpret_cast<std::uintptr_t>(picture.release());
}
inline std::unique_ptr<PreparedPicture> pictureOf(std::uintptr_t handle) {
  return std::unique_ptr<PreparedPicture>(reinterpret_cast<PreparedPicture*>(handle));
}
inline const PreparedPicture* peekPicture(std::uintptr_t handle) {
  return reinterpret_cast<const PreparedPicture*>(handle);
}
void freePictures(vistelo::Released& released);

// The picture drawn at `size` over the background colour `background` (a COLORREF),
// opaque: a copy when it is that size already, else scaled with halftoning. Null when
// there is no memory for it. Touches no window: runs on any thread.
std::unique_ptr<PreparedPicture> opaquePictureAt(const PreparedPicture& picture, vistelo::Size32 size,
                                                 std::int32_t background);

// Puts the picture on `target` at `at`: a copy when it was prepared at that size (the
// usual case), blended over what is there when it lets the background through,
// stretched for the moment when the view has changed and it is being prepared again.
// `source` is a spare memory context to select the picture into.
void drawPrepared(HDC target, HDC source, const PreparedPicture& picture, const vistelo::DrawRect& at);
