// The Viewer's side of building the exhibit (exhibit/folder_scan.h): the ways a build
// is asked for (a folder, the picker, a drop, a shortcut's target), what follows a walk,
// and the files that would not load.
#include <windows.h>
#include <shlobj.h>

#include <string>
#include <utility>
#include <vector>

#include "app/app_info.h"
#include "app/command_ids.h"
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

// The picker's result starts as this path, so if the picker leaves it untouched, this is the
// folder that gets stored or built.
const wchar_t kFallbackRoot[] = L"C:\\users\\public\\pictures";

// The message reads as the path, a space, then the language table's "is unavailable" text.
void reportUnavailable(const std::wstring& path) {
  const std::wstring text = path + L" " + vistelo::langTable().messageText(vistelo::kMsgIsUnavailable);
  showMessage(text.c_str(), MB_ICONEXCLAMATION);
}

}  // namespace

void Viewer::walkStarting() { forgetPreparedPictures(); }

void Viewer::firstResultWaitEnded() { commands.askToRunHeld(); }

// A refresh build tells the main window the scan finished; any other build asks an open catalog
// window to refresh instead. Posting, not sending, lets each message run after the walk's caller
// has returned.
void Viewer::walkEnded(bool refreshBuild, bool rebuildAsked) {
  if (refreshBuild) {
    PostMessageW(mainWindow, WM_SCAN_FINISHED, 0, 0);
  } else if (appInfo.catalogWindow != nullptr) {
    PostMessageW(appInfo.catalogWindow, WM_COMMAND, vistelo::kCmdRefresh, 0);
  }
  // The status line is refreshed only when it can be seen and has an entry to describe.
  if (IsWindowVisible(mainWindow) && status.shown() && !exhibit.empty())
    PostMessageW(mainWindow, WM_REFRESH_STATUS, 0, 0);
  if (rebuildAsked) PostMessageW(mainWindow, WM_REBUILD_EXHIBIT, 0, 0);
}

void Viewer::openFolder(const wchar_t* path, bool viewExhibit) {
  wchar_t full[MAX_PATH];
  // GetFullPathNameW returns the size it needs when the buffer is too small, so a length of
  // MAX_PATH or more means the path does not fit and nothing is opened.
  const DWORD length = GetFullPathNameW(path, MAX_PATH, full, nullptr);
  if (length == 0 || length >= MAX_PATH) return;
  // Both checks go by the path as given, not the expanded one.
  if (isUnavailable(path)) {
    reportUnavailable(path);
    return;
  }
  if (!isFolder(path)) return;
  // Compared before viewedFolder is reassigned, so the watcher at the end restarts only for a new
  // folder.
  const bool folderChanges = exhibit.viewedFolder != full;
  // True when the main exhibit is on show: the viewed folder is the root and no filter narrows it.
  const bool mainShown = exhibit.exhibitRoot == exhibit.viewedFolder.c_str() && !exhibit.filtered;

  if (viewExhibit) {
    vistelo::ExhibitView saved = vistelo::exhibitViewOf(settings);
    // A saved exhibit for this view wins. Otherwise the folder is built unless the main exhibit is
    // showing, in which case its view is saved so it can be restored later.
    if (exhibit.restoreExhibit(saved)) {
      vistelo::applyExhibitView(saved, settings);
    } else if (!mainShown) {
      folderScan.buildExhibit(full);
    } else {
      exhibit.saveExhibit(vistelo::exhibitViewOf(settings));
    }
    exhibit.viewedFolder.assign(full);
    if (appInfo.catalogWindow != nullptr) PostMessageW(appInfo.catalogWindow, WM_COMMAND, vistelo::kCmdRefresh, 0);
  } else {
    // The main exhibit's view is saved before the build replaces it. Opening the root while
    // something else is shown drops the saved entries and the filter, so the build becomes the
    // main exhibit again.
    if (mainShown) {
      exhibit.saveExhibit(vistelo::exhibitViewOf(settings));
    } else if (exhibit.exhibitRoot == full) {
      exhibit.savedEntries.clear();
      exhibit.filtered = false;
    }
    folderScan.buildExhibit(full);
  }
  showCurrent(true);
  if (settings.autorefresh && folderChanges) startWatcher();
}

bool Viewer::pickExhibitRoot(bool build) {
  // Every path returns true, including one during closing.
  if (closing()) return true;
  ShowCursor(TRUE);
  enterNestedLoop();
  std::wstring chosen = kFallbackRoot;
  pickFolderWithShell(mainWindow, vistelo::langTable().messageText(vistelo::kMsgSetExhibitRoot),
                      exhibit.exhibitRoot.c_str(), BIF_BROWSEFILEJUNCTIONS, chosen);
  leaveNestedLoop();

  // Without a build, the choice is stored even if it is still the fallback.
  if (!build) {
    exhibit.exhibitRoot.assign(chosen);
  } else if (!chosen.empty()) {
    // Shift appends the chosen folder's pictures and leaves the root as it is. Otherwise the
    // folder is built only if it fits the root's path.
    if (keyHeld(VK_SHIFT)) {
      folderScan.buildExhibit(chosen.c_str(), true);
    } else if (exhibit.exhibitRoot.assign(chosen)) {
      folderScan.buildExhibit(exhibit.exhibitRoot.c_str());
    }
  }
  ShowCursor(FALSE);
  return true;
}

void Viewer::viewLinkTarget() {
  if (!vistelo::isShortcutPath(exhibit.currentPath.c_str())) return;
  const std::wstring folder = vistelo::folderOf(shortcutTarget(exhibit.currentPath.c_str()));
  if (isUnavailable(folder)) {
    reportUnavailable(folder);
    return;
  }
  if (!isFolder(folder)) return;
  folderScan.buildExhibit(folder.c_str());
  showCurrent(true);
  if (settings.autorefresh) startWatcher();
}

void Viewer::dropFiles(HDROP drop) {
  // A drop that arrives during a scan is still freed with DragFinish, then ignored.
  if (exhibit.scanBusy) {
    DragFinish(drop);
    return;
  }
  suspendClock(false);
  SetForegroundWindow(mainWindow);
  // The items are read before DragFinish frees the drop handle.
  const std::vector<vistelo::DroppedItem> items = droppedItems(drop);
  DragFinish(drop);

  const vistelo::DropPlan plan = vistelo::planDrop(items, keyHeld(VK_SHIFT), folderScan.formatSwitches());
  if (!plan.currentPath.empty()) exhibit.currentPath.assign(plan.currentPath);
  // With one item, the plan's folder becomes the root only if its build succeeded. With several,
  // the plan's entries go in first and the build appends from their roots. With zero items, the
  // view is just shown again.
  if (items.size() == 1) {
    if (folderScan.buildExhibit(plan.buildFolder.c_str(), plan.append) && plan.buildFolderBecomesRoot)
      exhibit.exhibitRoot.assign(plan.buildFolder);
  } else if (items.size() > 1) {
    if (plan.clearFirst) exhibit.clear();
    for (const vistelo::ExhibitEntry& entry : plan.entries) exhibit.append(entry);
    folderScan.buildExhibit(exhibit.exhibitRoot.c_str(), true, &plan.roots);
    if (exhibit.empty() && plan.rebuildWhenEmpty) folderScan.buildExhibit(exhibit.exhibitRoot.c_str());
  }
  showCurrent(true);
  resumeClock();
  if (settings.autorefresh) startWatcher();
}

void Viewer::logUnloadable() {
  Win32FileStore store;
  // A true result from note posts WM_ERROR_LOG_FAILED, so the report is shown later from the
  // message loop and not inside the picture step that called this.
  if (errorLog.note(exhibit.currentPath.c_str(), store)) PostMessageW(mainWindow, WM_ERROR_LOG_FAILED, 0, 0);
}

void Viewer::reportErrorLogFailure() {
  // Nobody watches the wallpaper mode; its slideshow goes on.
  if (settings.layer == 2) return;
  // The slideshow's clock stops while the message box is open.
  suspendClock(true);
  showMessage((std::wstring(vistelo::langTable().messageText(vistelo::kMsgSaveFailed)) + L"\n\n" +
               errorLog.path().c_str()).c_str(),
              MB_ICONEXCLAMATION);
  resumeClock();
}
