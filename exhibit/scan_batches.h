#pragma once
// The pictures a folder walk hands to the window, in batches: the first as soon as a
// folder has yielded pictures, more while the walk goes on, the whole sorted list at the
// end. The walk's thread puts them in a queue the window owns; the message that follows
// only says that a batch is waiting, so no message ever carries anything to trust.

#include <cstdint>
#include <deque>
#include <mutex>
#include <vector>

#include "exhibit/exhibit_entry.h"

namespace vistelo {

struct ScanBatch {
  std::uint32_t generation = 0;  // the walk it comes from; the window drops older ones
  bool final = false;            // the whole list, sorted by the walk's order
  std::vector<ExhibitEntry> entries;
};

class ScanBatchQueue {
 public:
  ScanBatchQueue() = default;
  ScanBatchQueue(const ScanBatchQueue&) = delete;
  ScanBatchQueue& operator=(const ScanBatchQueue&) = delete;

  void push(ScanBatch&& batch);
  // The oldest batch waiting; false when there is none.
  bool take(ScanBatch& batch);
  void clear();

 private:
  std::mutex mutex_;
  std::deque<ScanBatch> batches_;
};

}  // namespace vistelo
