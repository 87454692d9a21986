#pragma once
// Copy Image and Copy View: the picture, or the part of it the view shows, on the
// clipboard, drawn over the background colour (what shows through translucent parts).
#include <windows.h>

#include "view/pixel_canvas.h"
#include "view/prepared_picture.h"
#include "view/view_geometry_core.h"

struct ClipboardCopyParts {
  HWND owner;                        // the window that owns the clipboard meanwhile
  const PixelCanvas* collageCanvas;  // in collage mode the canvas, which is copied; else null
  const PreparedPicture* picture;    // the picture on screen; null for none
  HBRUSH background;                 // the background colour's brush; null for black
  HDC spareDC;                       // a memory DC to draw the picture from
};

// The picture as the view draws it; in collage mode the canvas.
void copyImage(const ClipboardCopyParts& parts);
// The part of it the view of `view` shows, scrolled to `scroll`; in collage mode as much
// of the canvas as the view holds.
void copyView(const ClipboardCopyParts& parts, vistelo::Size32 view, vistelo::Point32 scroll);
