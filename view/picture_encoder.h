#pragma once
// Encoding opaque pixels as a picture file's bytes with the imaging library.

#include <windows.h>

#include <cstdint>

#include "config/text_codec.h"

// 32-bit pixels, rows top-down, the alpha byte ignored, as the bytes of a file of
// `mimeType` ("image/jpeg" at quality 85, "image/bmp"); false when the library has no
// such encoder or the encode fails.
bool encodePixels(const std::uint32_t* pixels, int width, int height, const wchar_t* mimeType, vistelo::Bytes& bytes);
