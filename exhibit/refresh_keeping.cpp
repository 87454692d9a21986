/*
 * Tracks watcher generations and one waiting refresh folder. Generations only grow, and news
 * counts only inside the range that began when the watched folder last changed.
 */
#include "exhibit/refresh_keeping.h"

namespace vistelo {

std::uint32_t RefreshKeeping::watcherStarted(const std::wstring& folder) {
  ++generation_;
  // A restart on the same folder keeps sameFolderSince_. With watchers of A at 1 and 2, then B at
  // 3, news stamped 2 no longer counts.
  if (folder.empty() || folder != watchedFolder_) sameFolderSince_ = generation_;
  watchedFolder_ = folder;
  return generation_;
}

bool RefreshKeeping::counts(std::uint32_t generation) const {
  return !watchedFolder_.empty() && generation >= sameFolderSince_ && generation <= generation_;
}

void RefreshKeeping::wait(const std::wstring& folder) { waitingFor_ = folder; }

bool RefreshKeeping::stillWanted(const std::wstring& viewedFolder, bool autorefresh) {
  if (waitingFor_.empty()) return false;
  if (autorefresh && waitingFor_ == viewedFolder) return true;
  waitingFor_.clear();
  return false;
}

void RefreshKeeping::built(const std::wstring& folder) {
  if (folder == waitingFor_) waitingFor_.clear();
}

RefreshStep RefreshKeeping::tryNow(const std::wstring& viewedFolder, bool autorefresh, bool closing, bool busy) {
  if (closing || !stillWanted(viewedFolder, autorefresh)) return RefreshStep::kDrop;
  return busy ? RefreshStep::kRetryLater : RefreshStep::kRunNow;
}

}  // namespace vistelo
