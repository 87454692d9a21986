#include "view/jpeg_decoder.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <new>

#include <jpeglib.h>
#include <jerror.h>

// The library reports an error by calling an exit routine that must not return; it
// leaves through longjmp. A longjmp over a C++ object with a destructor is undefined, so
// every call into the library happens below `guarded`, whose frame holds nothing but the
// jump target, and in step functions that keep only plain values: the C++ side (the
// pixels, the stop function) lives outside, and is reached through pointers.

namespace vistelo {

struct JpegSession {
  jpeg_decompress_struct info;
  jpeg_error_mgr errors;
  jpeg_progress_mgr progress;
  std::jmp_buf jump;
  bool created = false;
  bool started = false;
  std::int32_t warnings = 0;
  JpegOutcome failure = JpegOutcome::kRefused;
  const std::function<bool()>* stop = nullptr;  // asked by the progress hook while set
};

namespace {

JpegSession* sessionOf(j_common_ptr info) { return static_cast<JpegSession*>(info->client_data); }

[[noreturn]] void leave(JpegSession* session, JpegOutcome why) {
  session->failure = why;
  std::longjmp(session->jump, 1);
}

extern "C" void onError(j_common_ptr info) {
  JpegOutcome why = JpegOutcome::kRefused;
  switch (info->err->msg_code) {
    case JERR_IMAGE_TOO_BIG:
    case JERR_NO_BACKING_STORE:  // the working memory would be over its cap
    case JERR_WIDTH_OVERFLOW:
      why = JpegOutcome::kTooLarge;
      break;
    case JERR_OUT_OF_MEMORY:
      why = JpegOutcome::kNoMemory;
      break;
    default:
      break;
  }
  leave(sessionOf(info), why);
}

// Warnings are counted, never printed (a window program has nowhere to print them).
extern "C" void onMessage(j_common_ptr info, int level) {
  if (level < 0) {
    ++sessionOf(info)->warnings;
    ++info->err->num_warnings;
  }
}

extern "C" void onOutput(j_common_ptr) {}

// Called by the library between the pieces of its work: every row group, and while it
// takes in the scans of a progressive file.
extern "C" void onProgress(j_common_ptr info) {
  JpegSession* session = sessionOf(info);
  if (info->is_decompressor && reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > kJpegMostScans)
    leave(session, JpegOutcome::kTooLarge);
  if (session->stop != nullptr && (*session->stop)()) leave(session, JpegOutcome::kStopped);
}

using Step = JpegOutcome (*)(JpegSession*, void*);

// The one frame that catches the library's errors.
JpegOutcome guarded(JpegSession* session, Step step, void* argument) {
  if (setjmp(session->jump) != 0) return session->failure;
  return step(session, argument);
}

struct HeaderArguments {
  const std::uint8_t* data;
  std::size_t size;
  JpegHeader* header;
};

JpegOutcome headerStep(JpegSession* session, void* argument) {
  const auto* a = static_cast<HeaderArguments*>(argument);
  jpeg_decompress_struct& info = session->info;
  info.err = jpeg_std_error(&session->errors);
  session->errors.error_exit = onError;
  session->errors.emit_message = onMessage;
  session->errors.output_message = onOutput;
  info.client_data = session;
  jpeg_create_decompress(&info);
  session->created = true;
  info.mem->max_memory_to_use = static_cast<long>(kJpegLibraryMemory);
  session->progress.progress_monitor = onProgress;
  info.progress = &session->progress;
  jpeg_mem_src(&info, a->data, static_cast<unsigned long>(a->size));
  jpeg_read_header(&info, TRUE);
  a->header->size = {static_cast<std::int32_t>(info.image_width), static_cast<std::int32_t>(info.image_height)};
  a->header->components = info.num_components;
  a->header->progressive = info.progressive_mode != 0;
  a->header->arithmetic = info.arith_code != 0;
  // A file of several scans keeps every coefficient of the picture until the last one.
  a->header->bufferedBytes = 0;
  if (jpeg_has_multiple_scans(&info)) {
    for (int c = 0; c < info.num_components; ++c)
      a->header->bufferedBytes += static_cast<std::uint64_t>(info.comp_info[c].width_in_blocks + 1) *
                                  (info.comp_info[c].height_in_blocks + 1) * sizeof(JBLOCK);
  }
  return JpegOutcome::kDecoded;
}

struct ScaleArguments {
  std::int32_t eighths;
  Size32* output;
};

bool isCmyk(const jpeg_decompress_struct& info) {
  return info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
}

JpegOutcome scaleStep(JpegSession* session, void* argument) {
  const auto* a = static_cast<ScaleArguments*>(argument);
  jpeg_decompress_struct& info = session->info;
  info.scale_num = static_cast<unsigned int>(a->eighths);
  info.scale_denom = 8;
  // CMYK comes out as CMYK (YCCK converted to it) and is made BGRA row by row; every
  // other kind straight as BGRA, its alpha byte set opaque.
  info.out_color_space = isCmyk(info) ? JCS_CMYK : JCS_EXT_BGRA;
  jpeg_calc_output_dimensions(&info);
  *a->output = {static_cast<std::int32_t>(info.output_width), static_cast<std::int32_t>(info.output_height)};
  return JpegOutcome::kDecoded;
}

inline std::uint8_t product(std::uint32_t a, std::uint32_t b) {
  const std::uint32_t t = a * b + 128;
  return static_cast<std::uint8_t>((t + (t >> 8)) >> 8);
}

// CMYK bytes to opaque BGRA, in place. Adobe's programs store the inks inverted (255 is
// no ink), and mark their files so; a file without the mark stores them plainly.
void cmykToBgra(std::uint8_t* row, std::int32_t width, bool inverted) {
  for (std::int32_t x = 0; x < width; ++x, row += 4) {
    std::uint32_t c = row[0], m = row[1], y = row[2], k = row[3];
    if (!inverted) {
      c = 255 - c;
      m = 255 - m;
      y = 255 - y;
      k = 255 - k;
    }
    row[0] = product(y, k);
    row[1] = product(m, k);
    row[2] = product(c, k);
    row[3] = 255;
  }
}

struct DecodeArguments {
  const PixelTarget* target;
};

JpegOutcome decodeStep(JpegSession* session, void* argument) {
  const PixelTarget& target = *static_cast<DecodeArguments*>(argument)->target;
  jpeg_decompress_struct& info = session->info;
  session->started = true;
  jpeg_start_decompress(&info);
  if (static_cast<std::int32_t>(info.output_width) != target.width ||
      static_cast<std::int32_t>(info.output_height) != target.height || info.output_components != 4)
    return JpegOutcome::kRefused;
  const bool cmyk = info.out_color_space == JCS_CMYK;
  const bool inverted = info.saw_Adobe_marker != 0;
  constexpr JDIMENSION kRowsAtOnce = 16;
  JSAMPROW rows[kRowsAtOnce];
  while (info.output_scanline < info.output_height) {
    const JDIMENSION first = info.output_scanline;
    const JDIMENSION count = std::min<JDIMENSION>(kRowsAtOnce, info.output_height - first);
    for (JDIMENSION i = 0; i < count; ++i)
      rows[i] = reinterpret_cast<JSAMPROW>(target.rows + static_cast<std::ptrdiff_t>(first + i) * target.stride);
    const JDIMENSION read = jpeg_read_scanlines(&info, rows, count);
    if (read == 0) return JpegOutcome::kRefused;  // the source cannot be suspended: never here
    if (cmyk)
      for (JDIMENSION i = 0; i < read; ++i) cmykToBgra(rows[i], target.width, inverted);
    if (session->stop != nullptr && (*session->stop)()) return JpegOutcome::kStopped;
  }
  return JpegOutcome::kDecoded;
}

JpegOutcome destroyStep(JpegSession* session, void*) {
  jpeg_destroy_decompress(&session->info);
  return JpegOutcome::kDecoded;
}

// At least one bit of data for every four 8 x 8 blocks, or the declared size is not
// the file's: a tiny file that claims a huge picture is refused before the library
// allocates for it. (Arithmetic coding packs a blank picture tighter: not checked.)
bool sizeBackedByData(const JpegHeader& header, std::size_t bytes) {
  const std::uint64_t blocks = ((static_cast<std::uint64_t>(header.size.width) + 7) / 8) *
                               ((static_cast<std::uint64_t>(header.size.height) + 7) / 8);
  return header.arithmetic || static_cast<std::uint64_t>(bytes) * 8 * 4 >= blocks;
}

}  // namespace

Size32 jpegScaledSize(Size32 full, std::int32_t eighths) {
  const auto side = [eighths](std::int32_t s) {
    return static_cast<std::int32_t>((static_cast<std::int64_t>(s) * eighths + 7) / 8);
  };
  return {side(full.width), side(full.height)};
}

std::int32_t jpegScaleFor(Size32 full, Size32 needed) {
  for (std::int32_t eighths = 1; eighths < 8; ++eighths) {
    const Size32 scaled = jpegScaledSize(full, eighths);
    if (scaled.width >= needed.width && scaled.height >= needed.height) return eighths;
  }
  return 8;
}

JpegDecoder::JpegDecoder() : session_(new (std::nothrow) JpegSession) {}

JpegDecoder::~JpegDecoder() {
  if (session_ != nullptr && session_->created) guarded(session_.get(), destroyStep, nullptr);
}

JpegOutcome JpegDecoder::readHeader(const std::uint8_t* data, std::size_t size) {
  if (session_ == nullptr) return JpegOutcome::kNoMemory;
  if (session_->created || data == nullptr || size < 4 || size > 0x7FFFFFFF) return JpegOutcome::kRefused;
  HeaderArguments arguments{data, size, &header_};
  const JpegOutcome outcome = guarded(session_.get(), headerStep, &arguments);
  if (outcome != JpegOutcome::kDecoded) return outcome;
  if (header_.size.width <= 0 || header_.size.height <= 0) return JpegOutcome::kRefused;
  // Checked here, the same in a 32-bit process as in a 64-bit one, rather than left to
  // the library's own sums.
  if (header_.size.width > kJpegMostSide || header_.size.height > kJpegMostSide || !sizeBackedByData(header_, size) ||
      header_.bufferedBytes > kJpegLibraryMemory)
    return JpegOutcome::kTooLarge;
  return JpegOutcome::kDecoded;
}

Size32 JpegDecoder::chooseScale(Size32 needed) {
  output_ = {};
  if (session_ == nullptr || !session_->created || session_->started || header_.size.width <= 0) return output_;
  std::int32_t eighths = jpegScaleFor(header_.size, needed);
  while (eighths > 0) {
    const Size32 scaled = jpegScaledSize(header_.size, eighths);
    if (static_cast<std::uint64_t>(scaled.width) * static_cast<std::uint64_t>(scaled.height) <= kJpegMostPixels) break;
    --eighths;
  }
  if (eighths == 0) return output_;
  Size32 output;
  ScaleArguments arguments{eighths, &output};
  if (guarded(session_.get(), scaleStep, &arguments) != JpegOutcome::kDecoded) return output_;
  eighths_ = eighths;
  output_ = output;
  return output_;
}

JpegOutcome JpegDecoder::decode(const PixelTarget& target, const std::function<bool()>& stop) {
  if (session_ == nullptr || !session_->created || session_->started || output_.width <= 0 ||
      target.rows == nullptr || target.width != output_.width || target.height != output_.height ||
      target.stride < target.width)
    return JpegOutcome::kRefused;
  session_->stop = stop ? &stop : nullptr;
  DecodeArguments arguments{&target};
  const JpegOutcome outcome = guarded(session_.get(), decodeStep, &arguments);
  session_->stop = nullptr;
  return outcome;
}

bool JpegDecoder::warned() const { return session_ != nullptr && session_->warnings > 0; }

bool allocateJpegPixels(Size32 size, JpegPixels& out) {
  out.pixels.reset();
  out.size = {};
  if (size.width <= 0 || size.height <= 0) return false;
  const std::uint64_t count = static_cast<std::uint64_t>(size.width) * static_cast<std::uint64_t>(size.height);
  if (count > kJpegMostPixels) return false;
  out.pixels.reset(new (std::nothrow) std::uint32_t[static_cast<std::size_t>(count)]);
  if (out.pixels == nullptr) return false;
  out.size = size;
  return true;
}

JpegOutcome decodeJpeg(const std::uint8_t* data, std::size_t size, Size32 needed, const std::function<bool()>& stop,
                       JpegPixels& out, JpegHeader& header) {
  JpegDecoder decoder;
  JpegOutcome outcome = decoder.readHeader(data, size);
  header = decoder.header();
  if (outcome != JpegOutcome::kDecoded) return outcome;
  const Size32 output = decoder.chooseScale(needed);
  if (output.width <= 0) return JpegOutcome::kTooLarge;
  if (!allocateJpegPixels(output, out)) return JpegOutcome::kNoMemory;
  outcome = decoder.decode(out.target(), stop);
  if (outcome != JpegOutcome::kDecoded) out = JpegPixels();
  return outcome;
}

}  // namespace vistelo
