#pragma once
// The thread that runs the catalog's Archive, Recycle or Favorite over a selection, one
// file after the other, so that the window keeps answering however many there are. It
// gets a copy of what it needs; each file's outcome goes into a queue the window takes
// from (on a timer of its own, so a fast run never floods it with messages), and a
// posted message that carries nothing says the run has ended. A cancel is seen between
// files (between a few at a time, for Recycle): the file in hand is finished (moved and
// logged, or left), never cut off.
//
// The thread owns what it uses (a record it shares with its SelectionWorker and that
// goes with whichever lets go last), so a stop that does not wait for it to end is
// safe.

#include <windows.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "catalog/selection_results.h"

// Posted to the window when the run has ended, and by the window to itself when it
// left outcomes for later; it carries nothing.
constexpr UINT WM_SELECTION_OUTCOMES = WM_USER + 27;

struct SelectionJob {
  vistelo::SelectionTask task = vistelo::SelectionTask::kArchive;
  std::vector<vistelo::SelectionItem> items;
  std::wstring folder;   // the archive or favorites folder
  std::wstring logPath;  // the archive log; empty: no line is written
};

class SelectionWorker {
 public:
  SelectionWorker() = default;
  ~SelectionWorker();
  SelectionWorker(const SelectionWorker&) = delete;
  SelectionWorker& operator=(const SelectionWorker&) = delete;

  // Starts the run; false when the thread cannot be started (nothing is done then).
  bool start(HWND window, SelectionJob job);
  // The run stops after the file in hand.
  void cancel();
  // Takes at most `most` outcomes waiting, oldest first. True while more are waiting.
  // `ended`: the run is over and every outcome has been taken.
  bool take(std::vector<vistelo::SelectionOutcome>& outcomes, std::size_t most, bool& ended);
  // Cancels and waits for the thread at most `milliseconds`; false when it has not
  // ended by then (it ends on its own, after the file in hand).
  bool stop(DWORD milliseconds);

  struct State;

 private:
  std::shared_ptr<State> state_;
  HANDLE thread_ = nullptr;
};
