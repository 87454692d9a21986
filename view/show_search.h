#pragma once
// Finding the picture to show, from the current entry on, one entry at a time: the rule
// behind showing the current picture, as a state machine the window drives. Each entry
// is prepared away from the window, so the search goes on whenever a result comes in and
// never holds the window meanwhile.
//
// Entries that do not load are stepped past or removed by the caller (which logs them);
// the search only counts them. Without removal it gives up after one round; with
// removal the list shrinks with each failure, so it goes on until a picture loads or the
// list is empty. The Landscape and Portrait filters step on to the next picture of the
// shape; when the search comes back to where it began without one, the entry it began
// at is shown after all.

#include <cstdint>

#include "exhibit/exhibit_list.h"

namespace vistelo {

enum class ShapeFilter { None, Landscape, Portrait };

// Square pictures pass both filters.
bool passesShapeFilter(ShapeFilter filter, std::int32_t width, std::int32_t height);

enum class SearchStep {
  kLoadCurrent,  // load the entry at the current index and report how it went
  kShow,         // the picture just loaded is the one to show
  kEmpty,        // the exhibit is (or became) empty
  kNoneLoaded,   // every entry was tried once and none loaded
};

class ShowSearch {
 public:
  // A search from the exhibit's current entry.
  SearchStep begin(const Exhibit& exhibit, bool forward, bool removesFailures, ShapeFilter filter);
  // The entry at the current index did not load; it is already stepped past or removed.
  SearchStep failed(const Exhibit& exhibit);
  // The entry at the current index loaded; `width` x `height` is its size as shown.
  SearchStep loaded(Exhibit& exhibit, std::int32_t width, std::int32_t height);
  // Ends the search (a new one replaces it, or nothing more is to be shown).
  void stop() { phase_ = Phase::kIdle; }

  bool active() const { return phase_ != Phase::kIdle; }
  bool forward() const { return forward_; }

 private:
  enum class Phase { kIdle, kFirst, kNextOfShape, kBackAtStart };

  SearchStep startLoading(const Exhibit& exhibit, Phase phase);
  SearchStep finish(SearchStep step);
  void stepIndex(Exhibit& exhibit) const;

  Phase phase_ = Phase::kIdle;
  bool forward_ = true;
  bool removes_ = true;
  ShapeFilter filter_ = ShapeFilter::None;
  std::uint32_t round_ = 0;  // entries in the list when the current run of loads began
  std::uint32_t tries_ = 0;  // failed loads in that run
  std::uint32_t start_ = 0;  // where the shape search began
  std::uint32_t seen_ = 0;   // pictures of the wrong shape passed
};

}  // namespace vistelo
