// Auto refresh: the viewed folder is watched, and rebuilt when its files change.
#include "app/app_info.h"
#include "app/main_dialog.h"
#include "app/viewer.h"
#include "config/file_io_win.h"
#include "exhibit/change_settling.h"
#include "exhibit/list_changes.h"

namespace {

// How soon an auto refresh that had to wait tries again.
constexpr UINT kAutoRefreshRetryMilliseconds = 300;

}  // namespace

void Viewer::startWatcher() {
  const std::wstring folder = exhibit.viewedFolder.c_str();
  if (folder.empty() || !isFolder(folder)) {
    folderWatcher.stop();
    refreshes.watcherStarted(std::wstring());
    return;
  }
  const std::uint32_t generation = refreshes.watcherStarted(folder);
  folderWatcher.start(mainWindow, folder, settings.subfolders, static_cast<std::uint32_t>(settings.autorefreshLatency),
                      generation);
}

// The program's own change is coming: the watcher must not see it. What it reported
// before, and a refresh waiting to run, are kept (see RefreshKeeping).
void Viewer::stopWatcher() { folderWatcher.stop(); }

void Viewer::folderChanged(std::uint32_t generation) {
  if (!refreshes.counts(generation) || !settings.autorefresh || closing()) return;
  refreshes.wait(exhibit.viewedFolder.c_str());
  retryRefresh();
}

void Viewer::retryRefresh() {
  // A command or dialog may hold on to the list, and a walk is building it: the refresh
  // waits for them rather than being lost.
  const bool busy = busyBeyondCatalog() || exhibit.scanBusy || exhibit.sortBusy;
  const vistelo::RefreshStep step =
      refreshes.tryNow(exhibit.viewedFolder.c_str(), settings.autorefresh, closing(), busy);
  if (step == vistelo::RefreshStep::kRetryLater) {
    SetTimer(mainWindow, kAutoRefreshTimer, kAutoRefreshRetryMilliseconds, nullptr);
    return;
  }
  KillTimer(mainWindow, kAutoRefreshTimer);
  if (step == vistelo::RefreshStep::kDrop) return;
  refreshAsked_ = true;
  buildExhibit(exhibit.viewedFolder.c_str(), false);
  if (appInfo.catalogWindow != nullptr) PostMessageW(appInfo.catalogWindow, WM_USER + 7, 0, 0);
}

void Viewer::autofind() {
  // The picture on screen is still the one to show: it keeps its zoom and scrolling,
  // only its place in the list is told anew. An empty folder empties the view.
  const std::wstring* shown = onScreen != nullptr ? &onScreen->facts.path : nullptr;
  if (vistelo::autofindKeepsPicture(exhibit, settings.autofindtype, shown)) {
    updateCaption();
    updateStatus();
  } else {
    showCurrent(true);
  }
  if (appInfo.catalogWindow != nullptr) PostMessageW(appInfo.catalogWindow, WM_USER + 8, 0, 0);
  exhibit.autoUpdating = false;
}
