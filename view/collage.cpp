#include "view/collage.h"

#include <cstdlib>

#include "view/collage_layout.h"

bool Collage::paint(HDC dc, int width, int height, const CollageParts& parts) {
  const vistelo::Settings& settings = parts.settings;
  ViewEffects& effects = parts.effects;
  if (canvas.width() != width || canvas.height() != height) reset(parts);
  if (!canvas.ready()) {
    effects.finishOn(dc);
    RECT all = {0, 0, width, height};
    FillRect(dc, &all, parts.background);
    return true;
  }
  bool preparedForTiles = true;
  if (parts.picture != nullptr) {
    const PreparedPicture& picture = *parts.picture;
    const vistelo::Size32 tile = vistelo::collageTileSize(picture.facts.turned, settings.collagesize);
    preparedForTiles = tile.width == picture.width() && tile.height == picture.height();
    if (tileDue) {
      tileDue = false;
      // A tile still coming in is put down whole first.
      effects.finishOn(dc);
      const vistelo::DrawRect place = vistelo::collageTilePlace(tile, {width, height}, &std::rand);
      // The tile is made over what it covers, so a picture that lets the background
      // through shows the older tiles under it.
      if (!place.blank() && tile_.ensure(place.width, place.height)) {
        BitBlt(tile_.dc(), 0, 0, place.width, place.height, canvas.dc(), place.x, place.y, SRCCOPY);
        drawPrepared(tile_.dc(), parts.spareDC, picture, {0, 0, tile.width, tile.height, 0});
        parts.shownPlace = {place.x, place.y, tile.width, tile.height, parts.zoomPercent};
        const bool animate = settings.transitions && !parts.enabledTransitions.empty();
        if (animate) {
          // The tile comes in over the canvas as it was; the canvas takes it at once, so
          // that a repaint meanwhile shows the canvas with the effect's frame over it.
          BitBlt(dc, 0, 0, width, height, canvas.dc(), 0, 0, SRCCOPY);
          const int effect =
              parts.enabledTransitions[static_cast<std::size_t>(std::rand()) % parts.enabledTransitions.size()];
          const RECT area = {place.x, place.y, place.x + place.width, place.y + place.height};
          const bool running =
              effects.effect.startTransition(dc, area, tile_, effect, parts.latencies, nullptr);
          BitBlt(canvas.dc(), place.x, place.y, place.width, place.height, tile_.dc(), 0, 0, SRCCOPY);
          if (running) effects.started();
          return preparedForTiles;
        }
        BitBlt(canvas.dc(), place.x, place.y, place.width, place.height, tile_.dc(), 0, 0, SRCCOPY);
      }
    }
  }
  BitBlt(dc, 0, 0, width, height, canvas.dc(), 0, 0, SRCCOPY);
  // A tile still coming in shows as far as it has come.
  if (effects.effect.running()) effects.effect.repaint(dc);
  return preparedForTiles;
}

void Collage::reset(const CollageParts& parts) {
  parts.effects.finish();
  const RECT& client = parts.view;
  tileDue = true;
  if (client.right <= 0 || client.bottom <= 0 || !canvas.resize(client.right, client.bottom)) {
    canvas.release();
    return;
  }
  FillRect(canvas.dc(), &client, parts.background);
}

void Collage::release() {
  canvas.release();
  tile_.release();
}

