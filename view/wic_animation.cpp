/*
 * AnimationReader turns the bytes of a moving picture into composed frames, one at a time. open
 * must succeed before the other calls. For a GIF it takes each frame's rectangle, disposal and
 * delay from the program's own parse; for a WebP container it gives every frame the first frame's
 * size and a fixed delay. In both cases it starts the composer at the screen size. composeNext
 * decodes the next frame into framePixels_ and adds it to the composer, wrapping round to the
 * first frame; render scales the composer's canvas to a target; makeNextFrame chains the two and
 * applies the turn.
 */
#include "view/wic_animation.h"

#include <algorithm>

#include "view/decoded_pixels.h"
#include "view/gif_structure.h"
#include "view/view_rule.h"

namespace gp = Gdiplus::DllExports;

namespace {

// A container that is no GIF plays its frames at this pace: its decoder gives no delays.
constexpr std::uint32_t kWholeFrameDelay = 100;

}  // namespace

bool AnimationReader::open(const std::uint8_t* data, std::size_t size) {
  // Sizes above 32 bits are refused here, as the stream is opened with a DWORD length.
  if (!com_.ready() || data == nullptr || size == 0 || size > 0xFFFFFFFFu) return false;
  vistelo::GifFacts gif;
  const bool isGif = vistelo::readGifStructure(data, size, gif);
  // A GIF with fewer than two frames is refused before any decoder is made; bytes that do not
  // parse as a GIF go on to the container check.
  if (isGif && gif.frames.size() < 2) return false;
  factory_ = wicFactory();
  if (!openWicDecoder(factory_.get(), data, size, stream_, decoder_)) return false;
  GUID container = {};
  UINT frames = 0;
  if (FAILED(decoder_->GetContainerFormat(&container)) || FAILED(decoder_->GetFrameCount(&frames)) || frames < 2)
    return false;
  std::vector<std::uint32_t> delays;
  // The GIF branch needs both the program's parse and the decoder's container to agree; a WebP
  // container takes the next branch whatever the parse said.
  if (isGif && IsEqualGUID(container, GUID_ContainerFormatGif)) {
    // The decoder's frames are the file's images in order; a frame it does not know of
    // (cut off) is left out.
    const std::size_t count = std::min<std::size_t>(gif.frames.size(), frames);
    for (std::size_t i = 0; i < count; ++i) {
      places_.push_back({gif.frames[i].rect, gif.frames[i].disposal});
      delays.push_back(vistelo::frameDelayMilliseconds(gif.frames[i].delayHundredths));
    }
    if (!composer_.start(gif.screen)) return false;
    timeline_ = vistelo::AnimationTimeline(delays, vistelo::playsOf(gif.hasLoopCount, gif.loopCount));
  } else if (IsEqualGUID(container, GUID_ContainerFormatWebp)) {
    // Whole frames, each covering the first one's size; multi-page formats (TIFF) and
    // icons of several sizes are no animations.
    ComRef<IWICBitmapFrameDecode> first;
    UINT width = 0;
    UINT height = 0;
    // Each side is capped at 0xFFFF before it is narrowed to int32.
    if (FAILED(decoder_->GetFrame(0, first.out())) || FAILED(first->GetSize(&width, &height)) || width > 0xFFFF ||
        height > 0xFFFF || !composer_.start({static_cast<std::int32_t>(width), static_cast<std::int32_t>(height)}))
      return false;
    // Frames beyond kMostGifFrames are not listed, so frameCount may be lower than the decoder's
    // count.
    for (UINT i = 0; i < frames && i < vistelo::kMostGifFrames; ++i) {
      places_.push_back({{0, 0, static_cast<std::int32_t>(width), static_cast<std::int32_t>(height)},
                         vistelo::Disposal::kKeep});
      delays.push_back(kWholeFrameDelay);
    }
    // bitsPerPixel_ is set only for this branch; a GIF keeps the default of 8.
    bitsPerPixel_ = 32;
    timeline_ = vistelo::AnimationTimeline(delays, 0);
  } else {
    return false;
  }
  // The final check counts the frames actually kept.
  return timeline_.frameCount() >= 2;
}

bool AnimationReader::decodeFrame(std::uint32_t index, vistelo::PixelBuffer& pixels, vistelo::Size32& size) {
  ComRef<IWICBitmapFrameDecode> frame;
  ComRef<IWICFormatConverter> converter;
  UINT width = 0;
  UINT height = 0;
  if (FAILED(decoder_->GetFrame(index, frame.out())) || FAILED(frame->GetSize(&width, &height)) || width == 0 ||
      height == 0 || width > 0xFFFF || height > 0xFFFF)
    return false;
  const std::size_t count = static_cast<std::size_t>(width) * height;
  // The frame's pixel count is bounded by kMostComposedPixels. The buffer is reused across calls
  // and grows only when a larger frame arrives.
  if (static_cast<std::uint64_t>(count) > vistelo::kMostComposedPixels) return false;
  if (pixels.size() < count && !pixels.allocate(count)) return false;
  // Each frame is converted to premultiplied BGRA, the layout that render reads from the canvas,
  // with a tight stride of width * 4.
  if (FAILED(factory_->CreateFormatConverter(converter.out())) ||
      FAILED(converter->Initialize(frame.get(), GUID_WICPixelFormat32bppPBGRA, WICBitmapDitherTypeNone, nullptr, 0.0,
                                   WICBitmapPaletteTypeCustom)) ||
      FAILED(converter->CopyPixels(nullptr, width * 4, width * 4 * height, reinterpret_cast<BYTE*>(pixels.data()))))
    return false;
  size = {static_cast<std::int32_t>(width), static_cast<std::int32_t>(height)};
  return true;
}

bool AnimationReader::composeNext(const std::function<bool()>& stop) {
  if (!composer_.started() || stop()) return false;
  // composed_ starts at -1, so the first call decodes frame 0. After the last frame the index
  // wraps to 0 and the composer is restarted, so the sequence is composed from its start again.
  std::uint32_t next = static_cast<std::uint32_t>(composed_ + 1);
  if (next >= frameCount()) {
    next = 0;
    composer_.restart();
  }
  composed_ = next;
  vistelo::Size32 size;
  if (!decodeFrame(next, framePixels_, size)) {
    // The frame is left out; its rectangle takes nothing, its disposal nothing either.
    composer_.add({}, nullptr, 0, vistelo::Disposal::kKeep);
    // A decode failure is not a stop: the call still reports success unless stop asks to end, so
    // the caller moves on to the next frame.
    return !stop();
  }
  // The recorded rectangle gives the position, but its width and height are replaced by the
  // decoded size, so the composer is given the size of the pixels actually in framePixels_.
  vistelo::FrameRect at = places_[next].at;
  at.width = size.width;
  at.height = size.height;
  composer_.add(at, framePixels_.data(), size.width, places_[next].disposal);
  return !stop();
}

bool AnimationReader::render(const vistelo::PixelTarget& target, std::int32_t interpolation,
                             bool& translucent) const {
  const vistelo::Size32 screen = composer_.screen();
  if (!composer_.started() || target.rows == nullptr || target.width <= 0 || target.height <= 0) return false;
  const vistelo::PixelSource source{reinterpret_cast<const std::uint8_t*>(composer_.canvas()), screen.width,
                                    screen.height, static_cast<std::ptrdiff_t>(screen.width) * 4,
                                    vistelo::PixelLayout::kBgra32Premultiplied};
  // At the same size the canvas is copied; a reduction the program handles itself is averaged;
  // anything else goes through a GDI+ bitmap built over the canvas.
  if (target.width == screen.width && target.height == screen.height)
    return vistelo::copyPixels(source, target, translucent);
  if (vistelo::ownReduction(interpolation, {target.width, target.height}, screen))
    return vistelo::reducePixels(source, target, translucent);
  Gdiplus::GpBitmap* bitmap = nullptr;
  if (gp::GdipCreateBitmapFromScan0(screen.width, screen.height, screen.width * 4, PixelFormat32bppPARGB,
                                    const_cast<BYTE*>(reinterpret_cast<const BYTE*>(composer_.canvas())),
                                    &bitmap) != Gdiplus::Ok)
    return false;
  const bool drawn = drawDecoded(bitmap, interpolation, target, translucent);
  // The bitmap is built over the canvas memory, so it is disposed before the call returns, while
  // the composer still owns the canvas.
  gp::GdipDisposeImage(bitmap);
  return drawn;
}

bool makeNextFrame(AnimationReader& reader, const vistelo::AnimationSource& how, std::uint32_t* out,
                   vistelo::PixelBuffer& scratch, const std::function<bool()>& stop, bool& translucent) {
  if (!reader.composeNext(stop)) return false;
  const std::size_t pixels = static_cast<std::size_t>(how.beforeTurn.width) * how.beforeTurn.height;
  const bool turned = how.turn != vistelo::RotateFlip::RotateNoneFlipNone;
  // With a turn, the frame is made unturned into scratch at beforeTurn's size and then turned into
  // out; without a turn it is made straight into out, and scratch is not touched.
  if (turned && scratch.size() < pixels && !scratch.allocate(pixels)) return false;
  std::uint32_t* made = turned ? scratch.data() : out;
  const vistelo::PixelTarget target{made, how.beforeTurn.width, how.beforeTurn.height, how.beforeTurn.width};
  if (!reader.render(target, how.interpolation, translucent)) return false;
  if (turned) vistelo::turnPixels(made, how.beforeTurn.width, how.beforeTurn.height, how.turn, out);
  return true;
}
