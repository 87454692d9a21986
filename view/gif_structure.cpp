/*
 * Walks a GIF's blocks without decoding image data, recording the logical screen, the loop count
 * of a NETSCAPE2.0 or ANIMEXTS1.0 block, and each image's rectangle with the disposal and delay of
 * the control block before it. A file cut short still returns true with the frames found so far
 * and complete left false.
 */
#include "view/gif_structure.h"

#include <cstring>

namespace vistelo {
namespace {

constexpr std::uint8_t kExtension = 0x21;
constexpr std::uint8_t kImage = 0x2C;
constexpr std::uint8_t kTrailer = 0x3B;
constexpr std::uint8_t kGraphicControl = 0xF9;
constexpr std::uint8_t kApplication = 0xFF;

class Reader {
 public:
  Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  // Compares n with what remains rather than adding it to the position, so a large n cannot wrap
  // round.
  bool has(std::size_t n) const { return size_ - at_ >= n; }
  std::uint8_t byte() { return data_[at_++]; }
  std::uint16_t word() {
    const std::uint16_t value = static_cast<std::uint16_t>(data_[at_] | (data_[at_ + 1] << 8));
    at_ += 2;
    return value;
  }
  const std::uint8_t* here() const { return data_ + at_; }
  void skip(std::size_t n) { at_ += n; }
  // Steps over a run of sub-blocks up to its terminator; false when the data ends first.
  bool skipSubBlocks() {
    for (;;) {
      if (!has(1)) return false;
      const std::uint8_t length = byte();
      if (length == 0) return true;
      if (!has(length)) return false;
      skip(length);
    }
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

std::size_t colourTableBytes(std::uint8_t packed) {
  // Bit 7 says a table follows; bits 0-2 give 2^(n+1) entries of three bytes, so 0x87 means 768
  // bytes.
  return (packed & 0x80) != 0 ? 3u * (2u << (packed & 7)) : 0u;
}

}  // namespace

bool startsGif(const std::uint8_t* data, std::size_t size) {
  return size >= 6 && (std::memcmp(data, "GIF87a", 6) == 0 || std::memcmp(data, "GIF89a", 6) == 0);
}

bool readGifStructure(const std::uint8_t* data, std::size_t size, GifFacts& facts) {
  facts = GifFacts();
  if (data == nullptr || !startsGif(data, size) || size < 13) return false;
  Reader in(data, size);
  in.skip(6);
  facts.screen.width = in.word();
  facts.screen.height = in.word();
  const std::uint8_t packed = in.byte();
  in.skip(2);
  // A file that ends inside the global colour table still reports its screen size.
  if (!in.has(colourTableBytes(packed))) return true;
  in.skip(colourTableBytes(packed));

  GifFrameFacts pending;  // what the last graphic control block said of the next frame
  // The frame cap bounds the walk over files with very many frames.
  while (in.has(1) && facts.frames.size() < kMostGifFrames) {
    const std::uint8_t introducer = in.byte();
    if (introducer == kTrailer) {
      facts.complete = true;
      return true;
    }
    if (introducer == kExtension) {
      if (!in.has(1)) return true;
      const std::uint8_t label = in.byte();
      // The size byte must be at least 4 and the whole block present before the flags and delay
      // are read.
      if (label == kGraphicControl && in.has(5) && in.here()[0] >= 4 && in.has(1u + in.here()[0])) {
        const std::uint8_t length = in.byte();
        const std::uint8_t flags = in.byte();
        pending.disposal = disposalOfGifMethod((flags >> 2) & 7);
        pending.delayHundredths = in.word();
        // Steps over the rest of the block, the transparent index among it, leaving the terminator
        // to skipSubBlocks.
        in.skip(length - 3u);
      } else if (label == kApplication && in.has(12) && in.here()[0] == 11 &&
                 (std::memcmp(in.here() + 1, "NETSCAPE2.0", 11) == 0 ||
                  std::memcmp(in.here() + 1, "ANIMEXTS1.0", 11) == 0)) {
        in.skip(12);
        // The loop count is sub-block 1 of the data that follows.
        if (in.has(4) && in.here()[0] >= 3 && in.here()[1] == 1) {
          facts.hasLoopCount = true;
          facts.loopCount = static_cast<std::uint32_t>(in.here()[2] | (in.here()[3] << 8));
        }
      }
      if (!in.skipSubBlocks()) return true;
      continue;
    }
    if (introducer != kImage || !in.has(9)) return true;
    // A control block applies only to the next image, so pending is reset once taken.
    GifFrameFacts frame = pending;
    pending = GifFrameFacts();
    frame.rect.x = in.word();
    frame.rect.y = in.word();
    frame.rect.width = in.word();
    frame.rect.height = in.word();
    const std::uint8_t imagePacked = in.byte();
    if (!in.has(colourTableBytes(imagePacked) + 1)) return true;
    in.skip(colourTableBytes(imagePacked) + 1);  // the table and the LZW code size
    if (!in.skipSubBlocks()) return true;
    facts.frames.push_back(frame);
  }
  return true;
}

}  // namespace vistelo
