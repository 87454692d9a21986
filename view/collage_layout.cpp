/*
 * Gives each collage tile a size by fitting the picture into a square, and a place from one random
 * offset per axis, clipped so the tile never reaches past the view.
 */
#include "view/collage_layout.h"

#include <algorithm>

namespace vistelo {

Size32 collageTileSize(Size32 picture, std::int32_t side) {
  const DrawnSize fitted = fitSize(picture, {0, 0, side, side}, 0, {true, false, false});
  if (fitted.blank()) return {0, 0};
  return {fitted.width, fitted.height};
}

namespace {

std::int32_t randomStart(std::int32_t tile, std::int32_t view, RandomSource random) {
  if (tile >= view || random == nullptr) return 0;
  // The remainder keeps the start below view - tile: a 300-wide tile on a 1000-wide view starts at
  // 0 to 699.
  return random() % (view - tile);
}

}  // namespace

DrawRect collageTilePlace(Size32 tile, Size32 view, RandomSource random) {
  DrawRect place;
  if (tile.width <= 0 || tile.height <= 0 || view.width <= 0 || view.height <= 0) return place;
  place.x = randomStart(tile.width, view.width, random);
  place.y = randomStart(tile.height, view.height, random);
  place.width = std::min(tile.width, view.width - place.x);
  place.height = std::min(tile.height, view.height - place.y);
  return place;
}

}  // namespace vistelo
