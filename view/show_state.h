#pragma once
// Showing the exhibit's pictures when every picture is prepared away from the window:
// which entry to ask for, what to do with each result, which pictures to prepare ahead
// and which to let go. The window drives it and carries out what it decides through a
// ShowHost; the pictures themselves (bitmaps) are the host's, known here by handle.

#include <cstdint>
#include <string>

#include "exhibit/exhibit_list.h"
#include "view/prepare_book.h"
#include "view/show_search.h"

namespace vistelo {

class ShowHost {
 public:
  virtual ~ShowHost() = default;

  virtual Exhibit& exhibit() = 0;
  // The rule a new picture is prepared by, or the one the picture on screen needs now.
  virtual PrepareRule rule(bool forShownPicture) const = 0;
  virtual bool removesFailures() const = 0;
  virtual ShapeFilter shapeFilter() const = 0;

  // A prepared picture's size as shown, and whether its file is still as it was read.
  virtual Size32 turnedSize(std::uintptr_t picture) const = 0;
  virtual bool fileUnchanged(std::uintptr_t picture) = 0;
  // The picture on screen: its entry's path and the rule it was made for; false for none.
  virtual bool shownPicture(std::wstring& path, PrepareRule& rule) const = 0;

  virtual void submit(const PrepareJob& job) = 0;
  // A job handed over before to be prepared ahead is awaited now: it goes first.
  virtual void promote(std::uint32_t job) = 0;
  // Jobs the worker may drop and pictures to free.
  virtual void release(Released& released) = 0;
  // The current entry does not load: it is logged, then removed or stepped past.
  virtual void entryFailed(bool forward) = 0;
  // Puts the picture on screen (it is the host's now) and gives back the one it replaces
  // (0: none); then, once the pictures around it are asked for, `pictureShown` lays it
  // out. A new picture starts with a fresh view (zoom, scroll, turns).
  virtual std::uintptr_t putOnScreen(std::uintptr_t picture, bool newPicture) = 0;
  virtual void pictureShown(bool newPicture) = 0;
  // The search ended without a picture: the list is empty (kEmpty) or none loads.
  virtual void nothingToShow(SearchStep why) = 0;
  // A picture is awaited (wait cursor) or no longer.
  virtual void waitingChanged(bool waiting) = 0;
};

class ShowState {
 public:
  // Shows the exhibit's current entry. A step while a picture is awaited replaces it.
  void showCurrent(ShowHost& host, bool forward);
  // One job of the worker has ended; then resultsTaken once the results at hand are in.
  void resultArrived(ShowHost& host, std::uint32_t job, bool ready, std::uintptr_t picture);
  void resultsTaken(ShowHost& host);
  // The view of the picture on screen has changed (zoom, turns, size, quality): it is
  // prepared again for it, unless it already is or is being.
  void viewChanged(ShowHost& host);
  // Everything prepared or awaited is let go (the list was rebuilt).
  void forgetAll(ShowHost& host);

  bool waiting() const { return search_.active(); }
  // The entry whose picture is awaited; empty when none is.
  const std::wstring& awaitedPath() const { return searchPath_; }
  bool lastStepForward() const { return forward_; }
  const PrepareBook& book() const { return book_; }

 private:
  void run(ShowHost& host, SearchStep step);
  void install(ShowHost& host, const std::wstring& path, const PrepareRule& rule, bool newPicture);
  void prepareNeighbours(ShowHost& host, const std::wstring& shownPath);
  void setWaiting(ShowHost& host, bool waiting);

  PrepareBook book_;
  ShowSearch search_;
  std::wstring searchPath_;  // the entry whose picture the search waits for
  bool forward_ = true;
  bool waitingShown_ = false;
};

}  // namespace vistelo
