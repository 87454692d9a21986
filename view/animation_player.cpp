/*
 * Plays an animation's frames on the window. begin takes up a picture's frames, keeping the clock
 * and the shown frame when the same frames come back, and starts a streamer for the frames past
 * those kept. advance asks the timeline which frame is due and copies it in through put, from a
 * kept buffer or from the streamer. It then reports the milliseconds to the next change. end drops
 * the frames and lets the streamer go without waiting.
 */
#include "view/animation_player.h"

#include <algorithm>

namespace {

// How long a frame awaited from the thread that makes it waits before another look.
constexpr std::uint32_t kAwaitedFrameLook = 50;

}  // namespace

std::uint64_t animationNow() {
  static LARGE_INTEGER frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return f;
  }();
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  // Without a usable performance counter the tick count is used instead. Otherwise the count is
  // split into whole seconds and a remainder so that multiplying by 1000 cannot overflow: at
  // 10,000,000 ticks a second, 25,000,005 ticks give 2*1000 + 5,000,005*1000/10,000,000 = 2500 ms.
  if (frequency.QuadPart <= 0) return GetTickCount64();
  return static_cast<std::uint64_t>(now.QuadPart / frequency.QuadPart * 1000 +
                                    now.QuadPart % frequency.QuadPart * 1000 / frequency.QuadPart);
}

void AnimationPlayer::begin(HWND window, const PreparedPicture& picture, bool play, bool goOn, std::uint64_t now) {
  const bool sameFrames = goOn && frames_ != nullptr && picture.animation != nullptr &&
                          frames_->frameCount() == picture.animation->frameCount();
  // Copied before end() resets shown_, so a picture prepared again can take its clock and frame
  // back.
  const vistelo::AnimationClock clock = clock_;
  const std::uint32_t shown = shown_;
  end();
  held_ = false;
  frames_ = picture.animation;
  if (frames_ == nullptr) return;
  if (sameFrames) {
    clock_ = clock;
    shown_ = shown;
    if (play && !clock_.running()) clock_.resume(now, frames_->timeline());
    if (!play && clock_.running()) clock_.stop(now, frames_->timeline());
  } else {
    clock_ = vistelo::AnimationClock();
    clock_.start(now);
    if (!play) clock_.stop(now, frames_->timeline());
    shown_ = 0;
  }
  // A new bitmap holds the first frame.
  shownInPicture_ = shown_ == 0;
  shownSequence_ = 0;
  if (!frames_->allKept() && frames_->source != nullptr)
    streamer_ = std::make_unique<AnimationStreamer>(window, frames_->source, frames_->frameCount(),
                                                    frames_->keptCount(), frames_->size());
}

void AnimationPlayer::end() {
  if (streamer_ != nullptr) {
    // No wait: a thread inside the decoder is left to end by itself.
    streamer_->stop(0);
    streamer_.reset();
  }
  frames_.reset();
  streamed_.reset();
  shown_ = 0;
  shownInPicture_ = false;
}

bool AnimationPlayer::endWaiting(DWORD milliseconds) {
  end();
  return waitForFrameThreads(milliseconds);
}

bool AnimationPlayer::stopped(std::uint64_t now) const {
  // Covers both a clock that was stopped and one whose position has run past the last play.
  return frames_ != nullptr && (!clock_.running() || clock_.position(now, frames_->timeline()).ended);
}

void AnimationPlayer::pause(std::uint64_t now) {
  if (frames_ != nullptr) clock_.stop(now, frames_->timeline());
}

void AnimationPlayer::resume(std::uint64_t now) {
  if (frames_ != nullptr) clock_.resume(now, frames_->timeline());
}

bool AnimationPlayer::put(std::uint32_t frame, std::uint64_t sequence, PreparedPicture& picture) {
  const std::size_t pixels = frames_->framePixels();
  if (picture.width() != frames_->size().width || picture.height() != frames_->size().height) return false;
  bool translucent = false;
  if (frame < frames_->keptCount()) {
    std::copy(frames_->kept(frame), frames_->kept(frame) + pixels, picture.pixels());
    translucent = frames_->translucent(frame);
  } else {
    if (streamer_ == nullptr || !streamer_->take(sequence, streamed_, translucent) || streamed_.size() < pixels)
      return false;
    std::copy(streamed_.data(), streamed_.data() + pixels, picture.pixels());
  }
  // Only a frame that lets the background through is drawn blended over it.
  picture.facts.translucent = translucent;
  GdiFlush();
  shown_ = frame;
  shownSequence_ = sequence;
  shownInPicture_ = true;
  return true;
}

bool AnimationPlayer::advance(std::uint64_t now, PreparedPicture& picture, std::uint32_t& wait) {
  wait = 0;
  if (frames_ == nullptr || held_) return false;
  const vistelo::AnimationTimeline& timeline = frames_->timeline();
  const std::uint64_t elapsed = clock_.elapsed(now);
  const vistelo::FramePosition due = timeline.at(elapsed);
  // The sequence tells plays apart so that a streamed frame from another play is not taken: with
  // 10 frames, frame 4 due in the third play (played 2) gives sequence 24; once ended, the last
  // play counts.
  const std::uint64_t played = due.ended ? timeline.plays() - 1 : elapsed / timeline.playLength();
  const std::uint64_t sequence = played * timeline.frameCount() + due.frame;
  bool changed = false;
  if (!(shownInPicture_ && shown_ == due.frame)) {
    changed = put(due.frame, sequence, picture);
    if (!changed && due.frame >= frames_->keptCount()) {
      // Awaited from the thread that makes it, which says when it is ready; should it
      // not, another look is taken soon.
      wait = clock_.running() ? kAwaitedFrameLook : 0;
      return false;
    }
  }
  // At least 1, so that a frame due now is not reported as 0, which means nothing more is due.
  if (clock_.running() && !due.ended) wait = static_cast<std::uint32_t>(std::max<std::uint64_t>(1, due.nextChange - elapsed));
  return changed;
}
