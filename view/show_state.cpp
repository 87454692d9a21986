#include "view/show_state.h"

#include <utility>
#include <vector>

namespace vistelo {

void ShowState::showCurrent(ShowHost& host, bool forward) {
  Exhibit& exhibit = host.exhibit();
  // A step while a picture is awaited replaces it: the one no longer wanted is dropped
  // rather than decoded on beside the new one.
  if (search_.active() && !searchPath_.empty() &&
      (exhibit.empty() || exhibit.entries[exhibit.currentIndex].path != searchPath_)) {
    Released released;
    book_.forget(searchPath_, released);
    host.release(released);
  }
  forward_ = forward;
  run(host, search_.begin(exhibit, forward, host.removesFailures(), host.shapeFilter()));
}

// Goes on with the search as far as it can without the worker: prepared pictures and
// known failures are taken at once; an entry not prepared yet is asked for and the
// search waits for its result.
void ShowState::run(ShowHost& host, SearchStep step) {
  Exhibit& exhibit = host.exhibit();
  const PrepareRule rule = host.rule(false);
  while (step == SearchStep::kLoadCurrent) {
    const std::wstring path = exhibit.entries[exhibit.currentIndex].path;
    exhibit.currentPath.assign(path);
    const PrepareBook::Slot* slot = book_.find(path, rule);
    if (slot != nullptr && slot->state == PreparedState::kReady) {
      if (host.fileUnchanged(slot->picture)) {
        const Size32 size = host.turnedSize(slot->picture);
        step = search_.loaded(exhibit, size.width, size.height);
        continue;
      }
      // Changed or gone since it was prepared: read afresh.
      Released released;
      book_.forget(path, released);
      host.release(released);
    }
    const PrepareJob job = book_.request(path, rule, true);
    slot = book_.find(path, rule);
    if (job.id == 0 && slot != nullptr && slot->state == PreparedState::kFailed) {
      host.entryFailed(search_.forward());
      step = search_.failed(exhibit);
      continue;
    }
    if (job.id != 0) host.submit(job);
    if (job.promote != 0) host.promote(job.promote);
    searchPath_ = path;
    setWaiting(host, true);
    return;
  }
  searchPath_.clear();
  setWaiting(host, false);
  if (step == SearchStep::kShow) {
    install(host, exhibit.entries[exhibit.currentIndex].path, rule, true);
  } else if (step == SearchStep::kEmpty || step == SearchStep::kNoneLoaded) {
    host.nothingToShow(step);
  }
}

void ShowState::resultArrived(ShowHost& host, std::uint32_t job, bool ready, std::uintptr_t picture) {
  if (book_.finished(job, ready, picture) || picture == 0) return;
  Released released;
  released.pictures.push_back(picture);
  host.release(released);
}

void ShowState::resultsTaken(ShowHost& host) {
  Exhibit& exhibit = host.exhibit();
  if (search_.active()) {
    // The list changed under the search: it begins again from the entry current now.
    if (exhibit.empty() || exhibit.currentIndex >= exhibit.count() ||
        exhibit.entries[exhibit.currentIndex].path != searchPath_) {
      showCurrent(host, search_.forward());
      return;
    }
    const PrepareBook::Slot* slot = book_.find(searchPath_, host.rule(false));
    // Still in the works; or let go meanwhile, and then asked for again by the run.
    if (slot != nullptr && slot->state == PreparedState::kWorking) return;
    run(host, SearchStep::kLoadCurrent);
    return;
  }
  // The picture on screen, prepared again for a changed view.
  std::wstring path;
  PrepareRule shownRule;
  if (!host.shownPicture(path, shownRule)) return;
  const PrepareRule rule = host.rule(true);
  const PrepareBook::Slot* slot = book_.find(path, rule);
  if (slot != nullptr && slot->state == PreparedState::kReady) install(host, path, rule, false);
}

void ShowState::viewChanged(ShowHost& host) {
  std::wstring path;
  PrepareRule shownRule;
  if (search_.active() || !host.shownPicture(path, shownRule)) return;
  const PrepareRule rule = host.rule(true);
  if (shownRule == rule) return;
  const PrepareBook::Slot* slot = book_.find(path, rule);
  if (slot != nullptr) {
    if (slot->state == PreparedState::kReady) install(host, path, rule, false);
    return;
  }
  // Only the newest view is worth preparing: one asked for before is dropped.
  Released released;
  book_.forget(path, released);
  host.release(released);
  host.submit(book_.request(path, rule, true));
}

void ShowState::forgetAll(ShowHost& host) {
  search_.stop();
  searchPath_.clear();
  setWaiting(host, false);
  Released released;
  book_.clear(released);
  host.release(released);
}

void ShowState::install(ShowHost& host, const std::wstring& path, const PrepareRule& rule, bool newPicture) {
  const std::uintptr_t picture = book_.take(path, rule);
  if (picture == 0) return;
  std::wstring oldPath;
  PrepareRule oldRule;
  const bool hadOne = host.shownPicture(oldPath, oldRule);
  const std::uintptr_t old = host.putOnScreen(picture, newPicture);
  Released released;
  // The picture left behind is kept for stepping back to it at once.
  if (old != 0 && newPicture && hadOne) {
    book_.adopt(oldPath, oldRule, old, released);
  } else if (old != 0) {
    released.pictures.push_back(old);
  }
  host.release(released);
  if (newPicture) prepareNeighbours(host, path);
  host.pictureShown(newPicture);
}

void ShowState::prepareNeighbours(ShowHost& host, const std::wstring& shownPath) {
  Exhibit& exhibit = host.exhibit();
  const PrepareRule rule = host.rule(false);
  std::vector<std::wstring> keep = {shownPath};
  for (std::uint32_t index : prefetchIndexes(exhibit.count(), exhibit.currentIndex, forward_)) {
    const std::wstring& path = exhibit.entries[index].path;
    keep.push_back(path);
    host.submit(book_.request(path, rule, false));
  }
  Released released;
  book_.keepOnly(keep, rule, released);
  host.release(released);
}

void ShowState::setWaiting(ShowHost& host, bool waiting) {
  if (waiting == waitingShown_) return;
  waitingShown_ = waiting;
  host.waitingChanged(waiting);
}

}  // namespace vistelo
