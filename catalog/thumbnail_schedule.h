#pragma once
// Which thumbnails to ask the workers for, and which to call off. The items in view come
// first, in order, then a page after the view and a page before it; a job for an item
// that has scrolled out of that is cancelled. Only a few jobs are out at a time, so that
// a scroll never leaves the workers busy with a long queue the user has passed.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "catalog/catalog_rules.h"
#include "catalog/thumbnail_cache.h"
#include "exhibit/exhibit_entry.h"

namespace vistelo {

struct ThumbJob {
  std::uint32_t id = 0;    // never 0
  std::uint32_t item = 0;  // the list item (exhibit entry) it is for
  ThumbKey key;
};

struct ScheduleOrders {
  std::vector<ThumbJob> submit;       // new jobs, most wanted first
  std::vector<std::uint32_t> cancel;  // ids of jobs no longer wanted
};

// The key an entry's thumbnail is kept under.
ThumbKey thumbKeyOf(const ExhibitEntry& entry, std::uint32_t cell);

class ThumbnailScheduler {
 public:
  explicit ThumbnailScheduler(std::uint32_t jobsOut) : jobsOut_(jobsOut == 0 ? 1 : jobsOut) {}

  // The view shows `visible` of `entries`. Asks for thumbnails neither kept in `cache`
  // nor already asked for, while fewer than the limit are out; calls off those out for
  // items no longer wanted (or whose key changed).
  ScheduleOrders update(const std::vector<ExhibitEntry>& entries, std::uint32_t cell, ItemRange visible,
                        const ThumbnailCache& cache);
  // A job's result has come in (or the job ended without one): it is no longer out.
  // False when it was not out any more (called off): its result is still good to keep.
  bool finished(std::uint32_t id);
  // Every job out is called off (the catalog closes): their ids.
  std::vector<std::uint32_t> cancelAll();

  std::size_t jobsOut() const { return out_.size(); }

 private:
  std::uint32_t jobsOut_;
  std::uint32_t nextId_ = 1;
  std::unordered_map<std::uint32_t, ThumbJob> out_;         // by id
  std::unordered_map<std::uint32_t, std::uint32_t> byItem_;  // item -> id of its job out
};

}  // namespace vistelo
