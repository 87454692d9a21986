#pragma once
// The picture show, the window's side: the picture worker prepares the entry asked for
// and the pictures around it, and what to ask for and when is vistelo::ShowState's. The
// picture on screen stays until the new one is ready; the window never decodes or scales
// a file, it only copies prepared pixels.
#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>

#include "view/picture_worker.h"
#include "view/show_state.h"

class Viewer;

class PictureShow final : private vistelo::ShowHost {
 public:
  explicit PictureShow(Viewer& viewer) : viewer_(viewer) {}

  void startWorker(HWND window);
  // At the end of the program: false when a decode did not end within `milliseconds`.
  bool stopWorker(std::uint32_t milliseconds);
  void showCurrent(bool forward);
  void takeResults();  // the worker's results have come in
  // The picture on screen is prepared again for the view as it is now (zoom, turns, size
  // of the window, quality), unless that is already on its way.
  void prepareAgain();
  // Everything prepared or being prepared is let go (the list was rebuilt or reordered).
  void forgetAll();
  void nudge() { worker_->nudge(); }  // the wait timer: does the awaited one need a thread
  bool waiting() const { return state_.waiting(); }
  const std::wstring& awaitedPath() const { return state_.awaitedPath(); }

 private:
  vistelo::Exhibit& exhibit() override;
  vistelo::PrepareRule rule(bool forShownPicture) const override;
  bool removesFailures() const override;
  vistelo::ShapeFilter shapeFilter() const override;
  vistelo::Size32 turnedSize(std::uintptr_t picture) const override;
  bool fileUnchanged(std::uintptr_t picture) override;
  bool shownPicture(std::wstring& path, vistelo::PrepareRule& rule) const override;
  void submit(const vistelo::PrepareJob& job) override { worker_->submit(job); }
  void promote(std::uint32_t job) override { worker_->promote(job); }
  void release(vistelo::Released& released) override;
  void entryFailed(bool forward) override;
  std::uintptr_t putOnScreen(std::uintptr_t picture, bool newPicture) override;
  void pictureShown(bool newPicture) override;
  void nothingToShow(vistelo::SearchStep why) override;
  void waitingChanged(bool waiting) override;

  Viewer& viewer_;
  std::unique_ptr<PictureWorker> worker_;
  vistelo::ShowState state_;
};
