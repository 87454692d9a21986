#pragma once
// Commands that must wait: the rule that keeps every command on the picture the user
// sees. While the window waits for a walk's first pictures every command but Exit waits,
// and they run in the order they came. While another picture is awaited, the commands
// that act on the picture on screen wait for that picture and run, in order, once it is
// on screen; they are let go, unrun, when it will not come: a step asked for another
// picture meanwhile (steps are never held: they retarget the picture awaited at once),
// or the wait ended with another picture or none on screen. While a command on the
// picture has its question or dialog open, whatever comes waits behind it. Exit is never
// held.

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
  std::wstring awaitedPath;            // the entry whose picture is awaited
  std::wstring shownPath;              // the picture on screen; empty for none
};

// A command as it came, with the modifier keys of its moment.
struct HeldCommand {
  std::int32_t id = 0;
  bool fromUser = false;
  bool shift = false;
  bool control = false;
  bool alt = false;
  std::wstring forPicture;  // held for this picture to come on screen; empty otherwise
};

bool actsOnPicture(const CommandRow& row);

class CommandHold {
 public:
  // A command arrives: true when it is held (queued), false when it runs now.
  bool holds(const HeldCommand& command, const HoldFacts& facts);
  // The next held command that may run now, taken from the queue; false when none may
  // yet. Commands whose picture will not come are dropped on the way.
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
