#pragma once
// The wallpaper made from the picture as shown: described for the wallpaper worker (or,
// for a pasted picture or a frame of one that moves, its pixels handed over), and put on
// the desktop when the file is written. Nothing changes on the desktop until then: a
// picture that fails leaves the old wallpaper and its values as they were.
#include <windows.h>

#include <cstdint>
#include <memory>

#include "config/fixed_text.h"
#include "config/settings.h"
#include "fileops/wallpaper_worker.h"
#include "view/picture_view.h"

class WallpaperMakerHost {
 public:
  virtual bool closing() const = 0;
  // "Save failed" is shown with the slideshow held.
  virtual void suspendClock(bool forDialog) = 0;
  virtual void resumeClock() = 0;

 protected:
  ~WallpaperMakerHost() = default;
};

struct WallpaperMakerParts {
  HWND window;  // the main window, which the worker tells of its results
  const vistelo::Settings& settings;
  const std::unique_ptr<PreparedPicture>& onScreen;
  const PictureView& view;
  const WindowPlace& place;
  const vistelo::PathText& wallpaperPath;
};

class WallpaperMaker {
 public:
  WallpaperMaker(const WallpaperMakerParts& parts, WallpaperMakerHost& host) : parts_(parts), host_(host) {}

  // The picture as shown becomes the wallpaper in `style` (1 to 5), or in the style the
  // desktop has (0: the wallpaper mode, for every picture).
  void make(int style);
  void takeResults();  // the worker has written (or failed) a picture
  // At the end of the program: false when the worker did not end within `milliseconds`.
  bool stop(std::uint32_t milliseconds);

 private:
  void failed(int style);

  WallpaperMakerParts parts_;
  WallpaperMakerHost& host_;
  std::unique_ptr<WallpaperWorker> worker_;  // made at the first wallpaper
  std::uint32_t request_ = 0;                // the newest; results of older ones are stale
};
