#pragma once
// When a watched folder's changes call for a rebuild: once they have settled (a quiet
// spell after the last one), or when changes keep coming, at the latest a while after
// the first of them, so steady activity never puts the rebuild off for ever.

#include <cstdint>
#include <vector>

#include "exhibit/exhibit_entry.h"

namespace vistelo {

constexpr std::uint32_t kSettleMilliseconds = 200;
constexpr std::uint32_t kLongestSettleMilliseconds = 5000;

class ChangeSettling {
 public:
  // A change was reported at `now` (milliseconds on any steady clock).
  void changed(std::uint64_t now);
  // How long to wait for the next change before asking `due` again; kForever when no
  // change is waiting.
  static constexpr std::uint32_t kForever = 0xFFFFFFFFu;
  std::uint32_t waitFor(std::uint64_t now) const;
  // Whether the changes so far call for a rebuild now.
  bool due(std::uint64_t now) const;
  // The rebuild was asked for: what came before it is dealt with.
  void rebuildAsked();

 private:
  bool pending_ = false;
  std::uint64_t first_ = 0;
  std::uint64_t last_ = 0;
};

// Autofind: the entry with the latest created (1), modified (2) or accessed (3) time;
// among equal times the first in the list. -1 for another kind or an empty list.
std::int32_t latestEntry(const std::vector<ExhibitEntry>& entries, std::int32_t kind);

}  // namespace vistelo
