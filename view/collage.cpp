// The collage: every picture shown adds a tile at a random place on a canvas that keeps
// the earlier ones, until the view's size or the background colour changes.
#include <windows.h>

#include <cstdlib>

#include "app/viewer.h"
#include "view/background_brush.h"
#include "view/collage_layout.h"

bool Viewer::paintCollage(HDC dc, int width, int height, HBRUSH background) {
  if (collageCanvas.width() != width || collageCanvas.height() != height) resetCanvas();
  if (!collageCanvas.ready()) {
    effects.finishOn(dc);
    RECT all = {0, 0, width, height};
    FillRect(dc, &all, background);
    return true;
  }
  bool preparedForTiles = true;
  if (onScreen != nullptr) {
    const vistelo::Size32 tile = vistelo::collageTileSize(onScreen->facts.turned, settings.collagesize);
    preparedForTiles = tile.width == onScreen->width() && tile.height == onScreen->height();
    if (collageTileDue) {
      collageTileDue = false;
      // A tile still coming in is put down whole first.
      effects.finishOn(dc);
      const vistelo::DrawRect place = vistelo::collageTilePlace(tile, {width, height}, &std::rand);
      // The tile is made over what it covers, so a picture that lets the background
      // through shows the older tiles under it.
      if (!place.blank() && tileCanvas.ensure(place.width, place.height)) {
        BitBlt(tileCanvas.dc(), 0, 0, place.width, place.height, collageCanvas.dc(), place.x, place.y, SRCCOPY);
        drawPrepared(tileCanvas.dc(), spareDC, *onScreen, {0, 0, tile.width, tile.height, 0});
        shownPlace = {place.x, place.y, tile.width, tile.height, zoomPercent};
        const bool animate = settings.transitions && !enabledTransitions.empty();
        if (animate) {
          // The tile comes in over the canvas as it was; the canvas takes it at once, so
          // that a repaint meanwhile shows the canvas with the effect's frame over it.
          BitBlt(dc, 0, 0, width, height, collageCanvas.dc(), 0, 0, SRCCOPY);
          const int effect = enabledTransitions[static_cast<std::size_t>(std::rand()) % enabledTransitions.size()];
          const RECT area = {place.x, place.y, place.x + place.width, place.y + place.height};
          const bool running =
              effects.effect.startTransition(dc, area, tileCanvas, effect, transitionLatencies(), nullptr);
          BitBlt(collageCanvas.dc(), place.x, place.y, place.width, place.height, tileCanvas.dc(), 0, 0, SRCCOPY);
          if (running) effects.started();
          return preparedForTiles;
        }
        BitBlt(collageCanvas.dc(), place.x, place.y, place.width, place.height, tileCanvas.dc(), 0, 0, SRCCOPY);
      }
    }
  }
  BitBlt(dc, 0, 0, width, height, collageCanvas.dc(), 0, 0, SRCCOPY);
  // A tile still coming in shows as far as it has come.
  if (effects.effect.running()) effects.effect.repaint(dc);
  return preparedForTiles;
}

void Viewer::resetCanvas() {
  effects.finish();
  RECT client;
  GetClientRect(mainWindow, &client);
  if (statusBar != nullptr) client.bottom -= statusBarHeight;
  collageTileDue = true;
  if (client.right <= 0 || client.bottom <= 0 || !collageCanvas.resize(client.right, client.bottom)) {
    collageCanvas.release();
    return;
  }
  HBRUSH background = brushOrBlack(backgroundBrush);
  FillRect(collageCanvas.dc(), &client, background);
}

void Viewer::toggleCollage() {
  settings.collage = !settings.collage;
  if (settings.collage) {
    if (settings.crop) SetWindowRgn(mainWindow, nullptr, TRUE);
    resetCanvas();
  } else {
    collageCanvas.release();
    tileCanvas.release();
  }
  // The picture on screen is prepared again, for tiles or for the view; it is drawn
  // scaled until then.
  refreshView();
}
