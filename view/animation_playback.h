#pragma once
// Pictures that move, on the main window: the player starts on a picture put on screen,
// and each tick of the window's timer puts the frame due into it and repaints the view;
// the window only copies. Stepping away stops it at once; the Animate switch stops and
// starts it.
#include <windows.h>

#include <cstdint>
#include <memory>

#include "config/settings.h"
#include "view/animation_player.h"
#include "view/prepared_picture.h"
#include "view/view_effects.h"

// The main window's timer of the next frame.
constexpr UINT_PTR kAnimationTimer = 1031;

class AnimationPlaybackHost {
 public:
  // The picture on screen is prepared again for the view as it is now.
  virtual void prepareShownAgain() = 0;
  // The frame shown, or its stop, changes what the status bar says.
  virtual void animationStatusChanged() = 0;

 protected:
  ~AnimationPlaybackHost() = default;
};

class AnimationPlayback {
 public:
  AnimationPlayback(HWND window, const vistelo::Settings& settings, std::unique_ptr<PreparedPicture>& onScreen,
                    const ViewEffects& effects, AnimationPlaybackHost& host)
      : window_(window), settings_(settings), onScreen_(onScreen), effects_(effects), host_(host) {}

  // A picture has been put on screen (or prepared again): its frames play from here.
  void installed(bool newPicture);
  void tick();  // the timer, or a frame the streamer has made
  void stopForStep();
  void animateSwitched();

  AnimationPlayer player;
  std::uint32_t framesShown = 0;  // counts the frames put on screen

 private:
  void armTimer(std::uint32_t milliseconds);

  HWND window_;
  const vistelo::Settings& settings_;
  std::unique_ptr<PreparedPicture>& onScreen_;
  const ViewEffects& effects_;
  AnimationPlaybackHost& host_;
};
