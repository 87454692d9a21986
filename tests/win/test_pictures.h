#pragma once
// Picture files made byte by byte for the Win32 tests.

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <vector>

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

inline void put16(Bytes& b, std::uint32_t v) {
  b.push_back(static_cast<std::uint8_t>(v));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}

// The colour (0xAARRGGBB) of each pixel, row by row from the top.
using Pixels = std::vector<std::uint32_t>;

// Four quadrants of one colour each: top left, top right, bottom left, bottom right.
inline Pixels quadrants(int width, int height, std::uint32_t tl, std::uint32_t tr, std::uint32_t bl, std::uint32_t br) {
  Pixels p;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) p.push_back(y < height / 2 ? (x < width / 2 ? tl : tr) : (x < width / 2 ? bl : br));
  return p;
}

// An uncompressed 32-bit Targa file; its rows stored bottom-up (the usual way) or
// top-down, as the header says.
inline Bytes tga(int width, int height, const Pixels& pixels, bool topDown) {
  Bytes b = {0, 0, 2, 0, 0, 0, 0, 0};
  put16(b, 0);
  put16(b, 0);
  put16(b, static_cast<std::uint32_t>(width));
  put16(b, static_cast<std::uint32_t>(height));
  b.push_back(32);
  b.push_back(static_cast<std::uint8_t>(8 | (topDown ? 0x20 : 0)));
  for (int row = 0; row < height; ++row) {
    const int y = topDown ? row : height - 1 - row;
    for (int x = 0; x < width; ++x) put32(b, pixels[static_cast<std::size_t>(y * width + x)]);
  }
  return b;
}

// An uncompressed 32-bit DirectDraw surface (BGRA, one level), rows top-down.
inline Bytes dds(int width, int height, const Pixels& pixels) {
  Bytes b = {'D', 'D', 'S', ' '};
  put32s(b, {124, 0x100F, static_cast<std::uint32_t>(height), static_cast<std::uint32_t>(width),
             static_cast<std::uint32_t>(width * 4), 0, 0});
  for (int i = 0; i < 11; ++i) put32(b, 0);
  put32s(b, {32, 0x41, 0, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000});  // the pixel format
  put32s(b, {0x1000, 0, 0, 0, 0});
  for (const std::uint32_t p : pixels) put32(b, p);
  return b;
}

// An uncompressed 24-bit RGB TIFF in one strip, with an Orientation tag (1 to 8) when
// `orientation` is not 0. The alpha of `pixels` is left out.
inline Bytes tiff(int width, int height, const Pixels& pixels, std::uint32_t orientation) {
  struct Entry {
    std::uint32_t tag, type, count, value;
  };
  const std::uint32_t entries = orientation != 0 ? 11 : 10;
  const std::uint32_t ifdSize = 2 + entries * 12 + 4;
  const std::uint32_t bitsAt = 8 + ifdSize;
  const std::uint32_t pixelsAt = bitsAt + 6;
  const std::uint32_t w = static_cast<std::uint32_t>(width);
  const std::uint32_t h = static_cast<std::uint32_t>(height);
  std::vector<Entry> list = {{256, 4, 1, w},        {257, 4, 1, h},          {258, 3, 3, bitsAt},
                             {259, 3, 1, 1},        {262, 3, 1, 2},          {273, 4, 1, pixelsAt},
                             {277, 3, 1, 3},        {278, 4, 1, h},          {279, 4, 1, w * h * 3},
                             {284, 3, 1, 1}};
  if (orientation != 0) list.insert(list.begin() + 6, Entry{274, 3, 1, orientation});
  Bytes b = {'I', 'I', 42, 0};
  put32(b, 8);
  put16(b, entries);
  for (const Entry& e : list) {
    put16(b, e.tag);
    put16(b, e.type);
    put32(b, e.count);
    if (e.type == 3 && e.count == 1) {
      put16(b, e.value);
      put16(b, 0);
    } else {
      put32(b, e.value);
    }
  }
  put32(b, 0);
  put16(b, 8);
  put16(b, 8);
  put16(b, 8);
  for (const std::uint32_t p : pixels) {
    b.push_back(static_cast<std::uint8_t>(p >> 16));
    b.push_back(static_cast<std::uint8_t>(p >> 8));
    b.push_back(static_cast<std::uint8_t>(p));
  }
  return b;
}

struct GifFrame {
  int x, y, width, height;
  std::vector<std::uint8_t> indices;  // palette entries, row by row
  std::uint32_t delay;                // hundredths
  std::uint32_t disposal;             // the GIF method 0 to 3
  int transparent = -1;               // the palette entry that shows what lies under
};

// A GIF of up to four colours (0xRRGGBB) on a `width` x `height` screen. The pixel data
// is LZW with a clear code before every second pixel, so the codes stay 3 bits wide.
inline Bytes gif(int width, int height, const std::vector<std::uint32_t>& palette, const std::vector<GifFrame>& frames,
                 int loop = 0) {
  Bytes b = {'G', 'I', 'F', '8', '9', 'a'};
  put16(b, static_cast<std::uint32_t>(width));
  put16(b, static_cast<std::uint32_t>(height));
  b.push_back(0x81);  // a global table of 4 colours
  b.push_back(0);
  b.push_back(0);
  for (int i = 0; i < 4; ++i) {
    const std::uint32_t c = i < static_cast<int>(palette.size()) ? palette[static_cast<std::size_t>(i)] : 0;
    b.push_back(static_cast<std::uint8_t>(c >> 16));
    b.push_back(static_cast<std::uint8_t>(c >> 8));
    b.push_back(static_cast<std::uint8_t>(c));
  }
  if (loop >= 0) {
    b.insert(b.end(), {0x21, 0xFF, 11, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0', 3, 1});
    put16(b, static_cast<std::uint32_t>(loop));
    b.push_back(0);
  }
  for (const GifFrame& f : frames) {
    b.insert(b.end(), {0x21, 0xF9, 4,
                       static_cast<std::uint8_t>(((f.disposal & 7) << 2) | (f.transparent >= 0 ? 1 : 0))});
    put16(b, f.delay);
    b.push_back(static_cast<std::uint8_t>(f.transparent >= 0 ? f.transparent : 0));
    b.push_back(0);
    b.push_back(0x2C);
    put16(b, static_cast<std::uint32_t>(f.x));
    put16(b, static_cast<std::uint32_t>(f.y));
    put16(b, static_cast<std::uint32_t>(f.width));
    put16(b, static_cast<std::uint32_t>(f.height));
    b.push_back(0);
    b.push_back(2);  // the LZW code size
    std::vector<std::uint8_t> data;
    std::uint32_t bits = 0;
    int count = 0;
    const auto code = [&](std::uint32_t c) {
      bits |= c << count;
      count += 3;
      while (count >= 8) {
        data.push_back(static_cast<std::uint8_t>(bits));
        bits >>= 8;
        count -= 8;
      }
    };
    for (std::size_t i = 0; i < f.indices.size(); ++i) {
      if (i % 2 == 0) code(4);  // clear
      code(f.indices[i]);
    }
    code(5);  // end of information
    if (count > 0) data.push_back(static_cast<std::uint8_t>(bits));
    for (std::size_t at = 0; at < data.size(); at += 255) {
      const std::size_t n = std::min<std::size_t>(255, data.size() - at);
      b.push_back(static_cast<std::uint8_t>(n));
      b.insert(b.end(), data.begin() + static_cast<std::ptrdiff_t>(at), data.begin() + static_cast<std::ptrdiff_t>(at + n));
    }
    b.push_back(0);
  }
  b.push_back(0x3B);
  return b;
}

}  // namespace test_pictures
