// The Viewer's side of the auto refresh (exhibit/auto_refresh.h).
#include <windows.h>

#include "app/app_info.h"
#include "app/viewer.h"
#include "catalog/catalog_window.h"

// false builds the exhibit afresh rather than appending to it.
void Viewer::buildForRefresh(const wchar_t* folder) { folderScan.buildExhibit(folder, false); }

void Viewer::tellPlaceAnew() {
  view.updateCaption();
  view.updateStatus();
}

// The pointer stays valid only while that picture stays on screen.
const std::wstring* Viewer::shownPath() const { return onScreen != nullptr ? &onScreen->facts.path : nullptr; }

void Viewer::tellCatalogRebuild(bool done) {
  if (appInfo.catalogWindow != nullptr)
    PostMessageW(appInfo.catalogWindow, done ? WM_CATALOG_REBUILD_DONE : WM_CATALOG_REBUILD_STARTED, 0, 0);
}
