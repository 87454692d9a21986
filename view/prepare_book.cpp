/*
 * Keeps a flat list of slots, one per path and rule, searched linearly: request reuses, promotes
 * or opens slots, finished records results by job number, and the release paths collect picture
 * handles to free and working jobs the worker may drop. Removal loops run from the end, so erasing
 * a slot skips none.
 */
#include "view/prepare_book.h"

#include <algorithm>

#include "exhibit/exhibit_list.h"

namespace vistelo {

const PrepareBook::Slot* PrepareBook::find(const std::wstring& path, const PrepareRule& rule) const {
  for (const Slot& slot : slots_)
    if (slot.path == path && slot.rule == rule) return &slot;
  return nullptr;
}

PrepareJob PrepareBook::request(const std::wstring& path, const PrepareRule& rule, bool forShow) {
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    Slot& slot = slots_[i];
    if (slot.path != path || slot.rule != rule) continue;
    // Only a shortcut that failed while prepared ahead is retried, and only once it is wanted for
    // showing; its failed slot is erased and a fresh job is made below.
    const bool retry = forShow && slot.state == PreparedState::kFailed && !slot.forShow && isShortcutPath(path);
    if (!retry) {
      PrepareJob none;
      // A working slot prepared ahead becomes one for showing, and its number goes back in promote
      // so that the worker moves it forward.
      if (slot.state == PreparedState::kWorking && forShow && !slot.forShow) {
        slot.forShow = true;
        none.promote = slot.job;
      }
      return none;
    }
    slots_.erase(slots_.begin() + static_cast<std::ptrdiff_t>(i));
    break;
  }
  Slot slot;
  slot.job = nextJob_++;
  // Job numbers skip 0 when they wrap around, since id 0 means no job.
  if (nextJob_ == 0) nextJob_ = 1;
  slot.path = path;
  slot.rule = rule;
  slot.forShow = forShow;
  slots_.push_back(slot);
  return {slot.job, path, rule, forShow};
}

bool PrepareBook::finished(std::uint32_t job, bool ready, std::uintptr_t picture) {
  for (Slot& slot : slots_) {
    // Only a slot still working accepts a result; a released slot is gone, so false tells the
    // caller to free the picture.
    if (slot.job != job || slot.state != PreparedState::kWorking) continue;
    slot.state = ready ? PreparedState::kReady : PreparedState::kFailed;
    slot.picture = ready ? picture : 0;
    return true;
  }
  return false;
}

std::uintptr_t PrepareBook::take(const std::wstring& path, const PrepareRule& rule) {
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    const Slot& slot = slots_[i];
    if (slot.path != path || slot.rule != rule || slot.state != PreparedState::kReady) continue;
    const std::uintptr_t picture = slot.picture;
    slots_.erase(slots_.begin() + static_cast<std::ptrdiff_t>(i));
    return picture;
  }
  return 0;
}

void PrepareBook::adopt(const std::wstring& path, const PrepareRule& rule, std::uintptr_t picture,
                        Released& released) {
  if (picture == 0) return;
  // Any slot for the same path and rule is released first; the adopted slot has job 0 and is
  // ready, so no result is matched to it.
  for (std::size_t i = slots_.size(); i-- > 0;)
    if (slots_[i].path == path && slots_[i].rule == rule) release(i, released);
  Slot slot;
  slot.path = path;
  slot.rule = rule;
  slot.state = PreparedState::kReady;
  slot.picture = picture;
  slots_.push_back(slot);
}

void PrepareBook::forget(const std::wstring& path, Released& released) {
  for (std::size_t i = slots_.size(); i-- > 0;)
    if (slots_[i].path == path) release(i, released);
}

void PrepareBook::keepOnly(const std::vector<std::wstring>& paths, const PrepareRule& rule, Released& released) {
  for (std::size_t i = slots_.size(); i-- > 0;) {
    const Slot& slot = slots_[i];
    const bool wanted = std::find(paths.begin(), paths.end(), slot.path) != paths.end() && slot.rule == rule;
    // A job for showing is what the window waits for, whatever the rule.
    const bool awaited = slot.forShow && slot.state == PreparedState::kWorking;
    if (!wanted && !awaited) release(i, released);
  }
}

void PrepareBook::clear(Released& released) {
  for (std::size_t i = slots_.size(); i-- > 0;) release(i, released);
}

void PrepareBook::release(std::size_t index, Released& released) {
  const Slot& slot = slots_[index];
  if (slot.state == PreparedState::kWorking) released.jobs.push_back(slot.job);
  if (slot.picture != 0) released.pictures.push_back(slot.picture);
  slots_.erase(slots_.begin() + static_cast<std::ptrdiff_t>(index));
}

std::vector<std::uint32_t> prefetchIndexes(std::uint32_t count, std::uint32_t index, bool forward) {
  std::vector<std::uint32_t> out;
  // With count 5 and index 0 going forward, the result is 1, then 4; with count 2 both sides are
  // 1, so it is listed once.
  if (count < 2 || index >= count) return out;
  const std::uint32_t next = (index + 1) % count;
  const std::uint32_t previous = index == 0 ? count - 1 : index - 1;
  out.push_back(forward ? next : previous);
  const std::uint32_t other = forward ? previous : next;
  if (other != out.front()) out.push_back(other);
  return out;
}

}  // namespace vistelo
