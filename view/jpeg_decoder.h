#pragma once
// Decoding a JPEG file's bytes with libjpeg-turbo at the size the view needs: the header
// is read first, then the smallest of the library's scales (1/8, 2/8, ... 8/8) whose
// result is at least the size needed, and the picture is decoded straight into 32-bit
// opaque BGRA rows (premultiplied, as the screen's bitmaps take them). Grayscale, RGB,
// YCbCr, CMYK and YCCK pictures (the inverted CMYK that Adobe's programs write
// included); baseline, progressive and arithmetic-coded files.
//
// Bad input is an ordinary result, never a crash: the library's errors come back as
// `kRefused`; its warnings (damaged data it decodes around) do not fail a picture.
// Every size and the library's own working memory are bounded before anything is
// allocated for them, and a decode (a progressive file of thousands of scans too) asks
// `stop` between its steps.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "view/pixel_scaler.h"
#include "view/view_geometry_core.h"

namespace vistelo {

// The larger side the library accepts in a header; larger ones are refused.
constexpr std::int32_t kJpegMostSide = 65500;
// The most pixels one decode gives (256 MiB of BGRA): the scale is lowered to stay
// below it.
constexpr std::uint64_t kJpegMostPixels = std::uint64_t{1} << 26;
// The library's working memory (a progressive file's coefficients, mostly).
constexpr std::size_t kJpegLibraryMemory = 320u * 1024 * 1024;
// Real progressive files have a dozen scans or so; a file of thousands is an attack on
// the decoder's time.
constexpr std::int32_t kJpegMostScans = 1000;

// The size of a picture of `full` pixels decoded at `eighths`/8, as the library rounds
// (up, so no side becomes 0).
Size32 jpegScaledSize(Size32 full, std::int32_t eighths);

// The smallest scale (1..8 eighths) at which a picture of `full` pixels is at least
// `needed` on both sides; 8 when even the full size is smaller. A side of 0 or less
// in `needed` asks nothing of that side. `needed` is in the file's own orientation: a
// caller that turns the picture afterwards swaps its sides first.
std::int32_t jpegScaleFor(Size32 full, Size32 needed);

enum class JpegOutcome : std::int32_t {
  kDecoded = 0,
  kRefused,   // not a JPEG the library decodes: damaged, 12-bit, lossless, unknown colours
  kTooLarge,  // over a limit (sides, pixels, working memory, scans): no other decoder should try
  kStopped,   // `stop` said so
  kNoMemory,  // the pixels could not be allocated
};

struct JpegHeader {
  Size32 size;                  // the picture's own pixels
  std::int32_t components = 0;  // 1 grey, 3 colour, 4 CMYK or YCCK
  bool progressive = false;
  bool arithmetic = false;
  std::uint64_t bufferedBytes = 0;  // the coefficients a file of several scans keeps
};

struct JpegSession;  // the library's state, kept apart from anything C++

class JpegDecoder {
 public:
  JpegDecoder();
  ~JpegDecoder();
  JpegDecoder(const JpegDecoder&) = delete;
  JpegDecoder& operator=(const JpegDecoder&) = delete;

  // Reads the header of the JPEG in `data` (which must outlive the decoder's use of it).
  JpegOutcome readHeader(const std::uint8_t* data, std::size_t size);
  const JpegHeader& header() const { return header_; }

  // Chooses the scale for `needed` (jpegScaleFor), lowered while the result would be
  // over kJpegMostPixels; gives the size the decode will have, or a blank size when even
  // 1/8 is too large. Only after readHeader.
  Size32 chooseScale(Size32 needed);
  std::int32_t eighths() const { return eighths_; }

  // Decodes at the chosen scale into `target`, which must be exactly the size
  // chooseScale gave. Rows the data does not reach are left grey, as the library
  // fills them. Once only.
  JpegOutcome decode(const PixelTarget& target, const std::function<bool()>& stop);
  // The library warned about damaged data while it decoded.
  bool warned() const;

 private:
  std::unique_ptr<JpegSession> session_;
  JpegHeader header_;
  Size32 output_;
  std::int32_t eighths_ = 8;
};

// Pixels of their own, for a decode whose result is then reduced or drawn.
struct JpegPixels {
  std::unique_ptr<std::uint32_t[]> pixels;
  Size32 size;
  PixelTarget target() const { return {pixels.get(), size.width, size.height, size.width}; }
  PixelSource source() const {
    return {reinterpret_cast<const std::uint8_t*>(pixels.get()), size.width, size.height,
            static_cast<std::ptrdiff_t>(size.width) * 4, PixelLayout::kBgra32Premultiplied};
  }
};

// Room for a decode of `size`; false when there is no memory for it.
bool allocateJpegPixels(Size32 size, JpegPixels& out);

// The whole road for a caller that wants the picture at (at least) `needed`: header,
// scale, decode into pixels of their own. `full` receives the picture's own size.
JpegOutcome decodeJpeg(const std::uint8_t* data, std::size_t size, Size32 needed, const std::function<bool()>& stop,
                       JpegPixels& out, JpegHeader& header);

}  // namespace vistelo
