// The Viewer's side of the mouse and the wheel (window/mouse.h).
#include <windows.h>

#include "app/viewer.h"

bool Viewer::pictureOverflowsView() const {
  RECT client;
  GetClientRect(mainWindow, &client);
  if (statusBar != nullptr) client.bottom -= statusBarHeight;
  return onScreen != nullptr && (shownPlace.width > client.right || shownPlace.height > client.bottom);
}

void Viewer::scrollViewBy(int dx, int dy) { scrollTo(scrollX + dx, scrollY + dy, true); }
