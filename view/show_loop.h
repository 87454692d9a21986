#pragma once
// Finding the first entry, from the current one on, that loads: the rule behind
// showing the current picture, apart from the window so that it can be tested alone.

#include <cstdint>

#include "exhibit/exhibit_list.h"

namespace vistelo {

class EntryLoader {
 public:
  virtual ~EntryLoader() = default;
  // Loads the entry at the exhibit's current index. On failure it has already logged
  // the entry and removed it or stepped past it.
  virtual bool loadCurrent() = 0;
};

enum class ShowOutcome {
  Loaded,      // a picture is held; the current index is its entry
  Empty,       // the exhibit is (or became) empty
  NoneLoaded,  // every entry was tried once and none loaded
};

// Tries entries until one loads. When failures are removed the list shrinks with each
// one, so it goes on until a picture loads or the list is empty; when they are stepped
// over it stops after one round.
ShowOutcome loadFirstLoadable(const Exhibit& exhibit, EntryLoader& loader, bool removesFailures);

// The Landscape and Portrait filters: show only pictures wider than high, or higher
// than wide; square pictures pass both.
enum class ShapeFilter { None, Landscape, Portrait };
bool passesShapeFilter(ShapeFilter filter, std::int32_t width, std::int32_t height);

class ShapeLoader : public EntryLoader {
 public:
  // Turns the picture just loaded as it will be shown and gives its width and height.
  virtual void orientHeld(std::int32_t& width, std::int32_t& height) = 0;
};

// From a loaded current entry on, steps (forward or backward) to the first picture
// that passes `filter`, turning each one as it goes. Entries that fail to load on the
// way are stepped past or removed as by loadFirstLoadable. When the search comes back
// to where it began without a match, the entry it began at is loaded again, so that
// the picture held is always the current entry's.
ShowOutcome loadFirstOfShape(Exhibit& exhibit, ShapeLoader& loader, bool removesFailures, ShapeFilter filter,
                             bool forward);

}  // namespace vistelo
