// The Viewer's side of the mouse and the wheel (window/mouse.h).
#include <windows.h>

#include "app/viewer.h"

bool Viewer::pictureOverflowsView() const {
  RECT client;
  GetClientRect(mainWindow, &client);
  client.bottom -= status.height();
  return onScreen != nullptr && (viewState.shownPlace.width > client.right || viewState.shownPlace.height > client.bottom);
}

void Viewer::scrollViewBy(int dx, int dy) { scrollTo(viewState.scrollX + dx, viewState.scrollY + dy, true); }
