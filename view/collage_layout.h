#pragma once
// Where the collage puts a picture: its tile size and a random place on the canvas.

#include <cstdint>

#include "view/view_geometry_core.h"

namespace vistelo {

// The picture fitted into a square of `side` pixels: a smaller one keeps its size, a
// larger one shrinks to fit keeping its proportions.
Size32 collageTileSize(Size32 picture, std::int32_t side);

// A random place for a `tile` on a `view`: x is random below view width - tile width
// when the tile is narrower than the view, else 0 (y likewise). The width and height
// returned are the part of the tile inside the view, so a tile never draws past it;
// blank when the view or the tile is empty.
DrawRect collageTilePlace(Size32 tile, Size32 view, RandomSource random);

}  // namespace vistelo
