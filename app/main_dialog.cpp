#include "app/main_dialog.h"

#include <windowsx.h>

#include "app/app_info.h"
#include "app/command_ids.h"
#include "app/viewer.h"
#include "ui/menu_pins.h"

namespace {

// What the user does (and a close) ends a running transition or autoscroll at once on its
// last frame, before it acts; a resize too, since the view is laid out anew.
bool endsEffects(UINT message, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
    case WM_SYSCOMMAND:
    case WM_ENTERSIZEMOVE:
    case WM_SIZE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MOUSEWHEEL:
    case WM_CONTEXTMENU:
    case WM_REOPEN_MENU:
    case WM_DROPFILES:
    case WM_HOTKEY:
    case WM_RUN_HELD_COMMANDS:
    case WM_CLOSE:
    case WM_CLOSE_INSTANCE:
      return true;
    case WM_TRAY_NOTIFY:
      return lParam != WM_MOUSEMOVE;
    default:
      return false;
  }
}

// The one Viewer, null until the main window initialises and after teardown.
Viewer* theViewer = nullptr;

void endViewer() {
  Viewer* viewer = theViewer;
  if (viewer == nullptr) return;
  viewer->effects.stop();
  // Destroyed from inside a loop of the Viewer's own, it is only torn down here; the
  // loop's caller still holds it.
  if (viewer->inNestedLoop()) {
    viewer->teardown();
    return;
  }
  // Cleared first, so that whatever teardown sets off finds no Viewer to run again.
  theViewer = nullptr;
  theNestedLoops = nullptr;
  viewer->teardown();
  delete viewer;
}

}  // namespace

INT_PTR CALLBACK mainDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    appInfo.mainWindow = window;
    theViewer = new Viewer(window);
    theNestedLoops = theViewer;
    theViewer->initialise();
    return TRUE;
  }
  Viewer* viewer = theViewer;
  if (viewer != nullptr && viewer->effects.effect.running() && endsEffects(message, lParam)) viewer->effects.finish();
  switch (message) {
    case WM_DESTROY:
      endViewer();
      return TRUE;
    case WM_ENDSESSION:
      if (wParam == 0 || viewer == nullptr) return TRUE;
      // Inside a dialog or a wait the running operation still holds the Viewer.
      if (viewer->inNestedLoop()) {
        viewer->endSessionInLoop();
      } else {
        endViewer();
      }
      return TRUE;
    case WM_CLOSE:
    case WM_CLOSE_INSTANCE:
      if (viewer != nullptr && viewer->inNestedLoop()) {
        viewer->requestClose();
        // The catalog's loop is one of those: it ends, and the close follows.
        if (appInfo.catalogWindow != nullptr) PostMessageW(appInfo.catalogWindow, WM_CLOSE, 0, 0);
      } else {
        DestroyWindow(window);
      }
      return TRUE;
    case WM_POWERBROADCAST:
      // Suspend requests are refused while pictures are shown.
      SetWindowLongPtrW(window, DWLP_MSGRESULT, (lParam & 1) ? BROADCAST_QUERY_DENY : TRUE);
      return TRUE;
  }
  if (viewer == nullptr) return FALSE;

  // Broadcast by Explorer when it has made a new taskbar, after a crash or late at logon.
  static const UINT taskbarCreated = RegisterWindowMessageW(L"TaskbarCreated");
  if (message == taskbarCreated && taskbarCreated != 0) {
    // Explorer started again (or late, after this program): its notification area
    // knows nothing of the icon.
    if (hasTrayIcon(viewer->settings)) viewer->trayIcon.add();
    return TRUE;
  }

  switch (message) {
    case WM_COMMAND:
      viewer->dispatchCommand(LOWORD(wParam), true);
      return TRUE;
    case WM_TIMER:
      if (wParam == kSlideshowTimer) viewer->clockTick();
      if (wParam == kRevealTimer && viewer->revealPending()) viewer->revealWindow();
      if (wParam == kPictureWaitTimer) viewer->pictures.nudge();
      if (wParam == kAutoRefreshTimer) viewer->autoRefresh.retry();
      if (wParam == kEffectTimer) viewer->effects.tick();
      if (wParam == kAnimationTimer) viewer->animation.tick();
      return TRUE;
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFF0) == SC_MINIMIZE) viewer->suspendClock(false);
      if ((wParam & 0xFFF0) == SC_RESTORE) viewer->resumeClock();
      return FALSE;
    case WM_ENTERSIZEMOVE:
      viewer->suspendClock(false);
      viewer->place.sizeMoveActive = true;
      return TRUE;
    case WM_EXITSIZEMOVE:
      viewer->resumeClock();
      viewer->place.sizeMoveActive = false;
      if (viewer->place.dpiChangedInMove) viewer->settleDpi();
      return TRUE;
    case WM_MOVE:
      if (viewer->place.sizeMoveActive) {
        RECT r;
        GetWindowRect(window, &r);
        viewer->settings.windowRect = {r.left, r.top, r.right, r.bottom};
      }
      return TRUE;
    case WM_SIZE:
      viewer->view.onSize(LOWORD(lParam), HIWORD(lParam));
      return TRUE;
    case WM_DISPLAYCHANGE:
      viewer->place.measureMonitors();
      return TRUE;
    case WM_DPICHANGED:
      viewer->dpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
      return TRUE;
    case WM_PAINT:
      viewer->view.paint();
      return TRUE;
    case WM_ERASEBKGND:
      SetWindowLongPtrW(window, DWLP_MSGRESULT, viewer->view.eraseBackground(reinterpret_cast<HDC>(wParam)));
      return TRUE;
    case WM_CTLCOLORDLG:
      return reinterpret_cast<INT_PTR>(viewer->view.dialogBrush());
    case WM_CONTEXTMENU: {
      // Shift+F10 and the Applications key send (-1, -1): the menu opens at the cursor.
      bool fromKeyboard = false;
      vistelo::ScreenPoint at = vistelo::contextMenuPoint(static_cast<std::uint32_t>(lParam), fromKeyboard);
      if (fromKeyboard) {
        POINT cursor = {};
        GetCursorPos(&cursor);
        at = {cursor.x, cursor.y};
      }
      viewer->menu.show(at.x, at.y, 0);
      return TRUE;
    }
    case WM_REOPEN_MENU: {
      const vistelo::ScreenPoint at = vistelo::reopenPointFrom(static_cast<std::uint32_t>(wParam));
      viewer->menu.show(at.x, at.y, static_cast<int>(lParam));
      return TRUE;
    }
    case WM_MOUSEMOVE:
      viewer->mouse.mouseMove();
      return TRUE;
    case WM_LBUTTONDOWN:
      viewer->mouse.buttonDown();
      return TRUE;
    case WM_LBUTTONUP:
      viewer->mouse.buttonUp();
      return TRUE;
    case WM_CAPTURECHANGED:
      viewer->mouse.captureLost();
      return TRUE;
    case WM_LBUTTONDBLCLK:
      viewer->dispatchCommand(vistelo::kCmdCatalog, true);
      return TRUE;
    case WM_MBUTTONDOWN:
      viewer->dispatchCommand(vistelo::kCmdActualSize, true);
      return TRUE;
    case WM_MOUSEWHEEL:
      viewer->mouse.wheel(GET_WHEEL_DELTA_WPARAM(wParam));
      return TRUE;
    case WM_DROPFILES:
      viewer->folders.dropFiles(reinterpret_cast<HDROP>(wParam));
      return TRUE;
    case WM_HOTKEY:
      viewer->showHide.hotkeyPressed(wParam);
      return TRUE;
    case WM_TRAY_NOTIFY:
      viewer->showHide.trayNotify(lParam);
      return TRUE;
    case WM_REFRESH_STATUS:
      viewer->view.updateStatus();
      return TRUE;
    case WM_REBUILD_EXHIBIT:
      viewer->folders.open(viewer->exhibit.viewedFolder.c_str(), false);
      return TRUE;
    case WM_FOLDER_CHANGED:
      viewer->autoRefresh.folderChanged(static_cast<std::uint32_t>(wParam));
      return TRUE;
    case WM_SCAN_FINISHED:
      viewer->autoRefresh.autofind();
      return TRUE;
    case WM_SCAN_BATCH:
      viewer->folderScan.takeBatches();
      return TRUE;
    case WM_RUN_HELD_COMMANDS:
      viewer->commands.runHeld();
      return TRUE;
    case WM_ERROR_LOG_FAILED:
      viewer->folders.reportErrorLogFailure();
      return TRUE;
    case WM_PICTURE_READY:
      viewer->pictures.takeResults();
      return TRUE;
    case WM_ANIMATION_FRAME:
      viewer->animation.tick();
      return TRUE;
    case WM_PASTE_READY:
      viewer->takePastedPictures();
      return TRUE;
    case WM_WALLPAPER_READY:
      if (viewer != nullptr) viewer->wallpaper.takeResults();
      return TRUE;
    case WM_SETCURSOR:
      // The wait cursor while the picture asked for is being prepared, over the picture.
      if ((viewer->pictures.waiting() || viewer->paste.awaited()) && LOWORD(lParam) == HTCLIENT) {
        SetCursor(LoadCursorW(nullptr, IDC_WAIT));
        SetWindowLongPtrW(window, DWLP_MSGRESULT, TRUE);
        return TRUE;
      }
      return FALSE;
  }
  return FALSE;
}
