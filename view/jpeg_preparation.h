#pragma once
// A JPEG made into pixels of exactly the size wanted: decoded by libjpeg-turbo at the
// smallest of its scales that is at least that size, then reduced by the program's own
// area averaging; or, for an enlargement or the High and Best qualities, drawn by the
// imaging library from that decode. Runs on worker threads.

#include <cstdint>
#include <functional>

#include "view/jpeg_decoder.h"

// `decoder` has read the header. `interpolation` 0 is the program's own reduction,
// otherwise the imaging library's mode. `translucent` tells whether some pixel lets the
// background through (the edges of an enlargement the library drew).
vistelo::JpegOutcome makeFromJpeg(vistelo::JpegDecoder& decoder, const vistelo::PixelTarget& target,
                                  std::int32_t interpolation, const std::function<bool()>& stop, bool& translucent);

// The colour depth the status bar gives a JPEG of that many components.
std::int32_t jpegBitsPerPixel(std::int32_t components);
