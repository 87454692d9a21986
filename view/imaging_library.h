#pragma once
// The imaging library's lifetime, and what its pixel formats mean.

#include <windows.h>

#include <cstdint>

// Starts the imaging library (version 1, default options); false when it cannot.
bool startImaging(ULONG_PTR& token);
void stopImaging(ULONG_PTR& token);

// The colour depth of one of the imaging library's pixel formats; 0 for formats without
// a plain depth.
int bitsPerPixelOfFormat(std::int32_t pixelFormat);
