// Showing the current entry: the window's side of the picture show. What to ask for and
// when is the ShowState's; this carries it out over the picture worker, the exhibit and
// the window. The window never decodes or scales a file; it only copies prepared pixels.
#include <windows.h>

#include "app/main_dialog.h"
#include "app/viewer.h"

using vistelo::SearchStep;

namespace {

// How often the worker is asked whether the picture awaited needs a thread of its own.
constexpr UINT kPictureWaitMilliseconds = 500;

class ViewerShowHost : public vistelo::ShowHost {
 public:
  explicit ViewerShowHost(Viewer& viewer) : viewer_(viewer) {}

  vistelo::Exhibit& exhibit() override { return viewer_.exhibit; }
  vistelo::PrepareRule rule(bool forShownPicture) const override { return viewer_.view.prepareRule(forShownPicture); }
  bool removesFailures() const override { return viewer_.settings.removefail; }
  vistelo::ShapeFilter shapeFilter() const override {
    return viewer_.switches.landscape  ? vistelo::ShapeFilter::Landscape
           : viewer_.switches.portrait ? vistelo::ShapeFilter::Portrait
                                  : vistelo::ShapeFilter::None;
  }
  vistelo::Size32 turnedSize(std::uintptr_t picture) const override { return peekPicture(picture)->facts.turned; }
  bool fileUnchanged(std::uintptr_t picture) override {
    const PictureFacts& facts = peekPicture(picture)->facts;
    FileStamp now;
    return stampOf(facts.file, now) && now == facts.stamp;
  }
  bool shownPicture(std::wstring& path, vistelo::PrepareRule& rule) const override {
    if (viewer_.onScreen == nullptr) return false;
    path = viewer_.onScreen->facts.path;
    rule = viewer_.onScreen->facts.rule;
    return true;
  }
  void submit(const vistelo::PrepareJob& job) override { viewer_.pictureWorker->submit(job); }
  void promote(std::uint32_t job) override { viewer_.pictureWorker->promote(job); }
  void release(vistelo::Released& released) override { viewer_.releasePrepared(released); }
  void entryFailed(bool forward) override {
    viewer_.logUnloadable();
    viewer_.folderScan.stepPastUnloadable(forward);
  }
  std::uintptr_t putOnScreen(std::uintptr_t picture, bool) override {
    const std::uintptr_t old = handleOf(std::move(viewer_.onScreen));
    viewer_.onScreen = pictureOf(picture);
    ++viewer_.shownGeneration;
    return old;
  }
  void pictureShown(bool newPicture) override { viewer_.pictureShown(newPicture); }
  void nothingToShow(SearchStep why) override {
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
  void waitingChanged(bool waiting) override {
    SetCursor(LoadCursorW(nullptr, waiting ? IDC_WAIT : IDC_ARROW));
    if (waiting) {
      SetTimer(viewer_.mainWindow, kPictureWaitTimer, kPictureWaitMilliseconds, nullptr);
    } else {
      KillTimer(viewer_.mainWindow, kPictureWaitTimer);
      // Commands on the picture waited for this one; they run once it is on screen.
      viewer_.commands.askToRunHeld();
    }
  }

 private:
  Viewer& viewer_;
};

}  // namespace

void Viewer::showCurrent(bool forward) {
  // Stepping away stops a picture that moves at once, on the frame it shows.
  animation.stopForStep();
  ViewerShowHost host(*this);
  pictureShow.showCurrent(host, forward);
  if (revealPending_ && !pictureShow.waiting()) revealWindow();
}

void Viewer::takePreparedPictures() {
  ViewerShowHost host(*this);
  PreparedResult result;
  while (pictureWorker->takeResult(result)) {
    const bool ready = result.picture != nullptr;
    pictureShow.resultArrived(host, result.job, ready, ready ? handleOf(std::move(result.picture)) : 0);
  }
  pictureShow.resultsTaken(host);
  if (revealPending_ && !pictureShow.waiting()) revealWindow();
}

void Viewer::pictureShown(bool newPicture) {
  if (newPicture) {
    view.state.scrollX = view.state.scrollY = 0;
    view.state.scrollEstablished = false;
    view.state.manualZoom = false;
    view.state.zoomPercent = settings.zoom;
    view.state.userTurn = vistelo::RotateFlip::RotateNoneFlipNone;
    view.state.appliedRotation = onScreen->facts.lockRotation;
    view.state.onScreenIndex = exhibit.currentIndex;
    collage.tileDue = true;
    folderScan.markCurrentShown();
  }
  animation.installed(newPicture);
  refreshView();
  if (newPicture && settings.slide) restartClock();
}

void Viewer::prepareShownAgain() {
  // A pasted picture has no file to prepare again from: it is drawn scaled.
  if (onScreen != nullptr && onScreen->facts.path == vistelo::kClipboardPath) return;
  ViewerShowHost host(*this);
  pictureShow.viewChanged(host);
}

void Viewer::forgetPreparedPictures() {
  ViewerShowHost host(*this);
  const bool awaited = pictureShow.waiting();
  pictureShow.forgetAll(host);
  // A slideshow that moved on to the picture given up here would wait for it for ever.
  if (awaited) clockShowAbandoned();
}

void Viewer::releasePrepared(vistelo::Released& released) {
  if (pictureWorker != nullptr) pictureWorker->cancel(released.jobs);
  released.jobs.clear();
  freePictures(released);
}
