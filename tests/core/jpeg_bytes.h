#pragma once
// JPEG files made byte by byte for the tests of the readers of their segments.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace jpeg_bytes {

using Bytes = std::vector<std::uint8_t>;

// A marker segment: FF, the marker, the length (which counts itself) and the payload.
inline Bytes segment(std::uint8_t marker, const Bytes& payload) {
  const std::size_t length = payload.size() + 2;
  Bytes out;
  out.reserve(length + 2);
  out.push_back(0xFF);
  out.push_back(marker);
  out.push_back(static_cast<std::uint8_t>(length >> 8));
  out.push_back(static_cast<std::uint8_t>(length));
  out.insert(out.end(), payload.begin(), payload.end());
  return out;
}

// A JFIF header segment.
inline Bytes app0() { return segment(0xE0, {'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0}); }

// SOI, the segments, then a scan with some image data and EOI, as in a real file.
inline Bytes jpeg(const std::vector<Bytes>& segments) {
  Bytes out{0xFF, 0xD8};
  for (const Bytes& s : segments) out.insert(out.end(), s.begin(), s.end());
  const Bytes scan = segment(0xDA, {1, 1, 0, 0, 0x3F, 0});
  out.insert(out.end(), scan.begin(), scan.end());
  out.insert(out.end(), {0x12, 0x34, 0xFF, 0xD9});
  return out;
}

}  // namespace jpeg_bytes
