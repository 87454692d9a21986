#pragma once
// The catalog's thumbnails once made: kept in memory, keyed by the entry's path, the
// cell size and the entry's modification time, so that scrolling back and repainting
// never read a file again. Bounded in bytes: the least recently used go first.

#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

#include "catalog/catalog_rules.h"

namespace vistelo {

struct ThumbKey {
  std::wstring path;            // the entry's path (a shortcut itself)
  std::uint32_t cell = 0;       // thumbsize
  std::uint64_t modified = 0;   // the entry's modification time
  bool operator==(const ThumbKey& o) const { return cell == o.cell && modified == o.modified && path == o.path; }
};

// A finished thumbnail: opaque pixels (0x00RRGGBB, rows top-down) at the fitted size,
// and where they sit in the cell. No pixels: the picture does not load; the cell stays
// empty and the file is not tried again until it changes.
struct Thumbnail {
  ThumbFit fit;
  std::vector<std::uint32_t> pixels;
  bool loaded() const { return !pixels.empty(); }
  // What the thumbnail costs the cache, bookkeeping included.
  std::size_t bytes() const;
};

class ThumbnailCache {
 public:
  explicit ThumbnailCache(std::size_t byteBudget) : budget_(byteBudget) {}

  // The thumbnail of `key`, or null; a hit becomes the most recently used.
  const Thumbnail* find(const ThumbKey& key);
  bool contains(const ThumbKey& key) const;
  // Keeps `thumbnail` as the most recently used. A thumbnail of the same path and cell
  // made from another version of the file is dropped; then the least recently used go
  // until the cache is within its budget (the one just kept always stays).
  void insert(const ThumbKey& key, Thumbnail thumbnail);
  void clear();

  std::size_t bytes() const { return bytes_; }
  std::size_t size() const { return index_.size(); }
  std::size_t budget() const { return budget_; }

 private:
  struct Slot {
    ThumbKey key;
    Thumbnail thumbnail;
  };
  struct PathCell {
    std::wstring path;
    std::uint32_t cell;
    bool operator==(const PathCell& o) const { return cell == o.cell && path == o.path; }
  };
  struct PathCellHash {
    std::size_t operator()(const PathCell& k) const;
  };
  void erase(std::list<Slot>::iterator slot);

  std::size_t budget_;
  std::size_t bytes_ = 0;
  std::list<Slot> slots_;  // most recently used first
  std::unordered_map<PathCell, std::list<Slot>::iterator, PathCellHash> index_;
};

}  // namespace vistelo
