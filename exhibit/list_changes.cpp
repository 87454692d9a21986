/*
 * Applies the outcome of file commands to the exhibit list. Removals go through the two Noted
 * functions, which record the path in the walk's changes only while a scan is busy. Move and copy
 * placement find positions by key at the moment of the change, then set the current entry.
 */
#include "exhibit/list_changes.h"

#include <algorithm>

#include "exhibit/change_settling.h"

namespace vistelo {

bool removeEntryNoted(Exhibit& exhibit, WalkChanges& walk, const EntryKey& key) {
  if (exhibit.findKey(key) == Exhibit::kNotFound) return false;
  if (exhibit.scanBusy) walk.removed(key.path);
  return exhibit.removeKeyed(key);
}

void removeCurrentNoted(Exhibit& exhibit, WalkChanges& walk) {
  if (exhibit.currentIndex >= exhibit.count()) return;
  if (exhibit.scanBusy) walk.removed(exhibit.entries[exhibit.currentIndex].path);
  exhibit.removeCurrent();
}

LeaveVerdict recycleVerdict(bool stillThere, bool declined) {
  if (!stillThere) return LeaveVerdict::kRemove;
  return declined ? LeaveVerdict::kKeep : LeaveVerdict::kKeepAndReport;
}

LeaveVerdict archiveVerdict(bool moved) { return moved ? LeaveVerdict::kRemove : LeaveVerdict::kKeepAndReport; }

void placeMovedEntry(Exhibit& exhibit, WalkChanges& walk, const EntryKey& moved, const std::wstring& target,
                     const ExhibitEntry* renamed) {
  // A listed file the move replaced is not listed twice.
  const std::int32_t replaced = exhibit.findPath(target);
  // The replaced entry leaves before the moved one is looked up, so the moved entry's index
  // already reflects that removal: moved at 3 and replaced at 1, the move lands at 2.
  if (replaced != Exhibit::kNotFound) removeEntryNoted(exhibit, walk, exhibit.keyAt(static_cast<std::uint32_t>(replaced)));
  // The moved file keeps its place in the list under its new path.
  const std::int32_t found = exhibit.findKey(moved);
  std::uint32_t position = found != Exhibit::kNotFound ? static_cast<std::uint32_t>(found) : exhibit.currentIndex;
  removeEntryNoted(exhibit, walk, moved);
  // The removals may have shortened the list; clamping lets a moved entry that was last be
  // reinserted at the end.
  position = std::min(position, exhibit.count());
  if (renamed != nullptr) exhibit.insert(position, *renamed);
  // With `renamed` null nothing was inserted: three entries, moved at 2, leaves two, so position 2
  // is clamped to current 1.
  exhibit.currentIndex = exhibit.empty() ? 0 : std::min(position, exhibit.count() - 1);
}

bool copyNeedsEntry(const Exhibit& exhibit, const std::wstring& target) {
  return exhibit.findPath(target) == Exhibit::kNotFound;
}

bool placeCopiedEntry(Exhibit& exhibit, const EntryKey& original, const ExhibitEntry& copy) {
  if (!copyNeedsEntry(exhibit, copy.path)) return false;
  const std::int32_t found = exhibit.findKey(original);
  const std::uint32_t position = found != Exhibit::kNotFound ? static_cast<std::uint32_t>(found)
                                                             : std::min(exhibit.currentIndex, exhibit.count());
  if (!exhibit.insert(position, copy)) return false;
  exhibit.currentIndex = position;
  return true;
}

bool autofindKeepsPicture(Exhibit& exhibit, std::int32_t kind, const std::wstring* shownPath) {
  if (exhibit.empty()) return false;
  const std::int32_t latest = latestEntry(exhibit.entries, kind);
  // A negative result from latestEntry leaves the current index unchanged.
  if (latest >= 0) exhibit.currentIndex = static_cast<std::uint32_t>(latest);
  return shownPath != nullptr && exhibit.currentIndex < exhibit.count() &&
         exhibit.entries[exhibit.currentIndex].path == *shownPath;
}

}  // namespace vistelo
