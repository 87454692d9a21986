#pragma once
// Small JPEG files made in the tests with libjpeg-turbo's own encoder: any of its colour
// spaces, samplings, baseline or progressive, Huffman or arithmetic coding, with or
// without restart markers. (Kept apart from the library's header, which cannot share a
// file with <windows.h>.)

#include <cstdint>
#include <vector>

namespace jpeg_encoder {

using Bytes = std::vector<std::uint8_t>;

enum class Samples { kRgb, kGrey, kCmyk };              // what the samples hold
enum class Stored { kYcc, kRgb, kGrey, kCmyk, kYcck };  // the file's colour space

struct Options {
  Samples input = Samples::kRgb;
  Stored stored = Stored::kYcc;
  int lumaH = 2, lumaV = 2;  // sampling of the first component (2, 2: 4:2:0)
  bool progressive = false;
  bool arithmetic = false;
  int restartRows = 0;  // a restart marker every that many MCU rows
  int quality = 100;
  bool adobeMarker = true;  // for CMYK and YCCK
};

Bytes encode(const std::vector<std::uint8_t>& samples, int width, int height, const Options& o);

// A picture of four quadrants, each one colour (3 or 4 bytes a pixel, or 1 for grey).
std::vector<std::uint8_t> quadrants(int width, int height, int channels, const std::uint8_t (*colours)[4]);

}  // namespace jpeg_encoder
