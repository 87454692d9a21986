#pragma once
// Commands that must wait: the rule that keeps every command on the picture the user
// sees. While the window waits for a walk's first pictures every command but Exit waits;
// while another picture is awaited, the commands that act on the picture on screen wait
// and run once that picture is on screen; while such a command has a question or dialog
// open, whatever comes meanwhile waits behind it. Held commands run one at a time in the
// order they came, and a command arriving while others are held queues behind them, so
// that "Next, Delete, Next" deletes the second picture. Stepping commands with nothing
// held run at once and retarget the picture awaited.

#include <cstdint>
#include <deque>
#include <string>

#include "app/command_table.h"
#include "exhibit/exhibit_list.h"

namespace vistelo {

// What commands may wait for now.
struct HoldFacts {
  bool walkAwaited = false;            // the window waits for a walk's first pictures
  bool pictureAwaited = false;         // a picture asked for is not on screen yet
  bool pictureCommandRunning = false;  // a command on the picture shown is under way
};

// A command as it came, with the modifier keys of its moment.
struct HeldCommand {
  std::int32_t id = 0;
  bool fromUser = false;
  bool shift = false;
  bool control = false;
  bool alt = false;
};

bool actsOnPicture(const CommandRow& row);

class CommandHold {
 public:
  // A command arrives: true when it is held (queued), false when it runs now.
  bool holds(const HeldCommand& command, const HoldFacts& facts);
  // The next held command that may run now, taken from the queue; false when none may yet.
  bool next(const HoldFacts& facts, HeldCommand& command);
  bool empty() const { return queue_.empty(); }
  std::size_t size() const { return queue_.size(); }
  // The program is ending: nothing held runs any more.
  void clear() { queue_.clear(); }

 private:
  std::deque<HeldCommand> queue_;
};

// Which entry a command on the picture acts on. The current entry is the one asked for
// last, which is not the one on screen when a wait for another ended without it (the
// list was rebuilt meanwhile): the command then acts on the entry of the picture on
// screen, or, when that has left the list or nothing is on screen, a command that needs
// a file or an entry does nothing.
enum class ShownTarget : std::uint8_t {
  kAsIs,     // the current entry is the picture on screen (or the command needs no entry)
  kRealign,  // the picture on screen is entry `index`: it becomes current first
  kRefuse,   // nothing of the list is on screen for it to act on
};

// `shownPath` is the path of the picture on screen (the clipboard's pseudo-path for a
// pasted picture), or null when nothing is on screen.
ShownTarget shownTarget(const CommandRow& row, const Exhibit& exhibit, const std::wstring* shownPath,
                        std::uint32_t& index);

}  // namespace vistelo
