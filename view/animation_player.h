#pragma once
// Playing a picture that moves on the window: which frame is due when, and putting it
// into the picture on screen, whose bitmap then holds the frame shown (so a copy, Save
// As or the wallpaper take that frame). The window only copies: frames are made on the
// picture worker, or, past the frame budget, on a thread of their own as they play.

#include <windows.h>

#include <cstdint>
#include <memory>

#include "view/animation_streamer.h"
#include "view/animation_timing.h"
#include "view/prepared_picture.h"

class AnimationPlayer {
 public:
  AnimationPlayer() = default;
  ~AnimationPlayer() { end(); }
  AnimationPlayer(const AnimationPlayer&) = delete;
  AnimationPlayer& operator=(const AnimationPlayer&) = delete;

  // `picture` is on screen with its frames. `play`: the clock runs (else it stays on the
  // frame it is given). `goOn`: the same picture prepared again (another size, a turn):
  // the clock and the frame go on where they were.
  void begin(HWND window, const PreparedPicture& picture, bool play, bool goOn, std::uint64_t now);
  // Nothing plays any more; the threads making frames are let go at once.
  void end();
  // At the end of the program: like end, waiting at most `milliseconds` for the threads
  // in the middle of a frame (also those of pictures shown before). False when one is
  // still busy (inside a decoder).
  bool endWaiting(DWORD milliseconds);
  // The picture on screen was turned in place: no frame is put into it until the frames
  // made for its new turn come (begin with `goOn`).
  void hold() { held_ = true; }

  bool active() const { return frames_ != nullptr; }
  bool playing() const { return frames_ != nullptr && clock_.running(); }
  // Stopped by the user, or played to its end.
  bool stopped(std::uint64_t now) const;
  // Stopped by the user (Animate off) on the frame shown, and started again from it.
  void pause(std::uint64_t now);
  void resume(std::uint64_t now);

  // Puts the frame due now into `picture` when it is not there yet. True when the
  // pixels changed. `wait` receives the milliseconds until the next frame is due, 0 when
  // none is (stopped, played out, or a frame awaited from the thread that makes it).
  bool advance(std::uint64_t now, PreparedPicture& picture, std::uint32_t& wait);

  std::uint32_t frame() const { return shown_; }
  std::uint32_t frameCount() const { return frames_ != nullptr ? frames_->frameCount() : 0; }

 private:
  bool put(std::uint32_t frame, std::uint64_t sequence, PreparedPicture& picture);

  std::shared_ptr<vistelo::AnimationFrames> frames_;
  vistelo::AnimationClock clock_;
  std::uint32_t shown_ = 0;
  std::uint64_t shownSequence_ = 0;
  bool shownInPicture_ = false;  // the picture's bitmap holds frame `shown_`
  bool held_ = false;
  std::unique_ptr<AnimationStreamer> streamer_;
  vistelo::PixelBuffer streamed_;
};

// Milliseconds since the system started, to the millisecond.
std::uint64_t animationNow();
