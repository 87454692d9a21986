#include "app/viewer.h"
#include "window/single_instance.h"

#include <commctrl.h>

#include "app/app_info.h"
#include "app/main_dialog.h"
#include "config/settings_file.h"
#include "resources/resource_ids.h"
#include "view/imaging_library.h"
#include "view/picture_preparation.h"

Viewer::Viewer(HWND window) : mainWindow(window), random(5489u) {
  // Every setting starts at its default (the Settings constructor); the view and
  // clock fields at their initial values above.
  INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_BAR_CLASSES | ICC_LISTVIEW_CLASSES};
  InitCommonControlsEx(&controls);
  startImaging(imagingToken);
  pictures.startWorker(mainWindow);

  HICON icon = LoadIconW(appInfo.instance, MAKEINTRESOURCEW(IDI_MAIN));
  SetClassLongPtrW(mainWindow, GCLP_HICON, reinterpret_cast<LONG_PTR>(icon));
  trayIcon.prepare(mainWindow, icon, appInfo.caption);
  DragAcceptFiles(mainWindow, TRUE);

  const DWORD ticks = GetTickCount();
  srand(ticks);
  random.seed(ticks);
}

Viewer::~Viewer() { releaseDrawingObjects(); }

namespace {

// How long the end of the program waits for a picture being prepared.
constexpr DWORD kWorkerEndMilliseconds = 300;

}  // namespace

void Viewer::leaveNestedLoop() {
  if (--nestedLoops_ == 0 && closeRequested_ && !closePosted_) {
    closePosted_ = true;
    PostMessageW(mainWindow, WM_CLOSE, 0, 0);
  }
}

void Viewer::requestClose() {
  closeRequested_ = true;
  // A close that reaches the window inside another loop has used up the one posted
  // before: the loop's end posts it again.
  closePosted_ = false;
}

void Viewer::endSessionInLoop() {
  settingsFile.saveAtEnd();
  requestClose();
  // A quit message ends every modal loop (each one posts it again for the loop around
  // it); menus are ended by their own call. The close posted when the outermost loop
  // has returned then comes before the quit message, which the system hands out last.
  EndMenu();
  PostQuitMessage(0);
}

void Viewer::teardown() {
  if (tornDown_) return;
  tornDown_ = true;
  // The picture worker is given a moment to end; a decode that hangs inside the imaging
  // library is left to end with the process, and the library is then not shut down
  // under it. No image of the library outlives it otherwise.
  const bool workerEnded = pictures.stopWorker(kWorkerEndMilliseconds);
  // Likewise the wallpaper being made; cut off, it leaves the old file whole.
  const bool wallpaperEnded = wallpaper.stop(kWorkerEndMilliseconds);
  // A pasted bitmap being turned into a picture gives up between rows.
  paste.stop(kWorkerEndMilliseconds);
  // And the thumbnails being made for the catalog.
  const bool thumbnailsEnded = thumbnailWorker == nullptr || thumbnailWorker->stop(kWorkerEndMilliseconds);
  // And the frames of a picture that moves being made as they play.
  KillTimer(mainWindow, kAnimationTimer);
  const bool framesEnded = animation.player.endWaiting(kWorkerEndMilliseconds);
  pictures.forgetAll();
  onScreen.reset();
  thumbnailCache.clear();
  if (workerEnded && wallpaperEnded && thumbnailsEnded && framesEnded) {
    forgetDecodedPictures();
    stopImaging(imagingToken);
  }
  if (hasTrayIcon(settings)) trayIcon.remove();
  unmarkInstance(mainWindow);
  settingsFile.saveAtEnd();
  // No walk may outlive the lists; batches still queued are freed unread.
  folderScan.endWalk();
  autoRefresh.stopWatcher();
  commands.dropHeld();
  // The desktop repaints itself, also after the wallpaper mode.
  InvalidateRect(nullptr, nullptr, TRUE);
  PostQuitMessage(0);
  enabledTransitions.clear();
  exhibit.savedEntries.clear();
  exhibit.clear();
  releaseDrawingObjects();
}

void Viewer::releaseDrawingObjects() {
  effects.effect.stop();
  effects.effect.releaseFrame();
  collage.release();
  view.releaseDrawingObjects();
}
