/*
 * The blocking form of the search: each loadCurrent or orientHeld call finishes before the next
 * step, and both the loader's failure handling and stepIndex move the exhibit's currentIndex.
 */
#include "view/show_loop.h"

namespace vistelo {

ShowOutcome loadFirstLoadable(const Exhibit& exhibit, EntryLoader& loader, bool removesFailures) {
  if (exhibit.empty()) return ShowOutcome::Empty;
  // round is the count before any failure: with 5 entries and no removal the fifth failure gives
  // NoneLoaded, with removal only a sixth.
  const std::uint32_t round = exhibit.count();
  std::uint32_t tries = 0;
  for (;;) {
    if (loader.loadCurrent()) return ShowOutcome::Loaded;
    ++tries;
    // Checked before the round limit, so a list emptied by removals reports Empty rather than
    // NoneLoaded.
    if (exhibit.empty()) return ShowOutcome::Empty;
    if (!removesFailures && tries >= round) return ShowOutcome::NoneLoaded;
    // With removal every failure shortens the list, so this ends; the guard only
    // keeps a loader that neither loads nor removes from spinning.
    if (removesFailures && tries > round) return ShowOutcome::NoneLoaded;
  }
}

bool passesShapeFilter(ShapeFilter filter, std::int32_t width, std::int32_t height) {
  if (filter == ShapeFilter::Landscape) return height <= width;
  if (filter == ShapeFilter::Portrait) return width <= height;
  return true;
}

namespace {

void stepIndex(Exhibit& exhibit, bool forward) {
  const std::uint32_t count = exhibit.count();
  if (count == 0) return;
  if (forward) {
    exhibit.currentIndex = (exhibit.currentIndex + 1) % count;
  } else {
    // An index at 0, or past the end after removals, wraps to the last entry: with 4 entries, 0
    // becomes 3.
    exhibit.currentIndex = exhibit.currentIndex == 0 || exhibit.currentIndex >= count ? count - 1
                                                                                      : exhibit.currentIndex - 1;
  }
}

}  // namespace

ShowOutcome loadFirstOfShape(Exhibit& exhibit, ShapeLoader& loader, bool removesFailures, ShapeFilter filter,
                             bool forward) {
  const std::uint32_t start = exhibit.currentIndex;
  // Removals shift the indexes, so the search is also bounded by the entries seen.
  std::uint32_t seen = 0;
  for (;;) {
    std::int32_t width = 0;
    std::int32_t height = 0;
    loader.orientHeld(width, height);
    if (passesShapeFilter(filter, width, height)) return ShowOutcome::Loaded;
    ++seen;
    stepIndex(exhibit, forward);
    // Removals shrink the count, so seen may reach it before the index returns to start; start may
    // then lie past the end, and entry 0 is used instead.
    if (exhibit.currentIndex == start || seen >= exhibit.count()) {
      exhibit.currentIndex = start < exhibit.count() ? start : 0;
      const ShowOutcome back = loadFirstLoadable(exhibit, loader, removesFailures);
      // The entry reloaded here is turned again so that the held picture is oriented as shown.
      if (back == ShowOutcome::Loaded) loader.orientHeld(width, height);
      return back;
    }
    const ShowOutcome next = loadFirstLoadable(exhibit, loader, removesFailures);
    if (next != ShowOutcome::Loaded) return next;
  }
}

}  // namespace vistelo
