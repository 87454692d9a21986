/*
 * Reads the orientation from the first Exif block among a JPEG's segments; 0 when the data is not
 * a JPEG or has no readable Exif block.
 */
#include "view/exif_orientation.h"

#include "view/jpeg_head.h"

namespace vistelo {

std::int32_t readExifOrientation(const std::uint8_t* data, std::size_t size) {
  if (!jpeg::startsJpeg(data, size)) return 0;
  jpeg::SegmentWalk walk(data, size);
  jpeg::Segment segment;
  while (walk.next(segment)) {
    const std::uint8_t* block = nullptr;
    std::size_t blockSize = 0;
    if (!jpeg::exifBlock(segment, block, blockSize)) continue;
    jpeg::TiffBlock tiff;
    jpeg::TiffIfd ifd0;
    // Only the first Exif block counts: a broken one ends the search.
    if (!tiff.open(block, blockSize) || !ifd0.open(tiff, tiff.firstIfd())) return 0;
    return jpeg::orientationOf(tiff, ifd0);
  }
  return 0;
}

}  // namespace vistelo
