/*
 * Fills a target from a JPEG whose header the decoder has already read. When the chosen scale
 * gives exactly the target's size the decode goes straight into it; otherwise it goes into pixels
 * of its own, which are then reduced or drawn to the target.
 */
#include "view/jpeg_preparation.h"

#include "view/decoded_pixels.h"

vistelo::JpegOutcome makeFromJpeg(vistelo::JpegDecoder& decoder, const vistelo::PixelTarget& target,
                                  std::int32_t interpolation, const std::function<bool()>& stop, bool& translucent) {
  // Cleared first, so every early return leaves it false.
  translucent = false;
  const vistelo::Size32 wanted{target.width, target.height};
  const vistelo::Size32 output = decoder.chooseScale(wanted);
  // A blank size means even 1/8 is over kJpegMostPixels.
  if (output.width <= 0) return vistelo::JpegOutcome::kTooLarge;
  // At exactly the size wanted (100 %, or a view of one of the scales) the decode is
  // the picture.
  if (output == wanted) return decoder.decode(target, stop);
  vistelo::JpegPixels pixels;
  if (!vistelo::allocateJpegPixels(output, pixels)) return vistelo::JpegOutcome::kNoMemory;
  const vistelo::JpegOutcome outcome = decoder.decode(pixels.target(), stop);
  if (outcome != vistelo::JpegOutcome::kDecoded) return outcome;
  if (stop()) return vistelo::JpegOutcome::kStopped;
  // False when the decode is smaller on a side: an 800x600 picture wanted at 1000x500 gets scale
  // 8, 800x600 out, so it is drawn.
  const bool reduces = output.width >= wanted.width && output.height >= wanted.height;
  const bool made = interpolation == 0 && reduces ? vistelo::reducePixels(pixels.source(), target, translucent)
                                                  : drawPixels(pixels.source(), interpolation, target, translucent);
  // A failed reduce or draw is reported as kNoMemory.
  return made ? vistelo::JpegOutcome::kDecoded : vistelo::JpegOutcome::kNoMemory;
}

// 1 component gives 8, 4 give 32, any other count 24.
std::int32_t jpegBitsPerPixel(std::int32_t components) {
  return components == 1 ? 8 : components == 4 ? 32 : 24;
}
