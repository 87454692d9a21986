// Catalog (C, O, a double click): the catalog runs modally over the main window, with
// auto refresh on so that what is done to the files from it shows in the exhibit. The
// Viewer is its host: it lends the catalog its parts and runs what the catalog asks of
// the main window.
#include "app/app_info.h"
#include "app/command_ids.h"
#include "app/viewer.h"
#include "catalog/catalog_window.h"
#include "exhibit/shell_shortcuts.h"
#include "resources/resource_ids.h"
#include "window/dpi_awareness.h"

void Viewer::openCatalog() {
  if (appInfo.catalogWindow != nullptr) return;
  const bool autoRefreshBefore = settings.autorefresh;
  if (!autoRefreshBefore) dispatchCommand(vistelo::kCmdAutoRefresh);
  if (settings.hideViewer && IsWindowVisible(mainWindow)) showHide.toggle();
  catalogLoopDepth_ = nestedLoops_;
  INT_PTR result = 0;
  {
    NonClientDpiScaling frameFollowsDpi;
    result = DialogBoxParamW(appInfo.instance, MAKEINTRESOURCEW(IDD_CATALOG), mainWindow,
                             CatalogWindow::dialogProcedure,
                             reinterpret_cast<LPARAM>(static_cast<CatalogHost*>(this)));
  }
  catalogLoopDepth_ = -1;
  if (closing()) return;
  if (settings.autorefresh != autoRefreshBefore) dispatchCommand(vistelo::kCmdAutoRefresh);
  if (closing()) return;
  if (result == 0) {
    PostMessageW(mainWindow, WM_CLOSE, 0, 0);
    return;
  }
  if (!IsWindowVisible(mainWindow) && settings.layer != 2) ShowWindow(mainWindow, SW_SHOW);
  showCurrent(true);
}

bool Viewer::busyBeyondCatalog() const {
  return catalogLoopDepth_ >= 0 ? nestedLoops_ > catalogLoopDepth_ : nestedLoops_ > 0;
}

CatalogParts Viewer::catalogParts() {
  return {exhibit,         folderScan.walkChanges(), settings, thumbnailCache, thumbnailWorker,
          paths.archiveLogPath, shellShortcuts()};
}

void Viewer::refreshViewedFolder() { autoRefresh.refreshViewedFolder(); }
