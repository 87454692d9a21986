/*
 * Converts, reduces and turns raw pixel memory. reducePixels works separably: for each axis,
 * coverage lists for every target position the source pixels it overlaps, with weights summing to
 * 65536. Each source row is converted to premultiplied BGRA by readRow, narrowed across by
 * narrowRow into values scaled by 256, then weighted down the column into 32-bit sums and rounded
 * to bytes. copyPixels only converts at the same size, and turnPixels fetches each target pixel
 * from where it sits in the source.
 */
#include "view/pixel_scaler.h"

#include <algorithm>
#include <vector>

namespace vistelo {
namespace {

// Weights are fractions of one target pixel in units of 1/65536; the weights of one
// target pixel add up to exactly 65536, so no sum can overflow 32 bits, whatever the
// reduction.
constexpr std::uint32_t kWeightOne = 65536;

// For each target position along one side: the source pixels it covers and how much.
struct Span {
  std::int32_t first = 0;
  std::int32_t count = 0;
  std::size_t weights = 0;  // index of the first weight
};

struct Spans {
  std::vector<Span> spans;
  std::vector<std::uint32_t> weights;
};

// For 5 source pixels onto 2, the first span covers 0 to 2.5, with pixels 0, 1 and 2 overlapping
// 1, 1 and 0.5, which gives 26214, 26214 and 13107. Their sum is 65535, so the first, the largest
// met first, becomes 26215. The second span, 2.5 to 5, gets 13107, 26215 and 26214.
Spans coverage(std::int32_t sourceSize, std::int32_t targetSize) {
  Spans out;
  out.spans.resize(static_cast<std::size_t>(targetSize));
  out.weights.reserve(static_cast<std::size_t>(sourceSize) + static_cast<std::size_t>(targetSize));
  const double scale = static_cast<double>(sourceSize) / targetSize;
  for (std::int32_t i = 0; i < targetSize; ++i) {
    const double start = i * scale;
    // The last span ends at sourceSize exactly, so floating-point error in (i + 1) * scale cannot
    // leave the last source pixel out.
    const double end = i + 1 == targetSize ? sourceSize : (i + 1) * scale;
    const std::int32_t first = static_cast<std::int32_t>(start);
    // The small margin keeps a span that ends exactly on a pixel border, such as 2.0, from taking
    // in pixel 2 with no overlap.
    const std::int32_t last = std::min(sourceSize - 1, static_cast<std::int32_t>(end - 1e-9));
    Span& span = out.spans[static_cast<std::size_t>(i)];
    span.first = first;
    span.count = last - first + 1;
    span.weights = out.weights.size();
    std::uint32_t given = 0;
    std::size_t largest = span.weights;
    for (std::int32_t j = first; j <= last; ++j) {
      const double overlap = std::min<double>(j + 1, end) - std::max<double>(j, start);
      const auto weight = static_cast<std::uint32_t>(overlap / (end - start) * kWeightOne + 0.5);
      out.weights.push_back(weight);
      given += weight;
      if (weight > out.weights[largest]) largest = out.weights.size() - 1;
    }
    // Rounding leaves the sum a little off: the largest share takes the difference.
    out.weights[largest] += kWeightOne - given;
  }
  return out;
}

inline std::uint32_t premultiply(std::uint32_t channel, std::uint32_t alpha) {
  // Rounds channel * alpha / 255 without dividing: for 200 and 128, t is 25728, and (25728 + 100)
  // >> 8 gives 100, as 100.39 rounds to.
  const std::uint32_t t = channel * alpha + 128;
  return (t + (t >> 8)) >> 8;
}

// One source row as premultiplied B, G, R, A bytes.
void readRow(const PixelSource& source, std::int32_t y, std::uint8_t* out) {
  // A negative stride walks bottom-up rows backwards through memory.
  const std::uint8_t* in = source.rows + source.stride * y;
  const std::int32_t width = source.width;
  switch (source.layout) {
    // Layouts without alpha come out fully opaque; the fourth byte of kBgrx32 is ignored.
    case PixelLayout::kBgr24:
      for (std::int32_t x = 0; x < width; ++x, in += 3, out += 4) {
        out[0] = in[0];
        out[1] = in[1];
        out[2] = in[2];
        out[3] = 255;
      }
      break;
    case PixelLayout::kBgrx32:
      for (std::int32_t x = 0; x < width; ++x, in += 4, out += 4) {
        out[0] = in[0];
        out[1] = in[1];
        out[2] = in[2];
        out[3] = 255;
      }
      break;
    case PixelLayout::kBgra32:
      for (std::int32_t x = 0; x < width; ++x, in += 4, out += 4) {
        const std::uint32_t alpha = in[3];
        out[0] = static_cast<std::uint8_t>(premultiply(in[0], alpha));
        out[1] = static_cast<std::uint8_t>(premultiply(in[1], alpha));
        out[2] = static_cast<std::uint8_t>(premultiply(in[2], alpha));
        out[3] = static_cast<std::uint8_t>(alpha);
      }
      break;
    case PixelLayout::kBgra32Premultiplied:
      // Already in the output form, so the bytes are copied as they are.
      std::copy(in, in + 4 * static_cast<std::size_t>(width), out);
      break;
  }
}

// One source row made narrower: four channels a target pixel, in 1/256 units.
void narrowRow(const std::uint8_t* row, const Spans& columns, std::uint16_t* out) {
  for (const Span& span : columns.spans) {
    const std::uint8_t* p = row + 4 * static_cast<std::size_t>(span.first);
    const std::uint32_t* w = columns.weights.data() + span.weights;
    std::uint32_t b = 0;
    std::uint32_t g = 0;
    std::uint32_t r = 0;
    std::uint32_t a = 0;
    for (std::int32_t k = 0; k < span.count; ++k, p += 4) {
      b += w[k] * p[0];
      g += w[k] * p[1];
      r += w[k] * p[2];
      a += w[k] * p[3];
    }
    // Each sum is at most 65536 * 255, and the rounding shift by 8 leaves at most 65280, which
    // fits 16 bits.
    out[0] = static_cast<std::uint16_t>((b + 128) >> 8);
    out[1] = static_cast<std::uint16_t>((g + 128) >> 8);
    out[2] = static_cast<std::uint16_t>((r + 128) >> 8);
    out[3] = static_cast<std::uint16_t>((a + 128) >> 8);
    out += 4;
  }
}

// Only reductions are allowed, and a stride under the width would make target rows overlap.
bool sizesFit(const PixelSource& source, const PixelTarget& target) {
  return source.rows != nullptr && target.rows != nullptr && target.width >= 1 && target.height >= 1 &&
         target.width <= source.width && target.height <= source.height && target.stride >= target.width;
}

}  // namespace

bool reducePixels(const PixelSource& source, const PixelTarget& target, bool& translucent) {
  // Cleared first, so a caller sees false after a rejected size as well.
  translucent = false;
  if (!sizesFit(source, target)) return false;
  const Spans columns = coverage(source.width, target.width);
  const Spans rows = coverage(source.height, target.height);
  const std::size_t narrow = 4 * static_cast<std::size_t>(target.width);
  std::vector<std::uint8_t> sourceRow(4 * static_cast<std::size_t>(source.width));
  std::vector<std::uint16_t> narrowed(narrow);
  std::vector<std::uint32_t> sums(narrow);
  // A source row on the border of two target rows serves both; it is narrowed once.
  std::int32_t narrowedRow = -1;
  // Stays 0xFF only while every alpha written is 255.
  std::uint32_t opaque = 0xFF;
  for (std::int32_t y = 0; y < target.height; ++y) {
    const Span& span = rows.spans[static_cast<std::size_t>(y)];
    std::fill(sums.begin(), sums.end(), 0u);
    for (std::int32_t k = 0; k < span.count; ++k) {
      const std::int32_t sourceY = span.first + k;
      if (sourceY != narrowedRow) {
        readRow(source, sourceY, sourceRow.data());
        narrowRow(sourceRow.data(), columns, narrowed.data());
        narrowedRow = sourceY;
      }
      const std::uint32_t weight = rows.weights[span.weights + static_cast<std::size_t>(k)];
      // Narrowed values are at most 65280 and a column's weights add up to 65536, so a sum stays
      // under 2^32; sums are in units of 2^-24 of a byte value.
      for (std::size_t c = 0; c < narrow; ++c) sums[c] += weight * narrowed[c];
    }
    std::uint32_t* out = target.rows + target.stride * y;
    for (std::int32_t x = 0; x < target.width; ++x) {
      const std::uint32_t* s = sums.data() + 4 * static_cast<std::size_t>(x);
      // Adding 2^23 before the shift rounds to the nearest byte value.
      const std::uint32_t b = (s[0] + (1u << 23)) >> 24;
      const std::uint32_t g = (s[1] + (1u << 23)) >> 24;
      const std::uint32_t r = (s[2] + (1u << 23)) >> 24;
      const std::uint32_t a = (s[3] + (1u << 23)) >> 24;
      opaque &= a;
      // Blue goes in the low byte, as a 32-bit BGRA bitmap stores it.
      out[x] = b | (g << 8) | (r << 16) | (a << 24);
    }
  }
  translucent = opaque != 0xFF;
  return true;
}

bool copyPixels(const PixelSource& source, const PixelTarget& target, bool& translucent) {
  translucent = false;
  // Only the exact source size is taken here; a smaller target goes through reducePixels.
  if (!sizesFit(source, target) || target.width != source.width || target.height != source.height) return false;
  std::uint32_t opaque = 0xFF;
  std::vector<std::uint8_t> row(4 * static_cast<std::size_t>(source.width));
  for (std::int32_t y = 0; y < source.height; ++y) {
    readRow(source, y, row.data());
    std::uint32_t* out = target.rows + target.stride * y;
    for (std::int32_t x = 0; x < source.width; ++x) {
      const std::uint8_t* p = row.data() + 4 * static_cast<std::size_t>(x);
      opaque &= p[3];
      out[x] = std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) |
               (std::uint32_t{p[3]} << 24);
    }
  }
  translucent = opaque != 0xFF;
  return true;
}

void turnPixels(const std::uint32_t* source, std::int32_t width, std::int32_t height, RotateFlip operation,
                std::uint32_t* turned) {
  // The low two bits of the operation count clockwise quarter turns, and the bit of value 4 asks
  // for a left-right mirror of the turned result.
  const std::int32_t quarters = static_cast<std::int32_t>(operation) & 3;
  const bool mirror = (static_cast<std::int32_t>(operation) & 4) != 0;
  const bool swapped = (quarters & 1) != 0;
  const std::int32_t outWidth = swapped ? height : width;
  const std::int32_t outHeight = swapped ? width : height;
  for (std::int32_t y = 0; y < outHeight; ++y) {
    std::uint32_t* out = turned + static_cast<std::ptrdiff_t>(outWidth) * y;
    for (std::int32_t x = 0; x < outWidth; ++x) {
      // The mirror comes after the turn, so it is undone first.
      const std::int32_t tx = mirror ? outWidth - 1 - x : x;
      std::int32_t sx = tx;
      std::int32_t sy = y;
      switch (quarters) {
        case 1:  // clockwise: source (sx, sy) went to (height - 1 - sy, sx)
          sx = y;
          sy = height - 1 - tx;
          break;
        case 2:
          sx = width - 1 - tx;
          sy = height - 1 - y;
          break;
        case 3:  // three quarters: source (sx, sy) went to (sy, width - 1 - sx)
          sx = width - 1 - y;
          sy = tx;
          break;
        default:
          break;
      }
      // For a 3 x 2 source turned one quarter, target (0, 0) takes source (0, 1), the bottom-left
      // pixel, as a clockwise turn puts it top-left.
      out[x] = source[static_cast<std::ptrdiff_t>(width) * sy + sx];
    }
  }
}

}  // namespace vistelo
