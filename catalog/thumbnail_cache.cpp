/*
 * Keeps made thumbnails in a list ordered most recently used first, with a hash map from path and
 * cell to each list node, so that a lookup and a move to the front take constant time. find and
 * insert both put a slot at the front. insert drops any older slot of the same path and cell, then
 * evicts from the back until bytes_ fits budget_, sparing the newest. The modification time is
 * compared on lookup, not hashed, so each path and cell has at most one slot.
 */
#include "catalog/thumbnail_cache.h"

#include <functional>
#include <iterator>
#include <utility>

namespace vistelo {
namespace {

// The slot, list node and index node around the pixels.
constexpr std::size_t kEntryOverhead = 96;

}  // namespace

// For example, a 100 by 80 thumbnail costs 8000 * 4 + 96 = 32096 bytes.
std::size_t Thumbnail::bytes() const { return pixels.size() * sizeof(std::uint32_t) + kEntryOverhead; }

std::size_t ThumbnailCache::PathCellHash::operator()(const PathCell& k) const {
  const std::size_t h = std::hash<std::wstring>{}(k.path);
  // Mixes the cell's hash into the path's hash with a golden-ratio constant and shifts, so that
  // one path at different cells spreads across buckets.
  return h ^ (std::hash<std::uint32_t>{}(k.cell) + 0x9E3779B9u + (h << 6) + (h >> 2));
}

const Thumbnail* ThumbnailCache::find(const ThumbKey& key) {
  const auto it = index_.find(PathCell{key.path, key.cell});
  if (it == index_.end() || it->second->key.modified != key.modified) return nullptr;
  // splice relinks the node without copying, so the map's iterator to it stays valid.
  slots_.splice(slots_.begin(), slots_, it->second);
  return &it->second->thumbnail;
}

bool ThumbnailCache::contains(const ThumbKey& key) const {
  const auto it = index_.find(PathCell{key.path, key.cell});
  return it != index_.end() && it->second->key.modified == key.modified;
}

void ThumbnailCache::insert(const ThumbKey& key, Thumbnail thumbnail) {
  PathCell pathCell{key.path, key.cell};
  const auto old = index_.find(pathCell);
  if (old != index_.end()) erase(old->second);
  slots_.push_front(Slot{key, std::move(thumbnail)});
  bytes_ += slots_.front().thumbnail.bytes();
  index_.emplace(std::move(pathCell), slots_.begin());
  while (bytes_ > budget_ && slots_.size() > 1) erase(std::prev(slots_.end()));
}

void ThumbnailCache::clear() {
  index_.clear();
  slots_.clear();
  bytes_ = 0;
}

void ThumbnailCache::erase(std::list<Slot>::iterator slot) {
  bytes_ -= slot->thumbnail.bytes();
  index_.erase(PathCell{slot->key.path, slot->key.cell});
  slots_.erase(slot);
}

}  // namespace vistelo
