/*
 * Records removals and show times on the window's side and replays them onto the walk's finished
 * list.
 */
#include "exhibit/walk_changes.h"

#include <utility>

namespace vistelo {

void WalkChanges::removed(const std::wstring& path) {
  removed_.insert(path);
  // A removal wins over a show: its stamp is dropped here, and later shows of that path are
  // ignored.
  shown_.erase(path);
}

void WalkChanges::shown(const std::wstring& path, FileTime at) {
  if (removed_.count(path) == 0) shown_[path] = at;
}

void WalkChanges::clear() {
  removed_.clear();
  shown_.clear();
}

void WalkChanges::applyTo(std::vector<ExhibitEntry>& entries) const {
  if (empty()) return;
  std::vector<ExhibitEntry> kept;
  kept.reserve(entries.size());
  for (ExhibitEntry& entry : entries) {
    if (removed_.count(entry.path) != 0) continue;
    const auto stamp = shown_.find(entry.path);
    if (stamp != shown_.end()) entry.accessed = stamp->second;
    kept.push_back(std::move(entry));
  }
  entries.swap(kept);
}

}  // namespace vistelo
