#pragma once
// Preparing one picture for the screen, on a worker thread: the file is read whole into
// memory and closed, decoded (a JPEG by libjpeg-turbo at the scale the view needs, any
// other picture, or a JPEG that library refuses, by the imaging library), turned and
// scaled to the size the view draws it. Runs on any thread but the window's; touches no window and nothing of
// the Viewer.

#include <functional>
#include <memory>

#include "view/prepare_book.h"
#include "view/prepared_picture.h"

// Larger picture files are not read: a 32-bit process could not decode them anyway.
constexpr std::uint64_t kPictureFileLimit = 512ull * 1024 * 1024;

// The prepared picture, or null when the file does not load (missing, unreadable, too
// large, not a picture the library decodes, no pixels, a metafile that fails its check,
// no memory). `stop` is asked between the steps; a stopped job also gives null.
// The pictures the imaging library decoded last are kept, so that preparing one again
// (fullscreen, a zoom, a turn) needs no new decode while its file is unchanged; a JPEG
// is decoded again, at the scale the new view needs.
std::unique_ptr<PreparedPicture> preparePicture(const vistelo::PrepareJob& job, const std::function<bool()>& stop);

// Lets go of the pictures kept decoded: before the imaging library shuts down.
void forgetDecodedPictures();
