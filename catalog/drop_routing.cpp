/*
 * Routes one drag to one folder's drop target at a time. Each movement either goes to the target
 * already held for the same folder, or leaves that target and enters the target of the new folder.
 * Four fields carry the state between calls: the held target, its folder, whether its DragEnter
 * succeeded, and whether its last DragOver chose an effect. letGo clears all four, and a drop
 * reaches a target only when both flags are set.
 */
#include "catalog/drop_routing.h"

namespace vistelo {
namespace {

// HRESULT rule: zero and positive results are successes, negative ones are failures.
bool succeeded(std::int32_t result) { return result >= 0; }

}  // namespace

// Nulling held_ right after release() means a later letGo, including the destructor's, releases
// nothing a second time.
void DropRouting::letGo() {
  if (held_ != nullptr) held_->release();
  held_ = nullptr;
  heldFolder_.clear();
  entered_ = false;
  accepted_ = false;
}

std::int32_t DropRouting::dragEnter(std::uint32_t& effect) {
  // A target left over from an earlier drag is released here without a DragLeave.
  letGo();
  effect = kDropEffectNone;
  return kDropOk;
}

std::int32_t DropRouting::dragOver(const std::wstring& folder, std::uint32_t keys, std::int32_t x, std::int32_t y,
                                   std::uint32_t& effect) {
  // When the held target's DragOver fails, it stays held but the effect becomes none and the
  // failure is not passed on.
  if (held_ != nullptr && entered_ && !folder.empty() && folder == heldFolder_) {
    const std::int32_t result = held_->dragOver(keys, x, y, effect);
    if (succeeded(result)) {
      accepted_ = effect != kDropEffectNone;
      return result;
    }
    accepted_ = false;
    effect = kDropEffectNone;
    return kDropOk;
  }

  // Another folder, none, or a target that never took the drag: leave the old one.
  if (held_ != nullptr) {
    if (entered_) held_->dragLeave();
    letGo();
  }
  // The source's offered effects are saved because effect is cleared for each early return, and
  // the target's DragEnter may narrow it before DragOver runs.
  const std::uint32_t offered = effect;
  effect = kDropEffectNone;
  if (folder.empty()) return kDropOk;
  FolderDropTarget* target = targets_.targetFor(folder);
  if (target == nullptr) return kDropOk;
  held_ = target;
  heldFolder_ = folder;

  effect = offered;
  // A target whose DragEnter failed stays held but not entered. The next movement over the same
  // folder then fails the entered_ test, so it is released without a DragLeave and entered again.
  if (!succeeded(held_->dragEnter(keys, x, y, effect))) {
    effect = kDropEffectNone;
    return kDropOk;  // held, not entered, until the next movement or the end
  }
  entered_ = true;
  effect = offered;
  const std::int32_t result = held_->dragOver(keys, x, y, effect);
  if (!succeeded(result)) {
    effect = kDropEffectNone;
    return kDropOk;
  }
  accepted_ = effect != kDropEffectNone;
  return result;
}

std::int32_t DropRouting::dragLeave() {
  if (held_ == nullptr) return kDropOk;
  const std::int32_t result = entered_ ? held_->dragLeave() : kDropOk;
  letGo();
  return result;
}

std::int32_t DropRouting::drop(std::uint32_t keys, std::int32_t x, std::int32_t y, std::uint32_t& effect) {
  // Example: a target whose last DragOver gave none is sent a DragLeave instead of the drop, and
  // the effect is none.
  if (held_ != nullptr && entered_ && accepted_) {
    const std::int32_t result = held_->drop(keys, x, y, effect);
    letGo();
    return result;
  }
  if (held_ != nullptr) {
    if (entered_) held_->dragLeave();
    letGo();
  }
  effect = kDropEffectNone;
  return kDropOk;
}

}  // namespace vistelo
