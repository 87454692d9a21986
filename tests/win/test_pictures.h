#pragma once
// Picture files made byte by byte for the Win32 tests.

#include <cstdint>
#include <initializer_list>

#include "config/text_codec.h"

namespace test_pictures {

using vistelo::Bytes;

inline void put32(Bytes& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

inline void put32s(Bytes& b, std::initializer_list<std::uint32_t> values) {
  for (const std::uint32_t v : values) put32(b, v);
}

// A bottom-up 24-bit BMP of width x height pixels, all of one colour (0xRRGGBB).
inline Bytes bmp(int width, int height, std::uint32_t rgb = 0xC0C0C0) {
  const int stride = (width * 3 + 3) & ~3;
  Bytes b;
  b.push_back('B');
  b.push_back('M');
  put32s(b, {static_cast<std::uint32_t>(54 + stride * height), 0, 54, 40, static_cast<std::uint32_t>(width),
             static_cast<std::uint32_t>(height)});
  put32(b, 1 | 24 << 16);  // planes, bits per pixel
  put32s(b, {0, static_cast<std::uint32_t>(stride * height), 0, 0, 0, 0});
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      b.push_back(static_cast<std::uint8_t>(rgb));
      b.push_back(static_cast<std::uint8_t>(rgb >> 8));
      b.push_back(static_cast<std::uint8_t>(rgb >> 16));
    }
    for (int pad = width * 3; pad < stride; ++pad) b.push_back(0);
  }
  return b;
}

// An enhanced metafile: the 88-byte EMR_HEADER, `records` (whole records, `count` of
// them) and a 20-byte EMR_EOF. Wine's imaging library takes the picture's size from
// the frame and the reference device, and gives a file without them a size of 0 x 0,
// which the picture refuses: so a 10 x 10 frame on a 100 dpi device. Slot 0 of the
// handle table is the metafile's own.
inline Bytes emf(const Bytes& records, std::uint32_t count, std::uint32_t handles = 1) {
  Bytes b;
  put32s(b, {1, 88});                            // EMR_HEADER
  put32s(b, {0, 0, 9, 9, 0, 0, 254, 254});       // bounds; frame in 0.01 mm
  put32s(b, {0x464D4520, 0x10000});              // " EMF", version
  put32(b, static_cast<std::uint32_t>(88 + records.size() + 20));
  put32s(b, {count + 2, handles});
  put32s(b, {0, 0, 0, 1000, 1000, 254, 254});    // device in pixels and mm
  b.insert(b.end(), records.begin(), records.end());
  put32s(b, {14, 20, 0, 16, 20});                // EMR_EOF
  return b;
}

// A record of size 0 after the header: the imaging library recursed on it until its
// stack ran out.
inline Bytes emfWithRecordOfSize0() {
  Bytes sizeZero;
  put32s(sizeZero, {0x46, 0, 0, 0, 0, 0, 0, 0});
  return emf(sizeZero, 1);
}

}  // namespace test_pictures
