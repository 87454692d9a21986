// Opening the exhibit (app/folder_opening.h).
#include <windows.h>
#include <shlobj.h>

#include <string>
#include <utility>
#include <vector>

#include "app/app_info.h"
#include "app/command_ids.h"
#include "app/folder_opening.h"
#include "app/main_dialog.h"
#include "app/viewer.h"
#include "config/file_io_win.h"
#include "config/string_tables.h"
#include "exhibit/drop_plan.h"
#include "exhibit/dropped_paths.h"
#include "exhibit/exhibit_view.h"
#include "exhibit/shell_shortcuts.h"
#include "ui/folder_picker.h"
#include "window/window_frame.h"

namespace {

// chosen starts as this path, and whatever pickFolderWithShell leaves in it is the folder that
// gets used.
const wchar_t kFallbackRoot[] = L"C:\\users\\public\\pictures";

void reportUnavailable(const std::wstring& path) {
  // The message reads as the path, a space, then the localised text.
  const std::wstring text = path + L" " + vistelo::langTable().messageText(vistelo::kMsgIsUnavailable);
  showMessage(text.c_str(), MB_ICONEXCLAMATION);
}

}  // namespace

HWND FolderOpening::hostWindow() const { return viewer_.mainWindow; }

bool FolderOpening::closing() const { return viewer_.closing(); }

void FolderOpening::enterNestedLoop() { viewer_.enterNestedLoop(); }

void FolderOpening::leaveNestedLoop() { viewer_.leaveNestedLoop(); }

// The loaded pictures are dropped before a new walk fills the list.
void FolderOpening::walkStarting() { viewer_.pictures.forgetAll(); }

// Held commands that were waiting for the walk's first result may run now.
void FolderOpening::firstResultWaitEnded() { viewer_.commands.askToRunHeld(); }

// Every follow-up is posted rather than run, so it happens after the walk's caller has returned. A
// refresh build tells the main window, and any other build tells the catalog window if one is
// open. The status bar is refreshed only when the window is visible, the bar is shown and the
// exhibit has entries. An asked-for rebuild is posted last.
void FolderOpening::walkEnded(bool refreshBuild, bool rebuildAsked) {
  if (refreshBuild) {
    PostMessageW(viewer_.mainWindow, WM_SCAN_FINISHED, 0, 0);
  } else if (appInfo.catalogWindow != nullptr) {
    PostMessageW(appInfo.catalogWindow, WM_COMMAND, vistelo::kCmdRefresh, 0);
  }
  if (IsWindowVisible(viewer_.mainWindow) && viewer_.status.shown() && !viewer_.exhibit.empty())
    PostMessageW(viewer_.mainWindow, WM_REFRESH_STATUS, 0, 0);
  if (rebuildAsked) PostMessageW(viewer_.mainWindow, WM_REBUILD_EXHIBIT, 0, 0);
}

void FolderOpening::open(const wchar_t* path, bool viewExhibit) {
  vistelo::Exhibit& exhibit = viewer_.exhibit;
  vistelo::Settings& settings = viewer_.settings;
  wchar_t full[MAX_PATH];
  const DWORD length = GetFullPathNameW(path, MAX_PATH, full, nullptr);
  // GetFullPathNameW returns 0 on failure, and the size it needs when the buffer is too small. A
  // result of MAX_PATH or more therefore means the path did not fit, and the open is given up
  // silently.
  if (length == 0 || length >= MAX_PATH) return;
  if (isUnavailable(path)) {
    reportUnavailable(path);
    return;
  }
  if (!isFolder(path)) return;
  const bool folderChanges = exhibit.viewedFolder != full;
  // mainShown is true when the list on screen is the exhibit's own: the viewed folder is the root
  // and no filter is applied.
  const bool mainShown = exhibit.exhibitRoot == exhibit.viewedFolder.c_str() && !exhibit.filtered;

  if (viewExhibit) {
    vistelo::ExhibitView saved = vistelo::exhibitViewOf(settings);
    // When a kept list is restored, its view settings come back with it. Otherwise, if another
    // folder is on screen, the exhibit is rebuilt. If the exhibit is already showing, only its
    // view is saved.
    if (exhibit.restoreExhibit(saved)) {
      vistelo::applyExhibitView(saved, settings);
    } else if (!mainShown) {
      viewer_.folderScan.buildExhibit(full);
    } else {
      exhibit.saveExhibit(vistelo::exhibitViewOf(settings));
    }
    exhibit.viewedFolder.assign(full);
    if (appInfo.catalogWindow != nullptr) PostMessageW(appInfo.catalogWindow, WM_COMMAND, vistelo::kCmdRefresh, 0);
  } else {
    // Before another folder replaces the exhibit, the exhibit is saved so that it can come back.
    // When the root itself is opened again, the kept copy and the filter flag are discarded,
    // because the fresh build replaces them.
    if (mainShown) {
      exhibit.saveExhibit(vistelo::exhibitViewOf(settings));
    } else if (exhibit.exhibitRoot == full) {
      exhibit.savedEntries.clear();
      exhibit.filtered = false;
    }
    viewer_.folderScan.buildExhibit(full);
  }
  viewer_.showCurrent(true);
  if (settings.autorefresh && folderChanges) viewer_.startWatcher();
}

bool FolderOpening::pickRoot(bool build) {
  vistelo::Exhibit& exhibit = viewer_.exhibit;
  // While closing, the picker is never shown.
  if (viewer_.closing()) return true;
  ShowCursor(TRUE);
  viewer_.enterNestedLoop();
  std::wstring chosen = kFallbackRoot;
  pickFolderWithShell(viewer_.mainWindow, vistelo::langTable().messageText(vistelo::kMsgSetExhibitRoot),
                      exhibit.exhibitRoot.c_str(), BIF_BROWSEFILEJUNCTIONS, chosen);
  viewer_.leaveNestedLoop();

  // Without `build`, the root is set to whatever chosen holds, including the fallback path.
  if (!build) {
    exhibit.exhibitRoot.assign(chosen);
  } else if (!chosen.empty()) {
    // With Shift held, the chosen folder is built with the second argument true and the root is
    // left unchanged. Otherwise the root is replaced, and the build runs only when assign returns
    // true.
    if (keyHeld(VK_SHIFT)) {
      viewer_.folderScan.buildExhibit(chosen.c_str(), true);
    } else if (exhibit.exhibitRoot.assign(chosen)) {
      viewer_.folderScan.buildExhibit(exhibit.exhibitRoot.c_str());
    }
  }
  ShowCursor(FALSE);
  return true;
}

void FolderOpening::viewLinkTarget() {
  // Entries that are not shortcuts are ignored.
  if (!vistelo::isShortcutPath(viewer_.exhibit.currentPath.c_str())) return;
  const std::wstring folder = vistelo::folderOf(shortcutTarget(viewer_.exhibit.currentPath.c_str()));
  if (isUnavailable(folder)) {
    reportUnavailable(folder);
    return;
  }
  if (!isFolder(folder)) return;
  viewer_.folderScan.buildExhibit(folder.c_str());
  viewer_.showCurrent(true);
  if (viewer_.settings.autorefresh) viewer_.startWatcher();
}

void FolderOpening::dropFiles(HDROP drop) {
  vistelo::Exhibit& exhibit = viewer_.exhibit;
  FolderScan& folderScan = viewer_.folderScan;
  // While a walk runs, the drop is ignored, but DragFinish still releases the handle.
  if (exhibit.scanBusy) {
    DragFinish(drop);
    return;
  }
  viewer_.suspendClock(false);
  SetForegroundWindow(viewer_.mainWindow);
  const std::vector<vistelo::DroppedItem> items = droppedItems(drop);
  // The handle is released as soon as the items are read, and it is not touched after this.
  DragFinish(drop);

  const vistelo::DropPlan plan = vistelo::planDrop(items, keyHeld(VK_SHIFT), folderScan.formatSwitches());
  if (!plan.currentPath.empty()) exhibit.currentPath.assign(plan.currentPath);
  // One item builds from the planned folder, and it becomes the root only when the build returns
  // true and the plan says so. Several items may clear the list first, then are appended and built
  // with the planned roots. A full rebuild follows when that leaves the list empty and the plan
  // asks for it. With no items, nothing is built.
  if (items.size() == 1) {
    if (folderScan.buildExhibit(plan.buildFolder.c_str(), plan.append) && plan.buildFolderBecomesRoot)
      exhibit.exhibitRoot.assign(plan.buildFolder);
  } else if (items.size() > 1) {
    if (plan.clearFirst) exhibit.clear();
    for (const vistelo::ExhibitEntry& entry : plan.entries) exhibit.append(entry);
    folderScan.buildExhibit(exhibit.exhibitRoot.c_str(), true, &plan.roots);
    if (exhibit.empty() && plan.rebuildWhenEmpty) folderScan.buildExhibit(exhibit.exhibitRoot.c_str());
  }
  viewer_.showCurrent(true);
  viewer_.resumeClock();
  if (viewer_.settings.autorefresh) viewer_.startWatcher();
}

void FolderOpening::logUnloadable() {
  Win32FileStore store;
  // When note returns true, the failure is posted and reported later by reportErrorLogFailure from
  // the message loop.
  if (viewer_.errorLog.note(viewer_.exhibit.currentPath.c_str(), store)) 
    PostMessageW(viewer_.mainWindow, WM_ERROR_LOG_FAILED, 0, 0);
}

void FolderOpening::reportErrorLogFailure() {
  // Nobody watches the wallpaper mode; its slideshow goes on.
  if (viewer_.settings.layer == 2) return;
  // The clock is paused with true while the message box is open, and resumed when it closes.
  viewer_.suspendClock(true);
  showMessage((std::wstring(vistelo::langTable().messageText(vistelo::kMsgSaveFailed)) + L"\n\n" +
               viewer_.errorLog.path().c_str()).c_str(),
              MB_ICONEXCLAMATION);
  viewer_.resumeClock();
}
