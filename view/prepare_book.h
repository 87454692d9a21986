#pragma once
// The book of pictures prepared for the window away from it: for each file (and the view
// rule it was made for) whether it is being prepared, ready or failed. The window asks
// the book before it asks the worker, so no picture is prepared twice, and a result that
// comes back for a picture nobody wants any more is recognised and let go.
//
// The pictures themselves belong to the window; the book holds only their handles.

#include <cstdint>
#include <string>
#include <vector>

#include "view/view_rule.h"

namespace vistelo {

enum class PreparedState : std::uint8_t { kWorking, kReady, kFailed };

struct PrepareJob {
  std::uint32_t id = 0;  // 0: nothing to hand to the worker
  std::wstring path;
  PrepareRule rule;
  bool forShow = false;  // shown as soon as it is ready; otherwise prepared ahead
  // With no new job (id 0): a job prepared ahead that is now awaited. It may still wait
  // in the worker's queue behind others prepared ahead: the worker moves it first.
  std::uint32_t promote = 0;
};

// What the book let go of: pictures to free and jobs the worker may drop.
struct Released {
  std::vector<std::uintptr_t> pictures;
  std::vector<std::uint32_t> jobs;
};

class PrepareBook {
 public:
  struct Slot {
    std::uint32_t job = 0;
    std::wstring path;
    PrepareRule rule;
    PreparedState state = PreparedState::kWorking;
    bool forShow = false;
    std::uintptr_t picture = 0;
  };

  const Slot* find(const std::wstring& path, const PrepareRule& rule) const;
  // A job for the picture, unless the book has it ready, failed or in the works already
  // (then an empty job; a job in the works prepared ahead becomes one for showing, and
  // the empty job names it in `promote`). A shortcut whose
  // target was not found while preparing ahead is tried again for showing, when the
  // shell may look for a target that has moved.
  PrepareJob request(const std::wstring& path, const PrepareRule& rule, bool forShow);
  // A job has ended: ready with `picture`, or failed. False when the book no longer
  // wants it: the caller frees the picture.
  bool finished(std::uint32_t job, bool ready, std::uintptr_t picture);
  // Takes a ready picture out of the book (the window shows it now); 0 when there is none.
  std::uintptr_t take(const std::wstring& path, const PrepareRule& rule);
  // Puts back a picture the window showed, so that stepping back to it is immediate.
  void adopt(const std::wstring& path, const PrepareRule& rule, std::uintptr_t picture, Released& released);
  // Forgets every picture of one file (it changed on disk).
  void forget(const std::wstring& path, Released& released);
  // Keeps only the pictures of these files made for `rule` (and jobs for showing);
  // everything else is let go.
  void keepOnly(const std::vector<std::wstring>& paths, const PrepareRule& rule, Released& released);
  void clear(Released& released);
  std::size_t size() const { return slots_.size(); }

 private:
  void release(std::size_t index, Released& released);

  std::vector<Slot> slots_;
  std::uint32_t nextJob_ = 1;
};

// The entries to prepare ahead while `index` is shown: the next one in the direction
// of the last step, then the one on the other side; never `index` itself.
std::vector<std::uint32_t> prefetchIndexes(std::uint32_t count, std::uint32_t index, bool forward);

}  // namespace vistelo
