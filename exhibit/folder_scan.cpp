// Building the exhibit from folders: starting a walk, taking its batches in, and the
// ways a build is asked for (folders, the picker, drops, a shortcut's target).
#include <windows.h>
#include <shlobj.h>

#include <memory>
#include <utility>

#include "app/app_info.h"
#include "app/command_ids.h"
#include "app/main_dialog.h"
#include "app/viewer.h"
#include "config/file_io_win.h"
#include "config/string_tables.h"
#include "config/text_file.h"
#include "exhibit/drop_plan.h"
#include "exhibit/dropped_paths.h"
#include "exhibit/entry_from_file.h"
#include "exhibit/exhibit_view.h"
#include "exhibit/list_changes.h"
#include "exhibit/shell_link.h"
#include "exhibit/shell_shortcuts.h"
#include "exhibit/sorting.h"
#include "resources/resource_ids.h"
#include "ui/folder_picker.h"
#include "window/window_frame.h"

namespace {

const wchar_t kFallbackRoot[] = L"C:\\users\\public\\pictures";

void reportUnavailable(const std::wstring& path) {
  const std::wstring text = path + L" " + vistelo::langTable().messageText(vistelo::kMsgIsUnavailable);
  showMessage(text.c_str(), MB_ICONEXCLAMATION);
}


// The target a shortcut records, read without repairing it; empty when unreadable.
std::wstring shortcutTarget(const std::wstring& path, WIN32_FIND_DATAW* data = nullptr) {
  ShellLink link;
  wchar_t target[MAX_PATH] = L"";
  if (FAILED(link.open()) || FAILED(link.resolve(path.c_str(), target, false))) return std::wstring();
  if (data != nullptr) *data = link.targetData;
  return target;
}

}  // namespace

vistelo::ShortcutResolver& Viewer::shortcuts() {
  static ShellShortcutResolver resolver;
  return resolver;
}

vistelo::FormatSwitches Viewer::formatSwitches() const {
  return {settings.bmp, settings.emf, settings.gif,    settings.ico,
          settings.jpg, settings.png, settings.tif,    settings.system,
          systemExtensions};
}

vistelo::ExhibitView Viewer::exhibitView() const { return vistelo::exhibitViewOf(settings); }

void Viewer::applyExhibitView(const vistelo::ExhibitView& restored) {
  settings.sort = restored.sort;
  settings.sortby = restored.sortby;
  settings.sortcase = restored.sortcase;
  settings.subfolders = restored.subfolders;
  settings.hidden = restored.hidden;
}

bool Viewer::buildExhibit(const wchar_t* root, bool append, const std::vector<std::wstring>* roots) {
  // Only the walk a refresh starts is one: a build that never starts leaves no refresh
  // behind for the next build to finish with an autofind.
  const bool refresh = autoRefresh.takeRefreshBuild();
  exhibit.autoUpdating = false;
  // The program is ending: no new walk, and no wait for one.
  if (closing()) return !exhibit.empty();
  exhibit.viewedFolder.assign(root);
  // A refresh of this folder that was waiting is done by this build.
  if (!append) autoRefresh.built(root);
  // One walk at a time: a running one is stopped, and its batches are stale from here.
  scanWorker.cancelAndJoin();
  scanBatches.clear();
  // What was prepared belongs to the old list; the picture on screen stays until the new
  // list has one to show.
  forgetPreparedPictures();
  ++scanGeneration;
  if (!append) exhibit.clear();

  srand(GetTickCount());
  vistelo::seedRandom(random, GetTickCount());

  ScanJob job;
  job.window = mainWindow;
  job.generation = scanGeneration;
  if (roots != nullptr) {
    job.roots = *roots;
  } else {
    job.roots.push_back(root);
  }
  job.rules.subfolders = settings.subfolders;
  job.rules.hidden = settings.hidden;
  job.rules.formats = formatSwitches();
  if (append) job.base = exhibit.entries;
  job.sort = settings.sort;
  job.sortby = settings.sortby;
  job.sortcase = settings.sortcase;
  scanOrder.sort = job.sort;
  scanOrder.sortby = job.sortby;
  scanOrder.sortcase = job.sortcase;

  walkChanges.clear();
  exhibit.scanBusy = true;
  exhibit.autoUpdating = refresh;
  firstResultPending = true;
  if (!scanWorker.start(std::move(job))) {
    exhibit.scanBusy = false;
    exhibit.autoUpdating = false;
    firstResultPending = false;
    return !exhibit.empty();
  }
  waitForFirstResult();
  return !exhibit.empty();
}

// Keeps the window alive (painting, other messages) until the first pictures are in,
// however long the walk takes to find any. Keys for the main window go through the
// accelerators as in the message loop; the commands they give are held until the wait
// is over, except Exit. Keys for the catalog are the catalog's, as in its own loop.
// A close request ends the wait at once and stops the walk.
void Viewer::waitForFirstResult() {
  HACCEL keys = LoadAcceleratorsW(appInfo.instance, MAKEINTRESOURCEW(IDR_ACCELERATORS));
  enterNestedLoop();
  waitingForFirstResult_ = true;
  bool quit = false;
  while (firstResultPending && !closing() && !quit && scanWorker.thread() != nullptr) {
    HANDLE thread = scanWorker.thread();
    const DWORD woke = MsgWaitForMultipleObjects(1, &thread, FALSE, INFINITE, QS_ALLINPUT);
    if (woke == WAIT_OBJECT_0) {
      // The walk has ended; its last batches are already queued.
      takeScanBatches();
      break;
    }
    MSG message;
    while (firstResultPending && !closing() && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) {
        // Every loop hands the quit message on to the one around it.
        PostQuitMessage(static_cast<int>(message.wParam));
        quit = true;
        break;
      }
      routeWaitMessage(message, keys);
    }
  }
  waitingForFirstResult_ = false;
  if (firstResultPending && (closing() || quit)) stopWalk();
  firstResultPending = false;
  askToRunHeldCommands();
  leaveNestedLoop();
}

// One message of the wait, handed on as the loop it interrupts would: the main
// window's keys through its accelerators and dialog handling; while the catalog is
// open (its modal loop is the one waiting), through the catalog's dialog handling
// only, so that no key typed in it ever becomes a command of the main window.
void Viewer::routeWaitMessage(MSG& message, HACCEL keys) {
  HWND catalog = appInfo.catalogWindow;
  if (catalog != nullptr) {
    if (!IsDialogMessageW(catalog, &message)) DispatchMessageW(&message);
    return;
  }
  if (keys != nullptr && TranslateAcceleratorW(mainWindow, keys, &message)) return;
  if (!IsDialogMessageW(mainWindow, &message)) DispatchMessageW(&message);
}

// The walk is given up: the program is ending.
void Viewer::stopWalk() {
  scanWorker.cancelAndJoin();
  scanBatches.clear();
  exhibit.scanBusy = false;
  firstResultPending = false;
  rebuildAfterScan = false;
}

void Viewer::takeScanBatches() {
  vistelo::ScanBatch batch;
  while (scanBatches.take(batch)) onScanBatch(std::move(batch));
}

void Viewer::onScanBatch(vistelo::ScanBatch&& batch) {
  if (batch.generation != scanGeneration || !exhibit.scanBusy) return;
  if (batch.final) {
    finishScan(std::move(batch.entries));
    return;
  }
  for (const vistelo::ExhibitEntry& entry : batch.entries) exhibit.append(entry);
  if (firstResultPending && !exhibit.empty()) {
    firstResultPending = false;
    const std::int32_t found = exhibit.currentPath.empty()
                                   ? vistelo::Exhibit::kNotFound
                                   : exhibit.indexOfPath(exhibit.currentPath.c_str(), shortcuts());
    exhibit.currentIndex = found == vistelo::Exhibit::kNotFound ? 0 : static_cast<std::uint32_t>(found);
  }
}

void Viewer::finishScan(std::vector<vistelo::ExhibitEntry>&& sorted) {
  scanWorker.cancelAndJoin();  // the thread has queued its last batch and is ending
  walkChanges.applyTo(sorted);
  walkChanges.clear();
  exhibit.entries.swap(sorted);
  exhibit.scanBusy = false;
  firstResultPending = false;
  // A sort chosen while the walk ran is applied now; a shuffle always happens here.
  const bool orderChanged = settings.sort != scanOrder.sort || settings.sortby != scanOrder.sortby ||
                            settings.sortcase != scanOrder.sortcase;
  if (settings.sort == 2 || orderChanged) {
    sortExhibit();
  } else {
    exhibit.locateCurrentPath(shortcuts());
  }
  if (exhibit.autoUpdating) {
    PostMessageW(mainWindow, WM_SCAN_FINISHED, 0, 0);
  } else if (appInfo.catalogWindow != nullptr) {
    PostMessageW(appInfo.catalogWindow, WM_COMMAND, vistelo::kCmdRefresh, 0);
  }
  if (IsWindowVisible(mainWindow) && status.shown() && !exhibit.empty())
    PostMessageW(mainWindow, WM_REFRESH_STATUS, 0, 0);
  if (rebuildAfterScan) {
    rebuildAfterScan = false;
    PostMessageW(mainWindow, WM_REBUILD_EXHIBIT, 0, 0);
  }
}

void Viewer::sortExhibit() {
  if (exhibit.sortBusy) return;
  exhibit.sortBusy = true;
  HCURSOR previous = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
  if (settings.sort == 2) {
    vistelo::shuffleEntries(exhibit.entries, random);
  } else {
    vistelo::sortEntries(exhibit.entries, settings.sortby, settings.sortcase, settings.sort == 1);
  }
  exhibit.locateCurrentPath(shortcuts());
  SetCursor(previous);
  exhibit.sortBusy = false;
}

// The walk's sorted list arrives later and must not bring the entry back.
void Viewer::removeCurrentEntry() { vistelo::removeCurrentNoted(exhibit, walkChanges); }

bool Viewer::removeEntry(const vistelo::EntryKey& entry) { return vistelo::removeEntryNoted(exhibit, walkChanges, entry); }

void Viewer::markCurrentShown() {
  if (exhibit.currentIndex >= exhibit.count()) return;
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  vistelo::ExhibitEntry& entry = exhibit.entries[exhibit.currentIndex];
  entry.accessed = {now.dwLowDateTime, now.dwHighDateTime};
  // Kept for the walk's list too, which replaces this one when the walk ends.
  if (exhibit.scanBusy) walkChanges.shown(entry.path, entry.accessed);
}

void Viewer::openFolder(const wchar_t* path, bool viewExhibit) {
  wchar_t full[MAX_PATH];
  const DWORD length = GetFullPathNameW(path, MAX_PATH, full, nullptr);
  if (length == 0 || length >= MAX_PATH) return;
  if (isUnavailable(path)) {
    reportUnavailable(path);
    return;
  }
  if (!isFolder(path)) return;
  const bool folderChanges = exhibit.viewedFolder != full;
  const bool mainShown = exhibit.exhibitRoot == exhibit.viewedFolder.c_str() && !exhibit.filtered;

  if (viewExhibit) {
    vistelo::ExhibitView saved = exhibitView();
    if (exhibit.restoreExhibit(saved)) {
      applyExhibitView(saved);
    } else if (!mainShown) {
      buildExhibit(full);
    } else {
      exhibit.saveExhibit(exhibitView());
    }
    exhibit.viewedFolder.assign(full);
    if (appInfo.catalogWindow != nullptr) PostMessageW(appInfo.catalogWindow, WM_COMMAND, vistelo::kCmdRefresh, 0);
  } else {
    if (mainShown) {
      exhibit.saveExhibit(exhibitView());
    } else if (exhibit.exhibitRoot == full) {
      exhibit.savedEntries.clear();
      exhibit.filtered = false;
    }
    buildExhibit(full);
  }
  showCurrent(true);
  if (settings.autorefresh && folderChanges) startWatcher();
}

bool Viewer::pickExhibitRoot(bool build) {
  if (closing()) return true;
  ShowCursor(TRUE);
  enterNestedLoop();
  std::wstring chosen = kFallbackRoot;
  pickFolderWithShell(mainWindow, vistelo::langTable().messageText(vistelo::kMsgSetExhibitRoot),
                      exhibit.exhibitRoot.c_str(), BIF_BROWSEFILEJUNCTIONS, chosen);
  leaveNestedLoop();

  if (!build) {
    exhibit.exhibitRoot.assign(chosen);
  } else if (!chosen.empty()) {
    if (keyHeld(VK_SHIFT)) {
      buildExhibit(chosen.c_str(), true);
    } else if (exhibit.exhibitRoot.assign(chosen)) {
      buildExhibit(exhibit.exhibitRoot.c_str());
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
  buildExhibit(folder.c_str());
  showCurrent(true);
  if (settings.autorefresh) startWatcher();
}

void Viewer::dropFiles(HDROP drop) {
  if (exhibit.scanBusy) {
    DragFinish(drop);
    return;
  }
  suspendClock(false);
  SetForegroundWindow(mainWindow);
  std::vector<vistelo::DroppedItem> items;
  for (std::wstring& path : droppedPaths(drop)) {
    vistelo::DroppedItem item;
    item.path = std::move(path);
    item.isFolder = isFolder(item.path);
    item.isShortcut = !item.isFolder && vistelo::isShortcutPath(item.path);
    if (item.isShortcut) {
      WIN32_FIND_DATAW data = {};
      item.target = shortcutTarget(item.path, &data);
      item.targetIsFolder = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 || isFolder(item.target);
      item.created = {data.ftCreationTime.dwLowDateTime, data.ftCreationTime.dwHighDateTime};
      item.modified = {data.ftLastWriteTime.dwLowDateTime, data.ftLastWriteTime.dwHighDateTime};
      item.accessed = {data.ftLastAccessTime.dwLowDateTime, data.ftLastAccessTime.dwHighDateTime};
    } else if (!item.isFolder) {
      vistelo::ExhibitEntry entry;
      entryFromFile(item.path, entry);
      item.created = entry.created;
      item.modified = entry.modified;
      item.accessed = entry.accessed;
    }
    items.push_back(std::move(item));
  }
  DragFinish(drop);

  const vistelo::DropPlan plan = vistelo::planDrop(items, keyHeld(VK_SHIFT), formatSwitches());
  if (!plan.currentPath.empty()) exhibit.currentPath.assign(plan.currentPath);
  if (items.size() == 1) {
    if (buildExhibit(plan.buildFolder.c_str(), plan.append) && plan.buildFolderBecomesRoot)
      exhibit.exhibitRoot.assign(plan.buildFolder);
  } else if (items.size() > 1) {
    if (plan.clearFirst) exhibit.clear();
    for (const vistelo::ExhibitEntry& entry : plan.entries) exhibit.append(entry);
    buildExhibit(exhibit.exhibitRoot.c_str(), true, &plan.roots);
    if (exhibit.empty() && plan.rebuildWhenEmpty) buildExhibit(exhibit.exhibitRoot.c_str());
  }
  showCurrent(true);
  resumeClock();
  if (settings.autorefresh) startWatcher();
}

void Viewer::logUnloadable() {
  const bool shortcut = vistelo::isShortcutPath(exhibit.currentPath.c_str());
  if (!((shortcut && settings.loglnkfail) || (!shortcut && settings.logerrors)) || paths.errorLogPath.empty()) return;
  // Each file once a run: a slideshow that keeps stepping over the same bad files
  // must not fill the disk.
  if (!loggedFailures.insert(exhibit.currentPath.c_str()).second) return;
  // A log that cannot be made (a read-only program folder) is left alone silently; a
  // record the disk would not take is said once, after the show has moved on.
  if (appendLogLine(paths.errorLogPath.c_str(), exhibit.currentPath.c_str()) == vistelo::AppendResult::kFailed &&
      !errorLogFailureSaid) {
    errorLogFailureSaid = true;
    PostMessageW(mainWindow, WM_ERROR_LOG_FAILED, 0, 0);
  }
}

void Viewer::reportErrorLogFailure() {
  // Nobody watches the wallpaper mode; its slideshow goes on.
  if (settings.layer == 2) return;
  suspendClock(true);
  showMessage((std::wstring(vistelo::langTable().messageText(vistelo::kMsgSaveFailed)) + L"\n\n" +
               paths.errorLogPath.c_str()).c_str(),
              MB_ICONEXCLAMATION);
  resumeClock();
}

void Viewer::stepPastUnloadable(bool forward) {
  if (exhibit.empty()) return;
  if (settings.removefail) {
    removeCurrentEntry();
  } else if (forward) {
    exhibit.currentIndex = (exhibit.currentIndex + 1) % exhibit.count();
  } else {
    exhibit.currentIndex = exhibit.currentIndex == 0 ? exhibit.count() - 1 : exhibit.currentIndex - 1;
  }
}
