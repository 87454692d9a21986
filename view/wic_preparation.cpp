#include "view/wic_preparation.h"

#include <vector>

#include "view/gif_structure.h"
#include "view/pixel_scaler.h"
#include "view/view_rule.h"
#include "view/wic_animation.h"
#include "view/wic_picture.h"

namespace {

// Frames are composed ahead while the picture is prepared for this long at most; the
// rest are made as they play, so a long animation does not hold its first frame back.
constexpr ULONGLONG kComposeAheadMilliseconds = 250;

}  // namespace

std::unique_ptr<PreparedPicture> prepareWithSystemDecoder(const FileBytes& bytes, const vistelo::PrepareRule& rule,
                                                          PictureFacts& facts, const std::function<bool()>& stop) {
  LockedBytes data(bytes);
  WicPicture decoded;
  if (data.data() == nullptr || !decoded.open(data.data(), bytes.size()) || stop()) return nullptr;
  facts.decoded = decoded.size();
  facts.bitsPerPixel = decoded.bitsPerPixel();
  if (decoded.orientation() != 1) facts.orientation = decoded.orientation();
  const vistelo::PreparePlan plan = vistelo::planPreparation(facts.decoded, facts.orientation, rule);
  facts.turned = plan.turned;
  facts.lockRotation = plan.lockRotation;
  // A sound picture is not given up for want of memory: a bitmap that cannot be made
  // at the size asked for is made smaller, and the view draws it scaled up.
  vistelo::Size32 size = plan.beforeTurn;
  std::unique_ptr<PreparedPicture> picture;
  while ((picture = PreparedPicture::create(size.width, size.height)) == nullptr) {
    if (stop() || (size.width <= 1 && size.height <= 1)) return nullptr;
    size = vistelo::smallerPreparedSize(size);
  }
  bool translucent = false;
  const vistelo::PixelTarget target{picture->pixels(), picture->width(), picture->height(), picture->width()};
  if (!decoded.makeAt(target, rule.interpolation, stop, translucent) || stop() || !picture->turn(plan.turn))
    return nullptr;
  facts.translucent = translucent;
  picture->facts = facts;
  return picture;
}

std::uint32_t gifFrameCount(const FileBytes& bytes) {
  LockedBytes data(bytes);
  vistelo::GifFacts gif;
  if (data.data() == nullptr || !vistelo::readGifStructure(data.data(), bytes.size(), gif) || gif.frames.size() < 2)
    return 1;
  return static_cast<std::uint32_t>(gif.frames.size());
}

std::unique_ptr<PreparedPicture> prepareAnimation(const FileBytes& bytes, const vistelo::PrepareRule& rule,
                                                  PictureFacts& facts, const std::function<bool()>& stop,
                                                  bool& refused) {
  refused = true;
  LockedBytes data(bytes);
  if (data.data() == nullptr) return nullptr;
  AnimationReader reader;
  if (!reader.open(data.data(), bytes.size())) return nullptr;
  // Pictures that move carry no orientation of their own; the rotation lock and the
  // user's turns still apply.
  facts.orientation = 1;
  facts.decoded = reader.screen();
  facts.bitsPerPixel = reader.bitsPerPixel();
  facts.frameCount = reader.frameCount();
  const vistelo::PreparePlan plan = vistelo::planPreparation(facts.decoded, 1, rule);
  facts.turned = plan.turned;
  facts.lockRotation = plan.lockRotation;
  std::unique_ptr<PreparedPicture> picture = PreparedPicture::create(plan.beforeTurn.width, plan.beforeTurn.height);
  if (picture == nullptr) return nullptr;
  refused = false;

  auto how = std::make_shared<vistelo::AnimationSource>();
  how->beforeTurn = plan.beforeTurn;
  how->turn = plan.turn;
  how->interpolation = rule.interpolation;
  bool translucent = false;
  // The first frame into the bitmap, turned with it.
  if (!reader.composeNext(stop) ||
      !reader.render({picture->pixels(), picture->width(), picture->height(), picture->width()}, rule.interpolation,
                     translucent) ||
      stop() || !picture->turn(plan.turn))
    return nullptr;
  facts.translucent = translucent;
  auto frames = std::make_shared<vistelo::AnimationFrames>(reader.timeline(),
                                                           vistelo::Size32{picture->width(), picture->height()});
  std::uint32_t* first = frames->keepNext();
  if (first != nullptr) {
    std::copy(picture->pixels(), picture->pixels() + frames->framePixels(), first);
    frames->setTranslucent(0, translucent);
  }

  // Then as many as the budget and the time allow.
  const ULONGLONG began = GetTickCount64();
  vistelo::PixelBuffer scratch;
  while (first != nullptr && !frames->allKept() && GetTickCount64() - began < kComposeAheadMilliseconds) {
    std::uint32_t* out = frames->keepNext();
    if (out == nullptr) break;
    bool frameTranslucent = false;
    if (!makeNextFrame(reader, *how, out, scratch, stop, frameTranslucent)) {
      frames->dropLast();
      if (stop()) return nullptr;
      break;
    }
    frames->setTranslucent(frames->keptCount() - 1, frameTranslucent);
  }
  // The bitmap holds the first frame, and says whether that lets the background through;
  // each frame put into it as they play says so of itself.
  if (!frames->allKept()) {
    // The rest are made again from the bytes while they play.
    const LockedBytes copy(bytes);
    how->bytes = std::make_shared<const std::vector<std::uint8_t>>(copy.data(), copy.data() + bytes.size());
    frames->source = how;
  }
  picture->facts = facts;
  picture->animation = std::move(frames);
  return picture;
}
