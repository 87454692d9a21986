// Showing the current entry: the window's side of the picture show (app/picture_show.h).
#include "app/picture_show.h"

#include <utility>

#include "app/main_dialog.h"
#include "app/viewer.h"

using vistelo::SearchStep;

namespace {

// How often the worker is asked whether the picture awaited needs a thread of its own.
constexpr UINT kPictureWaitMilliseconds = 500;

}  // namespace

void PictureShow::startWorker(HWND window) { worker_ = std::make_unique<PictureWorker>(window); }

bool PictureShow::stopWorker(std::uint32_t milliseconds) { return worker_ == nullptr || worker_->stop(milliseconds); }

void PictureShow::showCurrent(bool forward) {
  // Stepping away stops a picture that moves at once, on the frame it shows.
  viewer_.animation.stopForStep();
  state_.showCurrent(*this, forward);
  if (viewer_.revealPending() && !waiting()) viewer_.revealWindow();
}

void PictureShow::takeResults() {
  PreparedResult result;
  while (worker_->takeResult(result)) {
    const bool ready = result.picture != nullptr;
    state_.resultArrived(*this, result.job, ready, ready ? handleOf(std::move(result.picture)) : 0);
  }
  state_.resultsTaken(*this);
  if (viewer_.revealPending() && !waiting()) viewer_.revealWindow();
}

void PictureShow::prepareAgain() {
  // A pasted picture has no file to prepare again from: it is drawn scaled.
  if (viewer_.onScreen != nullptr && viewer_.onScreen->facts.path == vistelo::kClipboardPath) return;
  state_.viewChanged(*this);
}

void PictureShow::forgetAll() {
  const bool awaited = state_.waiting();
  state_.forgetAll(*this);
  // A slideshow that moved on to the picture given up here would wait for it for ever.
  if (awaited) viewer_.clockShowAbandoned();
}

vistelo::Exhibit& PictureShow::exhibit() { return viewer_.exhibit; }

vistelo::PrepareRule PictureShow::rule(bool forShownPicture) const { return viewer_.view.prepareRule(forShownPicture); }

bool PictureShow::removesFailures() const { return viewer_.settings.removefail; }

vistelo::ShapeFilter PictureShow::shapeFilter() const {
  return viewer_.switches.landscape  ? vistelo::ShapeFilter::Landscape
         : viewer_.switches.portrait ? vistelo::ShapeFilter::Portrait
                                : vistelo::ShapeFilter::None;
}

vistelo::Size32 PictureShow::turnedSize(std::uintptr_t picture) const { return peekPicture(picture)->facts.turned; }

bool PictureShow::fileUnchanged(std::uintptr_t picture) {
  const PictureFacts& facts = peekPicture(picture)->facts;
  FileStamp now;
  return stampOf(facts.file, now) && now == facts.stamp;
}

bool PictureShow::shownPicture(std::wstring& path, vistelo::PrepareRule& rule) const {
  if (viewer_.onScreen == nullptr) return false;
  path = viewer_.onScreen->facts.path;
  rule = viewer_.onScreen->facts.rule;
  return true;
}

void PictureShow::release(vistelo::Released& released) {
  if (worker_ != nullptr) worker_->cancel(released.jobs);
  released.jobs.clear();
  freePictures(released);
}

void PictureShow::entryFailed(bool forward) {
  viewer_.folders.logUnloadable();
  viewer_.folderScan.stepPastUnloadable(forward);
}

std::uintptr_t PictureShow::putOnScreen(std::uintptr_t picture, bool) {
  const std::uintptr_t old = handleOf(std::move(viewer_.onScreen));
  viewer_.onScreen = pictureOf(picture);
  ++viewer_.shownGeneration;
  return old;
}

void PictureShow::pictureShown(bool newPicture) {
  if (newPicture) {
    viewer_.view.state.startPicture(viewer_.settings.zoom, viewer_.onScreen->facts.lockRotation,
                                    viewer_.exhibit.currentIndex);
    viewer_.collage.tileDue = true;
    viewer_.folderScan.markCurrentShown();
  }
  viewer_.animation.installed(newPicture);
  viewer_.refreshView();
  if (newPicture && viewer_.settings.slide) viewer_.restartClock();
}

void PictureShow::nothingToShow(SearchStep why) {
  if (why == SearchStep::kEmpty) {
    viewer_.view.showEmptyView();
    return;
  }
  viewer_.animation.stopForStep();
  viewer_.onScreen.reset();
  ++viewer_.shownGeneration;
  // Every entry was tried and none loads: the slideshow waits rather than retrying.
  // (A single entry that fails just leaves the view as it is.)
  if (viewer_.exhibit.count() > 1) viewer_.stopClockForNothingShown();
  InvalidateRect(viewer_.mainWindow, nullptr, FALSE);
}

void PictureShow::waitingChanged(bool waiting) {
  SetCursor(LoadCursorW(nullptr, waiting ? IDC_WAIT : IDC_ARROW));
  if (waiting) {
    SetTimer(viewer_.mainWindow, kPictureWaitTimer, kPictureWaitMilliseconds, nullptr);
  } else {
    KillTimer(viewer_.mainWindow, kPictureWaitTimer);
    // Commands on the picture waited for this one; they run once it is on screen.
    viewer_.commands.askToRunHeld();
  }
}
