// The slideshow clock on the main window: timer 1026, part 5 of the status bar and
// the working-set trim that goes with every stop and start. The countdown itself is
// vistelo::SlideClock.
#include <windows.h>
#include <commctrl.h>

#include "app/app_info.h"
#include "app/command_ids.h"
#include "app/main_dialog.h"
#include "app/viewer.h"
#include "exhibit/sorting.h"

namespace {

class ViewerClockHost : public vistelo::SlideClockHost {
 public:
  explicit ViewerClockHost(Viewer& viewer) : viewer_(viewer) {}

  // While a transition or the autoscroll brings the picture on, the countdown waits:
  // it starts when the picture is fully on screen.
  bool armTimer(std::uint32_t milliseconds) override {
    if (viewer_.effects.holdClock(milliseconds)) return true;
    return SetTimer(viewer_.mainWindow, kSlideshowTimer, milliseconds, nullptr) != 0;
  }
  void killTimer() override {
    viewer_.effects.dropHeldClock();
    KillTimer(viewer_.mainWindow, kSlideshowTimer);
  }

  bool hasStatusBar() const override { return viewer_.status.shown(); }
  void writeStatus(const vistelo::ShortText& text) override { viewer_.status.showClock(text.c_str()); }

  vistelo::ClockSettings clockSettings() const override {
    const vistelo::Settings& s = viewer_.settings;
    vistelo::ClockSettings c;
    c.slide = s.slide;
    c.timer = s.timer;
    c.loop = s.loop;
    c.loopshuffle = s.loopshuffle;
    c.sort = s.sort;
    c.collage = s.collage;
    return c;
  }
  std::uint32_t entryCount() const override { return viewer_.exhibit.count(); }
  std::uint32_t currentIndex() const override { return viewer_.exhibit.currentIndex; }
  void setCurrentIndex(std::uint32_t index) override { viewer_.exhibit.currentIndex = index; }
  bool windowVisible() const override { return IsWindowVisible(viewer_.mainWindow) != FALSE; }
  std::int32_t windowMode() const override { return viewer_.settings.layer; }
  bool catalogOpen() const override { return appInfo.catalogWindow != nullptr; }
  bool scanRunning() const override { return viewer_.exhibit.scanBusy; }
  bool sortRunning() const override { return viewer_.exhibit.sortBusy; }

  void shuffleExhibit() override { vistelo::shuffleEntries(viewer_.exhibit.entries, viewer_.random); }
  std::uint32_t drawIndex(std::uint32_t highest) override { return vistelo::uniformIndex(viewer_.random, highest); }
  void showCurrentForward() override { viewer_.showCurrent(true); }
  bool showPending() const override { return viewer_.pictures.waiting(); }
  void endProgram() override { viewer_.dispatchCommand(vistelo::kCmdExit); }
  void trimWorkingSet() override { ::trimWorkingSet(); }

 private:
  Viewer& viewer_;
};

}  // namespace

void Viewer::clockTick() {
  // The tick may end the program, and with it this Viewer: nothing is touched after it.
  ViewerClockHost host(*this);
  clock.tick(host);
}

void Viewer::restartClock() {
  ViewerClockHost host(*this);
  clock.restart(host);
  modalPause = clock.modalPause();
}

void Viewer::suspendClock(bool forDialog) {
  ViewerClockHost host(*this);
  clock.suspend(host, forDialog);
  modalPause = clock.modalPause();
}

void Viewer::resumeClock() {
  ViewerClockHost host(*this);
  clock.resume(host);
  modalPause = clock.modalPause();
}

void Viewer::stopClockForNothingShown() {
  ViewerClockHost host(*this);
  clock.stopForNothingShown(host);
  modalPause = clock.modalPause();
}

void Viewer::clockShowAbandoned() {
  ViewerClockHost host(*this);
  clock.showAbandoned(host);
  modalPause = clock.modalPause();
}
