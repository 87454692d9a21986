// Archive, Recycle and Favorite of the catalog's selection: asked once, then run on a
// worker, one file after the other, with the progress in the status bar; the entries of
// the files moved or recycled leave the list as their outcomes come in, and what failed
// is told at the end in one message.
//
// While it runs the catalog is busy: its commands wait (the list can still be looked
// through); the watcher stops for Archive and Recycle, and a refresh comes once it is
// over. A close
// (Esc, the close box, the end of the program) stops it after the file in hand and
// closes the catalog once it has stopped. Nothing done is undone and nothing is lost:
// each file moved has its line in the archive log, and the rest stay where they were.
#include "catalog/catalog_window.h"
#include "catalog/thumbnail_list.h"
#include "config/string_tables.h"

namespace {

constexpr UINT kSelectionTickMilliseconds = 100;
// At most this many outcomes are taken in at a time, so the window answers between.
constexpr std::size_t kOutcomesAtOnce = 2000;
// How often the list is repainted while entries leave it.
constexpr DWORD kRepaintMilliseconds = 1000;

const wchar_t* questionFor(vistelo::SelectionTask task) {
  return vistelo::langTable().messageText(task == vistelo::SelectionTask::kArchive ? vistelo::kMsgArchiveSelected
                                                                                  : vistelo::kMsgRecycleSelected);
}

}  // namespace

void CatalogWindow::runOnSelection(vistelo::SelectionTask task) {
  if (selection_ != nullptr || ending()) return;
  SelectionJob job;
  job.task = task;
  const bool archive = task == vistelo::SelectionTask::kArchive;
  if (archive) job.folder = parts_.settings.archive.c_str();
  if (task == vistelo::SelectionTask::kFavorite) job.folder = parts_.settings.favorites.c_str();
  if (task != vistelo::SelectionTask::kRecycle && job.folder.empty()) return;
  // The files asked about are the files acted on, whatever happens to the list meanwhile.
  bool shownAmongThem = false;
  for (std::int32_t item : selectedItems()) {
    const vistelo::ExhibitEntry& entry = parts_.exhibit.entries[static_cast<std::size_t>(item)];
    job.items.push_back({entry.path, entry.created, entry.modified});
    if (static_cast<std::uint32_t>(item) == parts_.exhibit.currentIndex) shownAmongThem = true;
  }
  if (job.items.empty()) return;
  const bool confirm = archive                                     ? parts_.settings.confirmarchive
                       : task == vistelo::SelectionTask::kRecycle ? parts_.settings.confirmdelete
                                                                   : false;
  if (confirm && (ask(questionFor(task), MB_OKCANCEL | MB_ICONQUESTION) != IDOK || ending())) return;
  if (task != vistelo::SelectionTask::kFavorite) {
    autoRefreshOn();
    if (ending()) return;
    // The viewer lets go of the picture it shows before its file is moved.
    if (shownAmongThem) host_.letGoOfCurrentFile();
  }
  if (archive && parts_.settings.archivelog) job.logPath = parts_.archiveLogPath.c_str();

  run_ = SelectionRun();
  run_.task = task;
  run_.name = vistelo::selectionTaskName(vistelo::langTable(), task);
  run_.total = static_cast<std::uint32_t>(job.items.size());
  run_.logPath = job.logPath;
  run_.focused = focusedItem();
  selection_ = std::make_unique<SelectionWorker>();
  if (!selection_->start(dialog_, std::move(job))) {
    selection_.reset();
    return;
  }
  holdBusy();
  // The operation's own changes to the folder are no news: the watcher stops meanwhile
  // (it would take about as long as the operation itself to follow thousands of them),
  // and a refresh after it brings in whatever else changed meanwhile.
  watcherPaused_ = task != vistelo::SelectionTask::kFavorite && parts_.settings.autorefresh;
  if (watcherPaused_) host_.stopWatcher();
  // The selection is the operation's now: what stays selected meanwhile is the focus,
  // which follows its item as the others leave.
  if (task != vistelo::SelectionTask::kFavorite) selectOnly(run_.focused);
  SetTimer(dialog_, kSelectionTimer, kSelectionTickMilliseconds, nullptr);
  showSelectionProgress();
}

void CatalogWindow::takeSelectionOutcomes() {
  if (selection_ == nullptr) return;
  std::vector<vistelo::SelectionOutcome> outcomes;
  bool ended = false;
  const bool more = selection_->take(outcomes, kOutcomesAtOnce, ended);
  std::vector<vistelo::SelectionItem> gone;
  for (vistelo::SelectionOutcome& outcome : outcomes) {
    ++run_.done;
    if (outcome.logFailed) run_.logFailed = true;
    if (!outcome.done) {
      run_.failed.push_back(outcome.item.path);
    } else if (run_.task != vistelo::SelectionTask::kFavorite) {
      gone.push_back(std::move(outcome.item));
    }
  }
  removeEntriesGone(gone);
  showSelectionProgress();
  if (more) {
    PostMessageW(dialog_, WM_SELECTION_OUTCOMES, 0, 0);
  } else if (ended) {
    endSelectionRun();
  }
}

void CatalogWindow::removeEntriesGone(const std::vector<vistelo::SelectionItem>& gone) {
  if (gone.empty()) return;
  vistelo::Exhibit& exhibit = parts_.exhibit;
  // The focus as the list has it (the user may move it meanwhile), item for entry.
  const auto listFocus = static_cast<std::int32_t>(
      SendMessageW(listView_, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
  const std::vector<std::uint32_t> removed = vistelo::removeEntriesNamed(exhibit.entries, exhibit.currentIndex, gone);
  if (removed.empty()) return;
  // A walk's sorted list, should one be coming, must not bring them back.
  if (exhibit.scanBusy)
    for (const vistelo::SelectionItem& item : gone) parts_.walkChanges.removed(item.path);
  const std::int32_t focused = vistelo::focusAfterRemoval(listFocus, removed, entryCount());
  // The list keeps its count until the end (a list view may take long to change it,
  // some as long per item as laying them out): the cells past the entries left are
  // empty meanwhile. The selected focus follows its item.
  if (focused != listFocus) {
    LVITEMW state = {};
    state.stateMask = LVIS_SELECTED;
    if (listFocus >= 0)
      SendMessageW(listView_, LVM_SETITEMSTATE, static_cast<WPARAM>(listFocus), reinterpret_cast<LPARAM>(&state));
    state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    state.state = LVIS_SELECTED | LVIS_FOCUSED;
    if (focused >= 0)
      SendMessageW(listView_, LVM_SETITEMSTATE, static_cast<WPARAM>(focused), reinterpret_cast<LPARAM>(&state));
  }
  run_.focused = focused;
  // Repainted now and then only: painting the cells as often as outcomes come would
  // take much of the time the operation has.
  const DWORD now = GetTickCount();
  if (now - run_.repainted >= kRepaintMilliseconds) {
    run_.repainted = now;
    InvalidateRect(listView_, nullptr, TRUE);
  }
}

void CatalogWindow::showSelectionProgress() {
  setStatusPart(2, vistelo::selectionProgress(run_.name, run_.done, run_.total));
  PostMessageW(dialog_, WM_CATALOG_STATUS, 0, 0);
}

void CatalogWindow::endSelectionRun() {
  KillTimer(dialog_, kSelectionTimer);
  selection_.reset();
  setThumbnailCount(listView_, entryCount(), laidOut_);
  InvalidateRect(listView_, nullptr, TRUE);
  selectOnly(run_.focused);
  if (run_.focused >= 0) SendMessageW(listView_, LVM_ENSUREVISIBLE, static_cast<WPARAM>(run_.focused), FALSE);
  const vistelo::LangTable& texts = vistelo::langTable();
  const std::wstring report =
      vistelo::selectionReport(vistelo::selectionFailureMessage(texts, run_.task), run_.failed, run_.total,
                               run_.logFailed ? run_.logPath : std::wstring(), texts.messageText(vistelo::kMsgSaveFailed));
  refreshStatus();
  resumeWatcher();
  // Told while the catalog is still busy, so that a close waits for the message too.
  if (!report.empty() && !host_.closing()) ask(report.c_str(), MB_ICONEXCLAMATION);
  releaseBusy();
}

void CatalogWindow::resumeWatcher() {
  if (!watcherPaused_) return;
  watcherPaused_ = false;
  if (host_.closing() || !parts_.settings.autorefresh) return;
  host_.startWatcher();
  // The refresh waits until the catalog is no longer busy.
  host_.refreshViewedFolder();
}
