// Building the exhibit from folders: starting a walk, waiting for its first pictures,
// taking its batches in, and sorting the list.
#include "exhibit/folder_scan.h"

#include <cstdlib>
#include <utility>

#include "app/app_info.h"
#include "exhibit/list_changes.h"
#include "exhibit/shell_shortcuts.h"
#include "exhibit/sorting.h"
#include "resources/resource_ids.h"

vistelo::FormatSwitches FolderScan::formatSwitches() const {
  const vistelo::Settings& settings = parts_.settings;
  return {settings.bmp, settings.emf, settings.gif,    settings.ico,
          settings.jpg, settings.png, settings.tif,    settings.system,
          parts_.systemExtensions};
}

bool FolderScan::buildExhibit(const wchar_t* root, bool append, const std::vector<std::wstring>* roots) {
  vistelo::Exhibit& exhibit = parts_.exhibit;
  const vistelo::Settings& settings = parts_.settings;
  // Only the walk a refresh starts is one: a build that never starts leaves no refresh
  // behind for the next build to finish with an autofind.
  const bool refresh = parts_.autoRefresh.takeRefreshBuild();
  exhibit.autoUpdating = false;
  // The program is ending: no new walk, and no wait for one.
  if (host_.closing()) return !exhibit.empty();
  exhibit.viewedFolder.assign(root);
  // A refresh of this folder that was waiting is done by this build.
  if (!append) parts_.autoRefresh.built(root);
  // One walk at a time: a running one is stopped, and its batches are stale from here.
  endWalk();
  host_.walkStarting();
  ++generation_;
  if (!append) exhibit.clear();

  srand(GetTickCount());
  vistelo::seedRandom(parts_.random, GetTickCount());

  ScanJob job;
  job.window = host_.hostWindow();
  job.generation = generation_;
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
  order_.sort = job.sort;
  order_.sortby = job.sortby;
  order_.sortcase = job.sortcase;

  walkChanges_.clear();
  exhibit.scanBusy = true;
  exhibit.autoUpdating = refresh;
  firstResultPending_ = true;
  if (!worker_.start(std::move(job))) {
    exhibit.scanBusy = false;
    exhibit.autoUpdating = false;
    firstResultPending_ = false;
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
void FolderScan::waitForFirstResult() {
  HACCEL keys = LoadAcceleratorsW(appInfo.instance, MAKEINTRESOURCEW(IDR_ACCELERATORS));
  host_.enterNestedLoop();
  waitingForFirstResult_ = true;
  bool quit = false;
  while (firstResultPending_ && !host_.closing() && !quit && worker_.thread() != nullptr) {
    HANDLE thread = worker_.thread();
    const DWORD woke = MsgWaitForMultipleObjects(1, &thread, FALSE, INFINITE, QS_ALLINPUT);
    if (woke == WAIT_OBJECT_0) {
      // The walk has ended; its last batches are already queued.
      takeBatches();
      break;
    }
    MSG message;
    while (firstResultPending_ && !host_.closing() && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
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
  if (firstResultPending_ && (host_.closing() || quit)) stopWalk();
  firstResultPending_ = false;
  host_.firstResultWaitEnded();
  host_.leaveNestedLoop();
}

// One message of the wait, handed on as the loop it interrupts would: the main
// window's keys through its accelerators and dialog handling; while the catalog is
// open (its modal loop is the one waiting), through the catalog's dialog handling
// only, so that no key typed in it ever becomes a command of the main window.
void FolderScan::routeWaitMessage(MSG& message, HACCEL keys) {
  HWND catalog = appInfo.catalogWindow;
  if (catalog != nullptr) {
    if (!IsDialogMessageW(catalog, &message)) DispatchMessageW(&message);
    return;
  }
  HWND window = host_.hostWindow();
  if (keys != nullptr && TranslateAcceleratorW(window, keys, &message)) return;
  if (!IsDialogMessageW(window, &message)) DispatchMessageW(&message);
}

void FolderScan::endWalk() {
  worker_.cancelAndJoin();
  batches_.clear();
}

// The walk is given up: the program is ending.
void FolderScan::stopWalk() {
  endWalk();
  parts_.exhibit.scanBusy = false;
  firstResultPending_ = false;
  rebuildAfterWalk_ = false;
}

void FolderScan::takeBatches() {
  vistelo::ScanBatch batch;
  while (batches_.take(batch)) onBatch(std::move(batch));
}

void FolderScan::onBatch(vistelo::ScanBatch&& batch) {
  vistelo::Exhibit& exhibit = parts_.exhibit;
  if (batch.generation != generation_ || !exhibit.scanBusy) return;
  if (batch.final) {
    finish(std::move(batch.entries));
    return;
  }
  for (const vistelo::ExhibitEntry& entry : batch.entries) exhibit.append(entry);
  if (firstResultPending_ && !exhibit.empty()) {
    firstResultPending_ = false;
    const std::int32_t found = exhibit.currentPath.empty()
                                   ? vistelo::Exhibit::kNotFound
                                   : exhibit.indexOfPath(exhibit.currentPath.c_str(), shellShortcuts());
    exhibit.currentIndex = found == vistelo::Exhibit::kNotFound ? 0 : static_cast<std::uint32_t>(found);
  }
}

void FolderScan::finish(std::vector<vistelo::ExhibitEntry>&& sorted) {
  vistelo::Exhibit& exhibit = parts_.exhibit;
  const vistelo::Settings& settings = parts_.settings;
  worker_.cancelAndJoin();  // the thread has queued its last batch and is ending
  walkChanges_.applyTo(sorted);
  walkChanges_.clear();
  exhibit.entries.swap(sorted);
  exhibit.scanBusy = false;
  firstResultPending_ = false;
  // A sort chosen while the walk ran is applied now; a shuffle always happens here.
  const bool orderChanged = settings.sort != order_.sort || settings.sortby != order_.sortby ||
                            settings.sortcase != order_.sortcase;
  if (settings.sort == 2 || orderChanged) {
    sortExhibit();
  } else {
    exhibit.locateCurrentPath(shellShortcuts());
  }
  const bool rebuild = rebuildAfterWalk_;
  rebuildAfterWalk_ = false;
  host_.walkEnded(exhibit.autoUpdating, rebuild);
}

void FolderScan::sortExhibit() {
  vistelo::Exhibit& exhibit = parts_.exhibit;
  const vistelo::Settings& settings = parts_.settings;
  if (exhibit.sortBusy) return;
  exhibit.sortBusy = true;
  HCURSOR previous = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
  if (settings.sort == 2) {
    vistelo::shuffleEntries(exhibit.entries, parts_.random);
  } else {
    vistelo::sortEntries(exhibit.entries, settings.sortby, settings.sortcase, settings.sort == 1);
  }
  exhibit.locateCurrentPath(shellShortcuts());
  SetCursor(previous);
  exhibit.sortBusy = false;
}

void FolderScan::markCurrentShown() {
  vistelo::Exhibit& exhibit = parts_.exhibit;
  if (exhibit.currentIndex >= exhibit.count()) return;
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  vistelo::ExhibitEntry& entry = exhibit.entries[exhibit.currentIndex];
  entry.accessed = {now.dwLowDateTime, now.dwHighDateTime};
  // Kept for the walk's list too, which replaces this one when the walk ends.
  if (exhibit.scanBusy) walkChanges_.shown(entry.path, entry.accessed);
}

void FolderScan::stepPastUnloadable(bool forward) {
  vistelo::Exhibit& exhibit = parts_.exhibit;
  if (exhibit.empty()) return;
  if (parts_.settings.removefail) {
    // The walk's sorted list arrives later and must not bring the entry back.
    vistelo::removeCurrentNoted(exhibit, walkChanges_);
  } else if (forward) {
    exhibit.currentIndex = (exhibit.currentIndex + 1) % exhibit.count();
  } else {
    exhibit.currentIndex = exhibit.currentIndex == 0 ? exhibit.count() - 1 : exhibit.currentIndex - 1;
  }
}
