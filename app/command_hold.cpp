#include "app/command_hold.h"

namespace vistelo {

bool actsOnPicture(const CommandRow& row) { return (row.guards & kActsOnPicture) != 0; }

bool CommandHold::holds(const HeldCommand& command, const HoldFacts& facts) {
  const CommandRow* row = findCommandRow(command.id);
  // Exit is never held: a program asked to end does not wait for a picture.
  if (row == nullptr || row->action == CommandAction::kExit) return false;
  if (facts.walkAwaited || facts.pictureCommandRunning) {
    queue_.push_back(command);
    return true;
  }
  if (!actsOnPicture(*row)) return false;
  // A command on the picture waits for the one awaited, and behind those already held.
  if (!facts.pictureAwaited && queue_.empty()) return false;
  queue_.push_back(command);
  if (facts.pictureAwaited) queue_.back().forPicture = facts.awaitedPath;
  return true;
}

bool CommandHold::next(const HoldFacts& facts, HeldCommand& command) {
  while (!queue_.empty() && !facts.walkAwaited && !facts.pictureCommandRunning) {
    HeldCommand& front = queue_.front();
    const CommandRow* row = findCommandRow(front.id);
    if (row != nullptr && actsOnPicture(*row)) {
      if (facts.pictureAwaited && (front.forPicture.empty() || front.forPicture == facts.awaitedPath)) {
        // Held behind the walk, it now waits for the picture awaited.
        if (front.forPicture.empty()) front.forPicture = facts.awaitedPath;
        return false;
      }
      // Its picture will not come: another is awaited, or another (or none) is on screen.
      if (!front.forPicture.empty() && (facts.pictureAwaited || front.forPicture != facts.shownPath)) {
        queue_.pop_front();
        continue;
      }
    }
    command = front;
    queue_.pop_front();
    return true;
  }
  return false;
}

ShownTarget shownTarget(const CommandRow& row, const Exhibit& exhibit, const std::wstring* shownPath,
                        std::uint32_t& index) {
  index = exhibit.currentIndex;
  const bool needsEntry = (row.guards & (kNeedsEntries | kNeedsRealFile)) != 0;
  if (shownPath == nullptr) return needsEntry ? ShownTarget::kRefuse : ShownTarget::kAsIs;
  // A pasted picture is no entry: the commands that need a file refuse it themselves.
  if (*shownPath == kClipboardPath) return ShownTarget::kAsIs;
  if (exhibit.empty()) return needsEntry ? ShownTarget::kRefuse : ShownTarget::kAsIs;
  if (exhibit.currentIndex < exhibit.count() && exhibit.entries[exhibit.currentIndex].path == *shownPath &&
      exhibit.currentPath == shownPath->c_str())
    return ShownTarget::kAsIs;
  const std::int32_t found = exhibit.findPath(*shownPath);
  if (found == Exhibit::kNotFound) return needsEntry ? ShownTarget::kRefuse : ShownTarget::kAsIs;
  index = static_cast<std::uint32_t>(found);
  return ShownTarget::kRealign;
}

}  // namespace vistelo
