// The auto refresh's host (app/auto_refresh_host.h).
#include "app/auto_refresh_host.h"

#include "app/app_info.h"
#include "app/viewer.h"
#include "catalog/catalog_window.h"

// Reports the Viewer's main window as the host window.
HWND ViewerRefreshHost::hostWindow() const { return viewer_.mainWindow; }

bool ViewerRefreshHost::closing() const { return viewer_.closing(); }

bool ViewerRefreshHost::busyBeyondCatalog() const { return viewer_.busyBeyondCatalog(); }

// Hands the folder to the Viewer's folder scan to rebuild the exhibit, passing false as the second
// argument on every call.
void ViewerRefreshHost::buildForRefresh(const wchar_t* folder) { viewer_.folderScan.buildExhibit(folder, false); }

void ViewerRefreshHost::showCurrent(bool forward) { viewer_.showCurrent(forward); }

void ViewerRefreshHost::tellPlaceAnew() {
  viewer_.view.updateCaption();
  viewer_.view.updateStatus();
}

// Points at the path held by the picture on screen rather than at a copy; null when nothing is on
// screen.
const std::wstring* ViewerRefreshHost::shownPath() const {
  return viewer_.onScreen != nullptr ? &viewer_.onScreen->facts.path : nullptr;
}

// Posts the start or the end of a rebuild to the catalog window, and skips the message when no
// catalog window exists.
void ViewerRefreshHost::tellCatalogRebuild(bool done) {
  if (appInfo.catalogWindow != nullptr)
    PostMessageW(appInfo.catalogWindow, done ? WM_CATALOG_REBUILD_DONE : WM_CATALOG_REBUILD_STARTED, 0, 0);
}
