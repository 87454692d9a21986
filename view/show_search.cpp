/*
 * The same search as the blocking loop, cut into steps so the caller can load each entry
 * asynchronously: begin, then failed or loaded for every kLoadCurrent, until kShow, kEmpty or
 * kNoneLoaded. phase_ says which load is awaited, round_ and tries_ bound its failures, and start_
 * and seen_ bound the shape search.
 */
#include "view/show_search.h"

namespace vistelo {

bool passesShapeFilter(ShapeFilter filter, std::int32_t width, std::int32_t height) {
  if (filter == ShapeFilter::Landscape) return height <= width;
  if (filter == ShapeFilter::Portrait) return width <= height;
  return true;
}

SearchStep ShowSearch::begin(const Exhibit& exhibit, bool forward, bool removesFailures, ShapeFilter filter) {
  forward_ = forward;
  removes_ = removesFailures;
  filter_ = filter;
  return startLoading(exhibit, Phase::kFirst);
}

// Every entry sought gets a fresh failure count, with the round measured on the list as it is now.
SearchStep ShowSearch::startLoading(const Exhibit& exhibit, Phase phase) {
  if (exhibit.empty()) return finish(SearchStep::kEmpty);
  phase_ = phase;
  round_ = exhibit.count();
  tries_ = 0;
  return SearchStep::kLoadCurrent;
}

SearchStep ShowSearch::finish(SearchStep step) {
  phase_ = Phase::kIdle;
  return step;
}

SearchStep ShowSearch::failed(const Exhibit& exhibit) {
  // A report after the search has finished or was stopped answers kNoneLoaded and leaves it idle.
  if (phase_ == Phase::kIdle) return SearchStep::kNoneLoaded;
  ++tries_;
  if (exhibit.empty()) return finish(SearchStep::kEmpty);
  if (!removes_ && tries_ >= round_) return finish(SearchStep::kNoneLoaded);
  // With removal every failure shortens the list, so this ends; the guard only keeps a
  // caller that neither removes nor steps from going round for ever.
  if (removes_ && tries_ > round_) return finish(SearchStep::kNoneLoaded);
  return SearchStep::kLoadCurrent;
}

SearchStep ShowSearch::loaded(Exhibit& exhibit, std::int32_t width, std::int32_t height) {
  // Back at start the picture is shown whatever its shape; on the first load an unfiltered search
  // shows it without comparing sizes, and a filtered one records where it began.
  switch (phase_) {
    case Phase::kIdle:
      return SearchStep::kNoneLoaded;
    case Phase::kBackAtStart:
      return finish(SearchStep::kShow);
    case Phase::kFirst:
      if (filter_ == ShapeFilter::None) return finish(SearchStep::kShow);
      start_ = exhibit.currentIndex;
      seen_ = 0;
      break;
    case Phase::kNextOfShape:
      break;
  }
  if (passesShapeFilter(filter_, width, height)) return finish(SearchStep::kShow);
  ++seen_;
  stepIndex(exhibit);
  if (exhibit.currentIndex == start_ || seen_ >= exhibit.count()) {
    // After removals the start index may lie past the end; entry 0 is loaded instead.
    exhibit.currentIndex = start_ < exhibit.count() ? start_ : 0;
    return startLoading(exhibit, Phase::kBackAtStart);
  }
  return startLoading(exhibit, Phase::kNextOfShape);
}

void ShowSearch::stepIndex(Exhibit& exhibit) const {
  const std::uint32_t count = exhibit.count();
  if (count == 0) return;
  if (forward_) {
    exhibit.currentIndex = (exhibit.currentIndex + 1) % count;
  } else {
    exhibit.currentIndex =
        exhibit.currentIndex == 0 || exhibit.currentIndex >= count ? count - 1 : exhibit.currentIndex - 1;
  }
}

}  // namespace vistelo
