// Auto refresh: the viewed folder is watched, and rebuilt when its files change.
#include "exhibit/auto_refresh.h"

#include "config/file_io_win.h"
#include "exhibit/change_settling.h"
#include "exhibit/list_changes.h"

namespace {

// How soon an auto refresh that had to wait tries again.
constexpr UINT kAutoRefreshRetryMilliseconds = 300;

}  // namespace

void AutoRefresh::startWatcher() {
  const std::wstring folder = exhibit_.viewedFolder.c_str();
  if (folder.empty() || !isFolder(folder)) {
    watcher_.stop();
    refreshes_.watcherStarted(std::wstring());
    return;
  }
  const std::uint32_t generation = refreshes_.watcherStarted(folder);
  watcher_.start(host_.hostWindow(), folder, settings_.subfolders,
                 static_cast<std::uint32_t>(settings_.autorefreshLatency), generation);
}

void AutoRefresh::folderChanged(std::uint32_t generation) {
  if (!refreshes_.counts(generation) || !settings_.autorefresh || host_.closing()) return;
  refreshes_.wait(exhibit_.viewedFolder.c_str());
  retry();
}

void AutoRefresh::retry() {
  // A command or dialog may hold on to the list, and a walk is building it: the refresh
  // waits for them rather than being lost.
  const bool busy = host_.busyBeyondCatalog() || exhibit_.scanBusy || exhibit_.sortBusy;
  const vistelo::RefreshStep step =
      refreshes_.tryNow(exhibit_.viewedFolder.c_str(), settings_.autorefresh, host_.closing(), busy);
  if (step == vistelo::RefreshStep::kRetryLater) {
    SetTimer(host_.hostWindow(), kAutoRefreshTimer, kAutoRefreshRetryMilliseconds, nullptr);
    return;
  }
  KillTimer(host_.hostWindow(), kAutoRefreshTimer);
  if (step == vistelo::RefreshStep::kDrop) return;
  refreshAsked_ = true;
  host_.buildForRefresh(exhibit_.viewedFolder.c_str());
  host_.tellCatalogRebuild(false);
}

void AutoRefresh::autofind() {
  // The picture on screen is still the one to show: it keeps its zoom and scrolling,
  // only its place in the list is told anew. An empty folder empties the view.
  if (vistelo::autofindKeepsPicture(exhibit_, settings_.autofindtype, host_.shownPath())) {
    host_.tellPlaceAnew();
  } else {
    host_.showCurrent(true);
  }
  host_.tellCatalogRebuild(true);
  exhibit_.autoUpdating = false;
}

void AutoRefresh::refreshViewedFolder() {
  refreshes_.wait(exhibit_.viewedFolder.c_str());
  retry();
}

bool AutoRefresh::takeRefreshBuild() {
  const bool refresh = refreshAsked_;
  refreshAsked_ = false;
  return refresh;
}
