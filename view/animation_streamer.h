#pragma once
// The thread that makes again, while they play, the frames of a picture that moves that
// the frame budget did not keep. It composes them in order from the file's bytes a
// couple ahead of the one on screen; the window takes each when it is due and only
// copies it. The thread lives while the picture plays; a decoder that hangs holds only
// it, and the program ends without waiting for it.

#include <windows.h>

#include <cstdint>
#include <memory>

#include "view/animation_frames.h"
#include "view/pixel_buffer.h"

// Posted to the window when a frame is ready; it carries nothing.
constexpr UINT WM_ANIMATION_FRAME = WM_USER + 30;

class AnimationStreamer {
 public:
  // Makes frames `firstMade` to the last of `source`'s animation, over and over.
  AnimationStreamer(HWND window, std::shared_ptr<const vistelo::AnimationSource> source, std::uint32_t frameCount,
                    std::uint32_t firstMade, vistelo::Size32 frameSize);
  ~AnimationStreamer();
  AnimationStreamer(const AnimationStreamer&) = delete;
  AnimationStreamer& operator=(const AnimationStreamer&) = delete;

  bool started() const;
  // Frame `sequence` (play * frameCount + frame): true with its pixels, and whether some
  // let the background through, when it is ready; the buffer `frame` held before is
  // made into another frame. Frames before it are dropped; one asked for that the thread
  // is not on its way to is made next, from the start of the play.
  bool take(std::uint64_t sequence, vistelo::PixelBuffer& frame, bool& translucent);
  // Ends the thread, waiting at most `milliseconds`; false when it is still inside the
  // decoder (it is left to end with the process).
  bool stop(DWORD milliseconds);

  struct State;

 private:
  std::shared_ptr<State> state_;
  HANDLE thread_ = nullptr;
};

// Waits at most `milliseconds` for every thread that makes frames to end, also those let
// go without a wait when their picture went. False when some are still busy (inside a
// decoder): the imaging libraries must then not be shut down under them.
bool waitForFrameThreads(DWORD milliseconds);
