#include "app/command_hold.h"

namespace vistelo {

bool actsOnPicture(const CommandRow& row) { return (row.guards & kActsOnPicture) != 0; }

bool CommandHold::holds(const HeldCommand& command, const HoldFacts& facts) {
  const CommandRow* row = findCommandRow(command.id);
  // Exit is never held: a program asked to end does not wait for a picture.
  if (row == nullptr || row->action == CommandAction::kExit) return false;
  const bool wait = facts.walkAwaited || facts.pictureCommandRunning || !queue_.empty() ||
                    (facts.pictureAwaited && actsOnPicture(*row));
  if (wait) queue_.push_back(command);
  return wait;
}

bool CommandHold::next(const HoldFacts& facts, HeldCommand& command) {
  if (queue_.empty() || facts.walkAwaited || facts.pictureCommandRunning) return false;
  const CommandRow* row = findCommandRow(queue_.front().id);
  if (row != nullptr && facts.pictureAwaited && actsOnPicture(*row)) return false;
  command = queue_.front();
  queue_.pop_front();
  return true;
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
