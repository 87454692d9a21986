#pragma once
// Small Win32 helpers for the window's frame and place: the placement rules' rectangle
// from a RECT, a change of the window's styles, a key's state and a roaming window's
// next place.
#include <windows.h>

#include "config/settings.h"

inline vistelo::Rect32 toRect32(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

// Adds and removes window styles (GWL_STYLE), then has the frame measured again, which
// the system does only when told to.
void changeStyle(HWND window, LONG_PTR add, LONG_PTR remove);

// Whether the key is held down now, as the message being handled saw it.
inline bool keyHeld(int virtualKey) { return (GetKeyState(virtualKey) & 0x8000) != 0; }

// A window of `window`'s size at a random place inside `workArea`.
RECT roamedRect(const RECT& window, const RECT& workArea);
