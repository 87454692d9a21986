// Showing the current entry: its picture is asked of the picture worker, the search for
// a picture that loads (and has the shape asked for) goes on each time a result comes
// in, and pictures are prepared ahead around the one shown. The window never decodes or
// scales a file; it only copies prepared pixels.
#include <windows.h>

#include "app/main_dialog.h"
#include "app/viewer.h"

using vistelo::SearchStep;

namespace {

// How often the worker is asked whether the picture awaited needs a thread of its own.
constexpr UINT kPictureWaitMilliseconds = 500;

vistelo::ShapeFilter shapeFilterOf(bool landscape, bool portrait) {
  return landscape ? vistelo::ShapeFilter::Landscape
                   : portrait ? vistelo::ShapeFilter::Portrait : vistelo::ShapeFilter::None;
}

}  // namespace

vistelo::Rect32 Viewer::wrapArea() const {
  RECT work = workArea;
  if (!settings.crop) {
    work.top += GetSystemMetrics(SM_CYSIZEFRAME) + GetSystemMetrics(SM_CYCAPTION);
    work.left += GetSystemMetrics(SM_CXSIZEFRAME);
    work.right -= GetSystemMetrics(SM_CXSIZEFRAME);
    work.bottom -= GetSystemMetrics(SM_CYSIZEFRAME) + (statusBar != nullptr ? statusBarHeight : 0);
  }
  return {work.left, work.top, work.right, work.bottom};
}

vistelo::ViewRule Viewer::viewRule(bool forShownPicture) const {
  vistelo::ViewRule rule;
  rule.wrap = settings.wrap && settings.layer == 0;
  rule.wrapArea = wrapArea();
  rule.modes = {settings.squeeze, settings.shrink, settings.stretch};
  // A new picture starts at the zoom lock, the one shown at the zoom in force.
  rule.zoom = forShownPicture ? zoomPercent : settings.zoom;
  rule.clampToArea = !(settings.squeeze && !(forShownPicture && manualZoom));
  RECT client = {};
  GetClientRect(mainWindow, &client);
  rule.client = {client.right - client.left,
                 client.bottom - client.top - (statusBar != nullptr ? statusBarHeight : 0)};
  return rule;
}

vistelo::PrepareRule Viewer::prepareRule(bool forShownPicture) const {
  vistelo::PrepareRule rule;
  rule.view = viewRule(forShownPicture);
  rule.turning.exiforient = settings.exiforient;
  rule.turning.lock.rotation = settings.rotation;
  rule.turning.lock.rotateaspect = settings.rotateaspect;
  // The rotation lock compares shapes with the monitor when the window takes the
  // picture's size or fills the screen, else with the window.
  RECT area = monitorRect;
  if (!settings.wrap && settings.layer != 1) GetWindowRect(mainWindow, &area);
  rule.aspectArea = {area.right - area.left, area.bottom - area.top};
  rule.userTurn = forShownPicture ? userTurn : vistelo::RotateFlip::RotateNoneFlipNone;
  rule.interpolation = settings.zoomquality;
  return rule;
}

void Viewer::showCurrent(bool forward) {
  // A step while a picture is awaited replaces it: the one no longer wanted is dropped
  // rather than decoded on beside the new one.
  if (search.active() && !searchPath.empty() &&
      (exhibit.empty() || exhibit.entries[exhibit.currentIndex].path != searchPath)) {
    vistelo::Released released;
    prepared.forget(searchPath, released);
    releasePrepared(released);
  }
  lastStepForward = forward;
  runSearch(search.begin(exhibit, forward, settings.removefail, shapeFilterOf(landscapeOnly, portraitOnly)));
}

// Goes on with the search as far as it can without the worker: prepared pictures and
// known failures are taken at once; an entry not prepared yet is asked for and the
// search waits for its result.
void Viewer::runSearch(SearchStep step) {
  const vistelo::PrepareRule rule = prepareRule(false);
  while (step == SearchStep::kLoadCurrent) {
    const std::wstring path = exhibit.entries[exhibit.currentIndex].path;
    exhibit.currentPath.assign(path);
    const vistelo::PrepareBook::Slot* slot = prepared.find(path, rule);
    if (slot != nullptr && slot->state == vistelo::PreparedState::kReady) {
      const PictureFacts& facts = peekPicture(slot->picture)->facts;
      FileStamp now;
      if (stampOf(facts.file, now) && now == facts.stamp) {
        step = search.loaded(exhibit, facts.turned.width, facts.turned.height);
        continue;
      }
      // Changed or gone since it was prepared: read afresh.
      vistelo::Released released;
      prepared.forget(path, released);
      releasePrepared(released);
      slot = nullptr;
    }
    const vistelo::PrepareJob job = prepared.request(path, rule, true);
    slot = prepared.find(path, rule);
    if (job.id == 0 && slot != nullptr && slot->state == vistelo::PreparedState::kFailed) {
      logUnloadable();
      stepPastUnloadable(search.forward());
      step = search.failed(exhibit);
      continue;
    }
    if (job.id != 0) pictureWorker->submit(job);
    searchPath = path;
    SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    SetTimer(mainWindow, kPictureWaitTimer, kPictureWaitMilliseconds, nullptr);
    return;
  }
  KillTimer(mainWindow, kPictureWaitTimer);
  searchPath.clear();
  SetCursor(LoadCursorW(nullptr, IDC_ARROW));
  const bool firstOfAll = revealPending();
  switch (step) {
    case SearchStep::kShow:
      installShown(exhibit.entries[exhibit.currentIndex].path, rule, true);
      break;
    case SearchStep::kEmpty:
      showEmptyView();
      break;
    case SearchStep::kNoneLoaded:
      onScreen.reset();
      ++shownGeneration;
      // Every entry was tried and none loads: the slideshow waits rather than retrying.
      // (A single entry that fails just leaves the view as it is.)
      if (exhibit.count() > 1) stopClockForNothingShown();
      InvalidateRect(mainWindow, nullptr, FALSE);
      break;
    case SearchStep::kLoadCurrent:
      break;
  }
  if (firstOfAll && revealPending()) revealWindow();
}

// A result came in while the search waits: it goes on, unless the list changed under it,
// in which case it begins again from the entry that is current now.
void Viewer::continueSearch() {
  if (!search.active()) return;
  if (exhibit.empty() || exhibit.currentIndex >= exhibit.count() ||
      exhibit.entries[exhibit.currentIndex].path != searchPath) {
    showCurrent(search.forward());
    return;
  }
  const vistelo::PrepareRule rule = prepareRule(false);
  const vistelo::PrepareBook::Slot* slot = prepared.find(searchPath, rule);
  if (slot == nullptr) {
    // Let go meanwhile (the view changed): asked for again under the rule in force.
    runSearch(SearchStep::kLoadCurrent);
    return;
  }
  if (slot->state == vistelo::PreparedState::kWorking) return;
  runSearch(SearchStep::kLoadCurrent);
}

void Viewer::takePreparedPictures() {
  PreparedResult result;
  while (pictureWorker->takeResult(result)) {
    const bool ready = result.picture != nullptr;
    const std::uintptr_t handle = ready ? handleOf(std::move(result.picture)) : 0;
    if (!prepared.finished(result.job, ready, handle) && handle != 0) pictureOf(handle);
  }
  if (search.active()) {
    continueSearch();
    return;
  }
  // The picture on screen, prepared again for a changed view.
  if (onScreen == nullptr) return;
  const vistelo::PrepareRule rule = prepareRule(true);
  const vistelo::PrepareBook::Slot* slot = prepared.find(onScreen->facts.path, rule);
  if (slot != nullptr && slot->state == vistelo::PreparedState::kReady) installShown(onScreen->facts.path, rule, false);
}

void Viewer::installShown(const std::wstring& path, const vistelo::PrepareRule& rule, bool newPicture) {
  std::unique_ptr<PreparedPicture> picture = pictureOf(prepared.take(path, rule));
  if (picture == nullptr) return;
  vistelo::Released released;
  // Kept for stepping back to it at once.
  if (newPicture && onScreen != nullptr) {
    const std::wstring oldPath = onScreen->facts.path;
    const vistelo::PrepareRule oldRule = onScreen->facts.rule;
    prepared.adopt(oldPath, oldRule, handleOf(std::move(onScreen)), released);
  }
  onScreen = std::move(picture);
  ++shownGeneration;
  releasePrepared(released);
  if (newPicture) {
    scrollX = scrollY = 0;
    scrollEstablished = false;
    manualZoom = false;
    zoomPercent = settings.zoom;
    userTurn = vistelo::RotateFlip::RotateNoneFlipNone;
    appliedRotation = onScreen->facts.lockRotation;
    markCurrentShown();
  }
  refreshView();
  if (newPicture) {
    if (settings.slide) restartClock();
    prepareNeighbours();
  }
}

void Viewer::prepareNeighbours() {
  if (onScreen == nullptr || exhibit.empty()) return;
  const vistelo::PrepareRule rule = prepareRule(false);
  std::vector<std::wstring> keep = {onScreen->facts.path};
  for (std::uint32_t index : vistelo::prefetchIndexes(exhibit.count(), exhibit.currentIndex, lastStepForward)) {
    const std::wstring& path = exhibit.entries[index].path;
    keep.push_back(path);
    pictureWorker->submit(prepared.request(path, rule, false));
  }
  vistelo::Released released;
  prepared.keepOnly(keep, rule, released);
  releasePrepared(released);
}

void Viewer::prepareShownAgain() {
  if (onScreen == nullptr || search.active()) return;
  const vistelo::PrepareRule rule = prepareRule(true);
  if (onScreen->facts.rule == rule) return;
  const vistelo::PrepareBook::Slot* slot = prepared.find(onScreen->facts.path, rule);
  if (slot != nullptr) {
    if (slot->state == vistelo::PreparedState::kReady) installShown(onScreen->facts.path, rule, false);
    return;
  }
  // Only the newest view is worth preparing: one asked for before is dropped.
  vistelo::Released released;
  prepared.forget(onScreen->facts.path, released);
  releasePrepared(released);
  pictureWorker->submit(prepared.request(onScreen->facts.path, rule, true));
}

void Viewer::forgetPreparedPictures() {
  search.stop();
  searchPath.clear();
  KillTimer(mainWindow, kPictureWaitTimer);
  vistelo::Released released;
  prepared.clear(released);
  releasePrepared(released);
}

void Viewer::releasePrepared(vistelo::Released& released) {
  if (pictureWorker != nullptr) pictureWorker->cancel(released.jobs);
  released.jobs.clear();
  freePictures(released);
}
