#pragma once
// The brush the view's background is painted with: the chosen colour's, or black while
// there is none.
#include <windows.h>

inline HBRUSH brushOrBlack(HBRUSH brush) {
  return brush != nullptr ? brush : static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
}
