/*
 * Decides which thumbnail jobs to send and which to cancel as the view moves. out_ holds each job
 * out by id, and byItem_ maps an item to its job's id, so no item gets two jobs at once. update
 * cancels jobs outside the wanted run or with a stale key, then submits new ones until jobsOut_
 * are out. finished and cancelAll remove jobs from both maps together.
 */
#include "catalog/thumbnail_schedule.h"

#include <algorithm>
#include <utility>

namespace vistelo {

ThumbKey thumbKeyOf(const ExhibitEntry& entry, std::uint32_t cell) {
  return ThumbKey{entry.path, cell, entry.modified.ticks()};
}

ScheduleOrders ThumbnailScheduler::update(const std::vector<ExhibitEntry>& entries, std::uint32_t cell,
                                          ItemRange visible, const ThumbnailCache& cache) {
  ScheduleOrders orders;
  const auto count = static_cast<std::uint32_t>(entries.size());
  const std::uint32_t last = std::min(visible.last, count);
  const std::uint32_t first = std::min(visible.first, last);
  const std::uint32_t page = last - first;
  // For example, visible [100, 120) of 1000 entries gives a page of 20, ahead 140 and behind 80.
  // With 125 entries, ahead stops at 125.
  const std::uint32_t ahead = last + std::min(page, count - last);
  const std::uint32_t behind = first - std::min(page, first);

  // The wanted items are the one run [behind, ahead).
  for (auto it = out_.begin(); it != out_.end();) {
    const ThumbJob& job = it->second;
    // A differing key means the entry's file changed or the cell size changed, so the job's result
    // would be stale.
    if (job.item >= behind && job.item < ahead && thumbKeyOf(entries[job.item], cell) == job.key) {
      ++it;
      continue;
    }
    orders.cancel.push_back(job.id);
    byItem_.erase(job.item);
    it = out_.erase(it);
  }

  // Every job still out is for a wanted item and its current key.
  auto consider = [&](std::uint32_t item) {
    if (byItem_.count(item) != 0) return;
    ThumbKey key = thumbKeyOf(entries[item], cell);
    if (cache.contains(key)) return;
    std::uint32_t id = nextId_++;
    while (id == 0 || out_.count(id) != 0) id = nextId_++;
    byItem_.emplace(item, id);
    orders.submit.push_back(out_.emplace(id, ThumbJob{id, item, std::move(key)}).first->second);
  };
  // Visible items and the page after come first, in order. Then the page before, from first - 1
  // down to behind.
  for (std::uint32_t item = first; item < ahead && out_.size() < jobsOut_; ++item) consider(item);
  for (std::uint32_t item = first; item > behind && out_.size() < jobsOut_; --item) consider(item - 1);
  return orders;
}

bool ThumbnailScheduler::finished(std::uint32_t id) {
  const auto it = out_.find(id);
  // The job was already cancelled or finished.
  if (it == out_.end()) return false;
  byItem_.erase(it->second.item);
  out_.erase(it);
  return true;
}

std::vector<std::uint32_t> ThumbnailScheduler::cancelAll() {
  std::vector<std::uint32_t> ids;
  ids.reserve(out_.size());
  for (const auto& job : out_) ids.push_back(job.first);
  out_.clear();
  byItem_.clear();
  return ids;
}

}  // namespace vistelo
