#pragma once
// The frames of a picture that moves, composed one after another from its file's bytes:
// an animated GIF (its blocks walked by the program, each frame's pixels decoded by the
// system's imaging component, composed by the program), or another container whose
// decoder hands out several whole frames (an animated WebP on Windows). Runs on worker
// threads; COM is set up on the thread for its life.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "view/animation_frames.h"
#include "view/animation_timing.h"
#include "view/frame_composer.h"
#include "view/pixel_buffer.h"
#include "view/pixel_scaler.h"
#include "view/wic_common.h"

class AnimationReader {
 public:
  AnimationReader() = default;
  AnimationReader(const AnimationReader&) = delete;
  AnimationReader& operator=(const AnimationReader&) = delete;

  // Opens the bytes, which must stay as they are while this lives. False when they are no
  // picture that moves (fewer than two frames), its screen is larger than the composer
  // holds, or the decoder does not take them.
  bool open(const std::uint8_t* data, std::size_t size);

  const vistelo::AnimationTimeline& timeline() const { return timeline_; }
  std::uint32_t frameCount() const { return timeline_.frameCount(); }
  vistelo::Size32 screen() const { return composer_.screen(); }
  std::int32_t bitsPerPixel() const { return bitsPerPixel_; }

  // Composes the next frame in order (the first again after the last). A frame the
  // decoder fails on leaves the canvas as it was. False when `stop` said so.
  bool composeNext(const std::function<bool()>& stop);
  // The frame now on the canvas; -1 before the first.
  std::int64_t composed() const { return composed_; }

  // The canvas made at the target's size (premultiplied BGRA): the program's own area
  // averaging for a reduction at the default quality, the imaging library otherwise.
  bool render(const vistelo::PixelTarget& target, std::int32_t interpolation, bool& translucent) const;

 private:
  struct FramePlace {
    vistelo::FrameRect at;
    vistelo::Disposal disposal = vistelo::Disposal::kKeep;
  };
  bool decodeFrame(std::uint32_t index, vistelo::PixelBuffer& pixels, vistelo::Size32& size);

  ComApartment com_;
  ComRef<IWICImagingFactory> factory_;
  ComRef<IWICStream> stream_;
  ComRef<IWICBitmapDecoder> decoder_;
  vistelo::AnimationTimeline timeline_;
  std::vector<FramePlace> places_;
  vistelo::FrameComposer composer_;
  vistelo::PixelBuffer framePixels_;
  std::int64_t composed_ = -1;
  std::int32_t bitsPerPixel_ = 8;
};

// Composes the reader's next frame and makes it as the kept frames are made: at
// `how.beforeTurn`, turned by `how.turn`, into `out` (the turned size). `scratch` holds
// the unturned frame between calls. False when it could not be made or `stop` said so.
bool makeNextFrame(AnimationReader& reader, const vistelo::AnimationSource& how, std::uint32_t* out,
                   vistelo::PixelBuffer& scratch, const std::function<bool()>& stop, bool& translucent);
