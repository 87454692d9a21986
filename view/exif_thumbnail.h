#pragma once
// Finds the small JPEG picture a camera embeds in a JPEG file's Exif data, and the size
// of the main picture, from the first bytes of the file, without a decoder. Bounded like
// the orientation reader: nothing past `size` or past a segment is read, whatever the
// offsets, counts and lengths inside the data claim.

#include <cstddef>
#include <cstdint>

namespace vistelo {

struct JpegFacts {
  std::int32_t orientation = 0;       // as readExifOrientation gives it (0: none)
  std::uint32_t width = 0;            // the main picture, from its frame header; else
  std::uint32_t height = 0;           // from the Exif pixel dimensions; 0 when unknown
  std::size_t thumbnailOffset = 0;    // the embedded JPEG's bytes inside `data`
  std::size_t thumbnailLength = 0;    // 0: none found, or not wholly inside `data`
  std::uint32_t thumbnailWidth = 0;   // from the embedded JPEG's own frame header; 0 when
  std::uint32_t thumbnailHeight = 0;  // it has none or is neither baseline nor progressive
};

// Reads what it can; false when `data` does not start as a JPEG.
bool readJpegFacts(const std::uint8_t* data, std::size_t size, JpegFacts& facts);

// The width and height in the frame header (SOF0 to SOF15, not DHT, JPG or DAC) of the
// JPEG in `data`; false when none is found inside `size`.
bool readJpegFrameSize(const std::uint8_t* data, std::size_t size, std::uint32_t& width, std::uint32_t& height);

// Whether the embedded thumbnail can stand for the picture in a cell of side `cell`:
// it is a baseline or progressive JPEG at least as large as the picture would be drawn
// in the cell, and of the picture's shape (the two fit the cell to within a pixel).
bool thumbnailServes(const JpegFacts& facts, std::uint32_t cell);

}  // namespace vistelo
