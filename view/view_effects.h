#pragma once
// The view's animations on the main window: a transition or the autoscroll runs from the
// window's timer, and anything the user does ends it at once on its last frame. The
// slideshow clock counts from when the picture is fully on screen, so it is held while
// an effect runs.
#include <windows.h>

#include <cstdint>

#include "view/view_effect.h"

// The main window's timer of the effect's next frame.
constexpr UINT_PTR kEffectTimer = 1030;

class ViewEffectsHost {
 public:
  // The main window, which the effect draws on and whose timer drives it.
  virtual HWND hostWindow() const = 0;
  // Changes whenever the pixels on screen do.
  virtual std::uint32_t pictureGeneration() const = 0;
  // The effect's last frame is on `dc`: what is drawn over the view goes on it.
  virtual void effectFinishedOn(HDC dc) = 0;
  // The slideshow clock's timer, held for the effect, is armed now.
  virtual void armClockTimer(std::uint32_t milliseconds) = 0;

 protected:
  ~ViewEffectsHost() = default;
};

class ViewEffects {
 public:
  explicit ViewEffects(ViewEffectsHost& host) : host_(host) {}

  ViewEffect effect;  // the transition or autoscroll under way, if any

  // An effect has begun on the picture on screen.
  void started();
  void tick();  // its timer
  // Input and commands end an effect at once on its last frame.
  void finish();
  void finishOn(HDC dc);
  void stop();  // no drawing: the window is going
  // The clock's timer is armed when the effect ends; false when none runs.
  bool holdClock(std::uint32_t milliseconds);
  void dropHeldClock() { clockHeld_ = false; }

 private:
  void armTimer();
  void ended();

  ViewEffectsHost& host_;
  std::uint32_t effectPicture_ = 0;  // the picture generation an effect began with
  bool clockHeld_ = false;           // the clock's timer waits for the effect's end
  std::uint32_t clockHeldFor_ = 0;
};
