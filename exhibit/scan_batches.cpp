#include "exhibit/scan_batches.h"

#include <utility>

namespace vistelo {

void ScanBatchQueue::push(ScanBatch&& batch) {
  std::lock_guard<std::mutex> lock(mutex_);
  batches_.push_back(std::move(batch));
}

bool ScanBatchQueue::take(ScanBatch& batch) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (batches_.empty()) return false;
  batch = std::move(batches_.front());
  batches_.pop_front();
  return true;
}

void ScanBatchQueue::clear() {
  std::deque<ScanBatch> dropped;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    dropped.swap(batches_);
  }
  // A big list is freed outside the lock, so the walk never waits for it.
}

}  // namespace vistelo
