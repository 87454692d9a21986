#pragma once
// The structure of a GIF file, walked without decoding its pixels: the logical screen,
// how often it plays and, for each frame, where it lies, how long it shows and what
// becomes of it. The system's decoder makes the pixels of each frame; the composition
// and the timing follow from this walk.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "view/frame_composer.h"
#include "view/view_geometry_core.h"

namespace vistelo {

struct GifFrameFacts {
  FrameRect rect;
  std::uint32_t delayHundredths = 0;
  Disposal disposal = Disposal::kKeep;
};

struct GifFacts {
  Size32 screen;
  bool hasLoopCount = false;  // a NETSCAPE2.0 (or ANIMEXTS1.0) block
  std::uint32_t loopCount = 0;
  std::vector<GifFrameFacts> frames;  // those whose image data is there whole
  bool complete = false;              // the walk reached the trailer
};

// More frames than this are not looked at: the rest of the file is left out.
constexpr std::size_t kMostGifFrames = 100000;

// Whether the bytes begin like a GIF file.
bool startsGif(const std::uint8_t* data, std::size_t size);

// Walks the file. False when it is no GIF or its header is cut; otherwise true, with the
// frames found before the data ended or broke off.
bool readGifStructure(const std::uint8_t* data, std::size_t size, GifFacts& facts);

}  // namespace vistelo
