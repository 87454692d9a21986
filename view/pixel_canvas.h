#pragma once
// An off-screen bitmap of 32-bit pixels, top-down, with a memory device context to draw
// on it with GDI and its pixels open to plain code: the view, the collage canvas, a
// collage tile and a transition's frame are all such canvases.

#include <windows.h>

#include <cstdint>

#include "view/pixel_scaler.h"

class PixelCanvas {
 public:
  PixelCanvas() = default;
  ~PixelCanvas() { release(); }
  PixelCanvas(const PixelCanvas&) = delete;
  PixelCanvas& operator=(const PixelCanvas&) = delete;

  // Makes room for at least width x height, keeping the bitmap (and what it holds) when
  // it is large enough. False when there is no memory for it; the old bitmap then stays.
  bool ensure(int width, int height);
  // A bitmap of exactly width x height; what it held is gone.
  bool resize(int width, int height);
  void release();

  bool ready() const { return bitmap_ != nullptr; }
  HDC dc() const { return dc_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // The top-left width x height of the pixels. Call GdiFlush first when GDI has drawn.
  vistelo::PixelTarget area(int width, int height) const { return {pixels_, width, height, width_}; }

 private:
  bool make(int width, int height);

  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ initial_ = nullptr;
  std::uint32_t* pixels_ = nullptr;
  int width_ = 0;
  int height_ = 0;
};
