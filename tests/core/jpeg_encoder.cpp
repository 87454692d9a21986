/*
 * Builds JPEG files in memory with libjpeg's compressor, for the decoder tests. encode maps
 * Options onto a compress struct, writes the samples one row at a time to a memory destination,
 * then copies the library's buffer into a vector and frees it. quadrants makes the interleaved
 * samples encode expects: width times channels bytes a row, rows top to bottom.
 */
#include "jpeg_encoder.h"

#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace jpeg_encoder {

namespace {

J_COLOR_SPACE spaceOf(Samples s) {
  // Any sample kind other than grey or CMYK is taken as RGB.
  return s == Samples::kGrey ? JCS_GRAYSCALE : s == Samples::kCmyk ? JCS_CMYK : JCS_RGB;
}

J_COLOR_SPACE spaceOf(Stored s) {
  switch (s) {
    case Stored::kRgb: return JCS_RGB;
    case Stored::kGrey: return JCS_GRAYSCALE;
    case Stored::kCmyk: return JCS_CMYK;
    case Stored::kYcck: return JCS_YCCK;
    // kYcc, and any other value, is stored as YCbCr.
    default: return JCS_YCbCr;
  }
}

}  // namespace

// The inputs are always sound, so the library's default error handling (which ends the
// process) is never met.
Bytes encode(const std::vector<std::uint8_t>& samples, int width, int height, const Options& o) {
  jpeg_compress_struct info;
  jpeg_error_mgr errors;
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.in_color_space = spaceOf(o.input);
  info.input_components = o.input == Samples::kGrey ? 1 : o.input == Samples::kCmyk ? 4 : 3;
  // libjpeg requires in_color_space to be set before jpeg_set_defaults. jpeg_set_colorspace resets
  // the sampling factors, so the sampling below must come after it.
  jpeg_set_defaults(&info);
  jpeg_set_colorspace(&info, spaceOf(o.stored));
  jpeg_set_quality(&info, o.quality, TRUE);
  info.comp_info[0].h_samp_factor = o.lumaH;
  info.comp_info[0].v_samp_factor = o.lumaV;
  // Every other component is sampled 1 x 1, so a first component of 2 x 2 gives 4:2:0 and 2 x 1
  // gives 4:2:2.
  for (int c = 1; c < info.num_components; ++c) {
    info.comp_info[c].h_samp_factor = 1;
    info.comp_info[c].v_samp_factor = 1;
  }
  // The Adobe marker setting is touched only for CMYK and YCCK; other spaces keep the library's
  // default.
  if (o.stored == Stored::kCmyk || o.stored == Stored::kYcck) info.write_Adobe_marker = o.adobeMarker ? TRUE : FALSE;
  info.arith_code = o.arithmetic ? TRUE : FALSE;
  info.restart_in_rows = o.restartRows;
  // The progression script is built from the colour space already set, so it comes after
  // jpeg_set_colorspace.
  if (o.progressive) jpeg_simple_progression(&info);
  jpeg_start_compress(&info, TRUE);
  const std::size_t rowBytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(info.input_components);
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(samples.data() + info.next_scanline * rowBytes);
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  Bytes out(buffer, buffer + size);
  // The buffer from jpeg_mem_dest is allocated by the library and released with free.
  std::free(buffer);
  return out;
}

std::vector<std::uint8_t> quadrants(int width, int height, int channels, const std::uint8_t (*colours)[4]) {
  std::vector<std::uint8_t> out(static_cast<std::size_t>(width) * height * channels);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // The quadrant index runs 0 top left, 1 top right, 2 bottom left, 3 bottom right. With an
      // odd size, the middle row and column fall into the lower and right halves.
      const int q = (y >= height / 2 ? 2 : 0) + (x >= width / 2 ? 1 : 0);
      for (int c = 0; c < channels; ++c) out[(static_cast<std::size_t>(y) * width + x) * channels + c] = colours[q][c];
    }
  return out;
}

}  // namespace jpeg_encoder
