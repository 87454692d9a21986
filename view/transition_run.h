#pragma once
// Carrying out a transition on the window: each step of the effect's plan is applied to
// an off-screen frame, and only what changed is copied onto the window before the pause.

#include <windows.h>

#include "view/pixel_canvas.h"
#include "view/transitions.h"

// Brings the top-left `width` x `height` of `source` onto `target` at (x, y) by `effect`.
// The animation starts from what the window shows there, or from `startFrom` when it is
// given (the background colour when Overlap is off). It ends on exactly the source.
void runTransition(HDC target, int x, int y, int width, int height, const PixelCanvas& source, int effect,
                   const vistelo::TransitionLatencies& latencies, HBRUSH startFrom, PixelCanvas& frame);
