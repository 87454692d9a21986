#pragma once
// A picture decoded by the imaging library, made into 32-bit premultiplied pixels of
// the size wanted: by the program's own area reduction, straight from the decoded
// pixels, or drawn by the library (enlargements, the High and Best qualities, and
// metafiles). Both run on worker threads.

#include <objidl.h>

#include <algorithm>
// The imaging library's headers use unqualified min and max.
using std::max;
using std::min;
#include <gdiplus.h>

#include <cstdint>

#include "view/pixel_scaler.h"
#include "view/view_geometry_core.h"

// Reduces (or copies, at the same size) the decoded bitmap into `target`. Returns
// whether it was made; `translucent` says whether some pixel lets the background through.
bool reduceDecoded(Gdiplus::GpImage* image, vistelo::Size32 decoded, const vistelo::PixelTarget& target,
                   bool& translucent);

// The library draws premultiplied BGRA pixels of the program's own (a JPEG decoded by
// libjpeg-turbo) at the target's size with `interpolation`.
bool drawPixels(const vistelo::PixelSource& source, std::int32_t interpolation, const vistelo::PixelTarget& target,
                bool& translucent);

// The library draws the picture at the target's size with `interpolation`.
bool drawDecoded(Gdiplus::GpImage* image, std::int32_t interpolation, const vistelo::PixelTarget& target,
                 bool& translucent);
