#pragma once
// What the window did to the exhibit while a walk was building its new list: entries
// removed (files that would not load) and the times pictures were shown. The walk's
// sorted list replaces the exhibit when the walk ends, so both are carried over to it.

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "exhibit/exhibit_entry.h"

namespace vistelo {

class WalkChanges {
 public:
  void removed(const std::wstring& path);
  void shown(const std::wstring& path, FileTime at);
  void clear();
  bool empty() const { return removed_.empty() && shown_.empty(); }
  // The walk's list with the changes made: removed paths leave it, shown ones carry
  // the time they were shown.
  void applyTo(std::vector<ExhibitEntry>& entries) const;

 private:
  std::unordered_set<std::wstring> removed_;
  std::unordered_map<std::wstring, FileTime> shown_;
};

}  // namespace vistelo
