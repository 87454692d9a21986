// Auto refresh: the viewed folder is watched, and rebuilt when its files change.
#include "app/app_info.h"
#include "app/main_dialog.h"
#include "app/viewer.h"
#include "config/file_io_win.h"
#include "exhibit/change_settling.h"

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
  if (closing() || !refreshes.stillWanted(exhibit.viewedFolder.c_str(), settings.autorefresh)) {
    KillTimer(mainWindow, kAutoRefreshTimer);
    return;
  }
  // A command or dialog may hold on to the list, and a walk is building it: the refresh
  // waits for them rather than being lost.
  if (busyBeyondCatalog() || exhibit.scanBusy || exhibit.sortBusy) {
    SetTimer(mainWindow, kAutoRefreshTimer, kAutoRefreshRetryMilliseconds, nullptr);
    return;
  }
  KillTimer(mainWindow, kAutoRefreshTimer);
  refreshAsked_ = true;
  buildExhibit(exhibit.viewedFolder.c_str(), false);
  if (appInfo.catalogWindow != nullptr) PostMessageW(appInfo.catalogWindow, WM_USER + 7, 0, 0);
}

void Viewer::autofind() {
  if (!exhibit.empty()) {
    const std::int32_t latest = vistelo::latestEntry(exhibit.entries, settings.autofindtype);
    if (latest >= 0) exhibit.currentIndex = static_cast<std::uint32_t>(latest);
    const bool sameOnScreen = onScreen != nullptr && exhibit.currentIndex < exhibit.count() &&
                              exhibit.entries[exhibit.currentIndex].path == onScreen->facts.path;
    // The picture on screen is still the one to show: it keeps its zoom and scrolling,
    // only its place in the list is told anew.
    if (sameOnScreen) {
      updateCaption();
      updateStatus();
    } else {
      showCurrent(true);
    }
  } else {
    showCurrent(true);  // the folder is empty now: so is the view
  }
  if (appInfo.catalogWindow != nullptr) PostMessageW(appInfo.catalogWindow, WM_USER + 8, 0, 0);
  exhibit.autoUpdating = false;
}
