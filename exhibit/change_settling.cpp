#include "exhibit/change_settling.h"

#include <algorithm>

namespace vistelo {

void ChangeSettling::changed(std::uint64_t now) {
  if (!pending_) first_ = now;
  pending_ = true;
  last_ = now;
}

bool ChangeSettling::due(std::uint64_t now) const {
  if (!pending_) return false;
  return now >= last_ + kSettleMilliseconds || now >= first_ + kLongestSettleMilliseconds;
}

std::uint32_t ChangeSettling::waitFor(std::uint64_t now) const {
  if (!pending_) return kForever;
  const std::uint64_t at = std::min(last_ + kSettleMilliseconds, first_ + kLongestSettleMilliseconds);
  return at > now ? static_cast<std::uint32_t>(at - now) : 0;
}

void ChangeSettling::rebuildAsked() { pending_ = false; }

std::int32_t latestEntry(const std::vector<ExhibitEntry>& entries, std::int32_t kind) {
  if (kind < 1 || kind > 3 || entries.empty()) return -1;
  auto timeOf = [kind](const ExhibitEntry& e) {
    return (kind == 1 ? e.created : kind == 2 ? e.modified : e.accessed).ticks();
  };
  std::size_t best = 0;
  for (std::size_t i = 1; i < entries.size(); ++i)
    if (timeOf(entries[i]) > timeOf(entries[best])) best = i;
  return static_cast<std::int32_t>(best);
}

}  // namespace vistelo
