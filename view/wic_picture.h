#pragma once
// A picture decoded by the system's imaging component: the first frame of the file (the
// primary picture of a container that holds several), its size, colour depth and stored
// orientation, made into premultiplied BGRA at the size wanted. This is how the types
// the system's decoders add are shown, and the second try for a file the imaging library
// does not open. Runs on worker threads; COM is set up on the thread for its life.

#include <cstddef>
#include <cstdint>
#include <functional>

#include "view/pixel_scaler.h"
#include "view/view_geometry_core.h"
#include "view/wic_common.h"

class WicPicture {
 public:
  WicPicture() = default;
  WicPicture(const WicPicture&) = delete;
  WicPicture& operator=(const WicPicture&) = delete;

  // Opens the file's bytes, which must stay as they are while this lives. False when
  // no decoder takes them or the first frame has no pixels. Nothing is decoded yet, so a
  // header that claims a giant costs nothing here.
  bool open(const std::uint8_t* data, std::size_t size);

  vistelo::Size32 size() const { return size_; }
  std::int32_t bitsPerPixel() const { return bitsPerPixel_; }
  // The Exif or XMP orientation, 1 to 8; 1 when the file has none.
  std::int32_t orientation() const { return orientation_; }
  const GUID& container() const { return container_; }
  std::uint32_t frameCount() const { return frameCount_; }

  // Fills `target` (premultiplied BGRA) with the picture at the target's size: a
  // reduction by the decoder itself where it offers one, finished by the program's own
  // area averaging; an enlargement, or the High and Best qualities (`interpolation` 2
  // and 7), drawn by the imaging library. A picture the decoder cannot reduce is decoded
  // whole first, and one of more than 128 megapixels (512 MiB) is then given up. `stop`
  // is asked between bands of rows. False when the decoder fails, the picture is too
  // large or `stop` said so.
  bool makeAt(const vistelo::PixelTarget& target, std::int32_t interpolation, const std::function<bool()>& stop,
              bool& translucent);

 private:
  bool readOrientation();
  bool decodeWhole(vistelo::Size32 size, IWICBitmapSource* source, std::uint32_t* pixels,
                   const std::function<bool()>& stop);

  ComApartment com_;  // first: it outlives every interface below
  ComRef<IWICImagingFactory> factory_;
  ComRef<IWICStream> stream_;
  ComRef<IWICBitmapDecoder> decoder_;
  ComRef<IWICBitmapFrameDecode> frame_;
  vistelo::Size32 size_;
  std::int32_t bitsPerPixel_ = 0;
  std::int32_t orientation_ = 1;
  GUID container_ = {};
  std::uint32_t frameCount_ = 0;
};
