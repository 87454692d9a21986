#pragma once
// The collage: every picture shown adds a tile at a random place on a canvas that keeps
// the earlier ones, until the view's size or the background colour changes.
#include <windows.h>

#include <vector>

#include "config/settings.h"
#include "view/pixel_canvas.h"
#include "view/prepared_picture.h"
#include "view/transitions.h"
#include "view/view_effects.h"

// What a paint of the collage works with.
struct CollageParts {
  const PreparedPicture* picture;  // the picture on screen; null for none
  HDC spareDC;                     // a memory DC to draw the picture from
  const vistelo::Settings& settings;
  const std::vector<int>& enabledTransitions;
  vistelo::TransitionLatencies latencies;
  ViewEffects& effects;
  RECT view;          // the view's area in the window
  HBRUSH background;  // the background colour's brush
  vistelo::DrawRect& shownPlace;  // where the newest tile went, and at what size
  int zoomPercent;
};

class Collage {
 public:
  PixelCanvas canvas;     // the collage's tiles so far, the view's size
  bool tileDue = false;   // the next paint adds a tile of the picture on screen

  // Adds a tile of the picture on screen when one is due, and shows the collage on `dc`
  // over width x height. False when the picture was not prepared at its tile size (it is
  // drawn scaled meanwhile and should be prepared again).
  bool paint(HDC dc, int width, int height, const CollageParts& parts);
  // A fresh canvas of the background colour, the view's size; its first tile is due.
  void reset(const CollageParts& parts);
  void release();

 private:
  PixelCanvas tile_;  // the newest tile over what it covers
};
