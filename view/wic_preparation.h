#pragma once
// Preparing a picture through the system's imaging component, on the picture worker: a
// still picture of a type the system's decoders add (or one the imaging library does
// not open), and a picture that moves with its frames. Both take the file's bytes as
// read and closed, and the facts gathered so far.

#include <functional>
#include <memory>

#include "view/file_bytes.h"
#include "view/prepared_picture.h"

// The first frame made at the size the view draws it, turned by the orientation the
// file stores (or `facts.orientation`, read from the bytes before); null when no decoder
// takes the bytes or `stop` said so.
std::unique_ptr<PreparedPicture> prepareWithSystemDecoder(const FileBytes& bytes, const vistelo::PrepareRule& rule,
                                                          PictureFacts& facts, const std::function<bool()>& stop);

// A picture that moves, its first frame in the bitmap and its frames beside it, as many
// kept as the frame budget allows (those after made again as they play). Null with
// `refused` when the bytes are no picture that moves, so that the still paths try them;
// null without it when `stop` said so.
std::unique_ptr<PreparedPicture> prepareAnimation(const FileBytes& bytes, const vistelo::PrepareRule& rule,
                                                  PictureFacts& facts, const std::function<bool()>& stop,
                                                  bool& refused);

// How many frames the bytes hold when they are an animated GIF; 1 otherwise.
std::uint32_t gifFrameCount(const FileBytes& bytes);
