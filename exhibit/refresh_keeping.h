#pragma once
// Which watcher's news about the viewed folder still counts, and a refresh that had to
// wait. The watcher is stopped around the program's own file commands and started
// again on the same folder: what the stopped one reported before still counts, and a
// refresh that was waiting (for a dialog, a command or a walk) still runs once they are
// over. News of a watcher of another folder does not count; a waiting refresh is
// dropped when the viewed folder has changed, auto refresh is off, or the folder was
// built meanwhile for another reason.

#include <cstdint>
#include <string>

namespace vistelo {

// What a waiting refresh does when it is tried.
enum class RefreshStep : std::uint8_t {
  kDrop,        // no longer wanted (or the program is ending): nothing waits any more
  kRetryLater,  // a command, dialog, walk or sort holds the list: try again shortly
  kRunNow,      // build the viewed folder anew
};

class RefreshKeeping {
 public:
  // A watcher of `folder` starts (empty: none can, the folder is not there); returns
  // the generation it posts its news with.
  std::uint32_t watcherStarted(const std::wstring& folder);
  // News from the watcher of `generation`: whether it is about the folder watched now.
  bool counts(std::uint32_t generation) const;

  // A refresh of `folder` has to wait.
  void wait(const std::wstring& folder);
  // Whether a waiting refresh is still wanted, the viewed folder and auto refresh being
  // as they are now; one no longer wanted is dropped.
  bool stillWanted(const std::wstring& viewedFolder, bool autorefresh);
  bool waiting() const { return !waitingFor_.empty(); }
  // A waiting refresh is tried: `closing` when the program is ending, `busy` when
  // something holds on to the list or builds it.
  RefreshStep tryNow(const std::wstring& viewedFolder, bool autorefresh, bool closing, bool busy);
  // `folder` is being built from the disk: a refresh waiting for it is done.
  void built(const std::wstring& folder);

 private:
  std::uint32_t generation_ = 0;
  std::uint32_t sameFolderSince_ = 1;  // the first generation of the watchers of watchedFolder_
  std::wstring watchedFolder_;
  std::wstring waitingFor_;
};

}  // namespace vistelo
