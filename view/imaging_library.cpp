/*
 * Starts and stops GDI+ through the token it hands back, and turns a GDI+ pixel format into its
 * colour depth in bits.
 */
#include "view/imaging_library.h"

#include <objidl.h>

#include <algorithm>
// The imaging library's headers use unqualified min and max.
using std::max;
using std::min;
#include <gdiplus.h>

bool startImaging(ULONG_PTR& token) {
  Gdiplus::GdiplusStartupInput input;
  return Gdiplus::GdiplusStartup(&token, &input, nullptr) == Gdiplus::Ok;
}

void stopImaging(ULONG_PTR& token) {
  // A token of 0 is taken as not started; zeroing it after shutdown makes any later stop do
  // nothing.
  if (token == 0) return;
  Gdiplus::GdiplusShutdown(token);
  token = 0;
}

// Formats sharing a depth share a case, so 555, 565 and 1555 all give 16; any format not listed
// gives 0.
int bitsPerPixelOfFormat(std::int32_t pixelFormat) {
  switch (static_cast<Gdiplus::PixelFormat>(pixelFormat)) {
    case PixelFormat1bppIndexed: return 1;
    case PixelFormat4bppIndexed: return 4;
    case PixelFormat8bppIndexed: return 8;
    case PixelFormat16bppGrayScale:
    case PixelFormat16bppRGB555:
    case PixelFormat16bppRGB565:
    case PixelFormat16bppARGB1555: return 16;
    case PixelFormat24bppRGB: return 24;
    case PixelFormat32bppRGB:
    case PixelFormat32bppARGB:
    case PixelFormat32bppPARGB: return 32;
    case PixelFormat48bppRGB: return 48;
    case PixelFormat64bppARGB:
    case PixelFormat64bppPARGB: return 64;
    default: return 0;
  }
}
