// What the user can do in the catalog: its commands (many run the main window's command
// of the same number and bring the list back in line), its keys and mouse actions,
// type-ahead, and the shell's verbs on a selection of many pictures.
#include <windows.h>

#include "app/command_ids.h"
#include "catalog/catalog_window.h"
#include "catalog/thumbnail_list.h"
#include "config/string_tables.h"
#include "exhibit/folder_steps.h"
#include "ui/shell_menu.h"
#include "window/window_frame.h"

namespace {

// Ids are compared as two inclusive ranges, so this depends on the order of the command numbers:
// anything from kCmdViewExhibit to kCmdViewArchive, or from kCmdNewExhibit to kCmdSubfolders, is
// sent to rebuild.
bool isRebuild(int id) {
  return (id >= vistelo::kCmdViewExhibit && id <= vistelo::kCmdViewArchive) ||
         (id >= vistelo::kCmdNewExhibit && id <= vistelo::kCmdSubfolders);
}

}  // namespace

// While a command of the catalog runs a loop of its own (a dialog, the shell's progress,
// a drag), or an operation on the selection runs on its worker, the user's input to the
// catalog waits, and a close asked for meanwhile ends the catalog once it is over.
void CatalogWindow::holdBusy() {
  // A count, so holds can nest; each hold enters the host's nested loop once and each release
  // leaves it once.
  ++busy_;
  host_.enterNestedLoop();
}

void CatalogWindow::releaseBusy() {
  host_.leaveNestedLoop();
  // Only the last release can end the catalog, and only when a close was asked for meanwhile or
  // the host itself is closing; the nested loop is left first.
  if (--busy_ == 0 && (closeAfterCommand_ || host_.closing())) end(1);
}

void CatalogWindow::closeWhenIdle() {
  closeAfterCommand_ = true;
  // Cancelling the worker on the selection lets the busy time it holds end sooner, so the waiting
  // close comes sooner.
  if (selection_ != nullptr) selection_->cancel();
}

// Holds the catalog busy for the lifetime of one scope, so every return or early exit releases it;
// not copyable, so each hold is released exactly once.
class CatalogBusy {
 public:
  explicit CatalogBusy(CatalogWindow& catalog) : catalog_(catalog) { catalog_.holdBusy(); }
  ~CatalogBusy() { catalog_.releaseBusy(); }
  CatalogBusy(const CatalogBusy&) = delete;
  CatalogBusy& operator=(const CatalogBusy&) = delete;

 private:
  CatalogWindow& catalog_;
};

void CatalogWindow::routeCommand(int id) {
  switch (id) {
    case vistelo::kCmdCatalogView:
      // Opening the picture is dropped, not deferred, while the catalog is busy.
      if (busy_ == 0) runCatalogCommand(id);
      break;
    case vistelo::kCmdCatalogClose:
      // Esc while a command of the catalog still runs (a rebuild waiting for its first
      // pictures, an operation on the selection): the catalog closes once it is over.
      if (busy_ == 0) {
        runCatalogCommand(id);
      } else {
        closeWhenIdle();
      }
      break;
    case vistelo::kCmdCatalogFolderKey:
      // Shift turns the folder key into the jump to the previous folder.
      if (busy_ == 0) runCatalogCommand(keyHeld(VK_SHIFT) ? vistelo::kCmdPrevFolder : vistelo::kCmdNextFolder);
      break;
    case vistelo::kCmdCatalogShiftDown:
      // Remembers where a Shift selection starts, for pruneShiftRange when the range is finished.
      rangeAnchor_ = focusedItem();
      break;
    case vistelo::kCmdCatalogShiftRange:
      pruneShiftRange();
      break;
    case vistelo::kCmdRefresh:
      // A scan has ended, or the exhibit was switched: the list only follows.
      repopulate(true);
      break;
    default:
      break;
  }
}

// The busy hold ends at the closing brace, before ending() is checked, so a close asked for during
// the command has already run; false tells callers not to touch the list.
bool CatalogWindow::runMainCommand(int id) {
  {
    CatalogBusy busy(*this);
    host_.runHostCommand(id);
  }
  // A dialog the command showed may have given the main window back its input.
  if (!ending() && IsWindowEnabled(host_.hostWindow())) EnableWindow(host_.hostWindow(), FALSE);
  return !ending();
}

void CatalogWindow::autoRefreshOn() {
  // Only ever turns auto-refresh on: the main window's toggle runs only while the setting is off.
  if (!parts_.settings.autorefresh) runMainCommand(vistelo::kCmdAutoRefresh);
}

void CatalogWindow::rememberReturnPath() {
  // The return path is kept only while the viewed folder is the exhibit's root.
  if (parts_.exhibit.viewedFolder == parts_.exhibit.exhibitRoot.c_str()) returnPath_ = focusPath_;
}

void CatalogWindow::runCatalogCommand(int id) {
  if (ending()) return;
  const std::uint32_t count = entryCount();
  // Sorting is done by the main window; the list is filled again in the new order unless the
  // catalog is ending.
  if (id >= vistelo::kCmdSortForward && id <= vistelo::kCmdSortCase) {
    if (runMainCommand(id)) repopulate(true);
    return;
  }
  if (isRebuild(id)) {
    rebuild(id);
    return;
  }
  switch (id) {
    case vistelo::kCmdCatalogView:
      // With no entries the current index stays as it was; either way the catalog ends with 1, as
      // for close, while exit ends with 0.
      if (count > 0) parts_.exhibit.currentIndex = vistelo::viewItem(firstSelected(), focusedItem(), count);
      end(1);
      break;
    case vistelo::kCmdCatalogClose:
      parts_.exhibit.currentIndex = vistelo::closeItem(static_cast<std::int32_t>(parts_.exhibit.currentIndex), count);
      end(1);
      break;
    case vistelo::kCmdExit:
      end(0);
      break;
    case vistelo::kCmdToViewer: {
      const std::int32_t focused = focusedItem();
      // Without a focused item nothing is shown.
      if (focused < 0) break;
      parts_.exhibit.currentIndex = static_cast<std::uint32_t>(focused);
      CatalogBusy busy(*this);
      host_.showCurrent(true);
      break;
    }
    case vistelo::kCmdNextFolder:
    case vistelo::kCmdPrevFolder:
      folderJump(id);
      break;
    case vistelo::kCmdViewImageFolder:
    case vistelo::kCmdViewLinkTarget:
      imageOrLinkFolder(id);
      break;
    case vistelo::kCmdFind:
    case vistelo::kCmdFindNext:
      findCommand(id);
      break;
    case vistelo::kCmdAutoRefresh:
      runMainCommand(id);
      break;
    case vistelo::kCmdCut:
      // Cut, copy, paste, recycle and archive do nothing while a scan runs; favorite runs anyway.
      if (scanBusy()) break;
      autoRefreshOn();
      shellVerb("cut");
      break;
    case vistelo::kCmdCopy:
      if (!scanBusy()) shellVerb("copy");
      break;
    case vistelo::kCmdPaste:
      if (!scanBusy()) paste();
      break;
    case vistelo::kCmdRecycle:
      if (!scanBusy() && count > 0) runOnSelection(vistelo::SelectionTask::kRecycle);
      break;
    case vistelo::kCmdArchive:
      if (!scanBusy()) runOnSelection(vistelo::SelectionTask::kArchive);
      break;
    case vistelo::kCmdFavorite:
      runOnSelection(vistelo::SelectionTask::kFavorite);
      break;
    default:
      // Any other id is pinned only when it is a pin command of the catalog's menu.
      if (vistelo::MenuPins::isPinCommand(id, vistelo::MenuKind::kCatalog)) menuPins_.pin(id, vistelo::MenuKind::kCatalog);
      break;
  }
}

void CatalogWindow::rebuild(int id) {
  // The list is emptied and marked stale before the main command, so the old entries are not shown
  // while it rebuilds; if the catalog ends meanwhile, the wait cursor is not restored.
  if (scanBusy()) return;
  HCURSOR previous = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
  listStale_ = true;
  setThumbnailCount(listView_, 0, laidOut_);
  rememberReturnPath();
  if (!runMainCommand(id)) return;
  SetCursor(previous);
  // The catalog is made active again after the main command, then filled.
  SetActiveWindow(dialog_);
  repopulate(true);
}

// Jumps from the first selected item; an index past the entries means no folder in that direction,
// and nothing changes.
void CatalogWindow::folderJump(int id) {
  const std::int32_t selected = firstSelected();
  if (selected < 0) return;
  const std::vector<vistelo::ExhibitEntry>& entries = parts_.exhibit.entries;
  const std::uint32_t to = id == vistelo::kCmdNextFolder ? vistelo::nextFolderIndex(entries, static_cast<std::uint32_t>(selected))
                                                : vistelo::prevFolderIndex(entries, static_cast<std::uint32_t>(selected));
  if (to >= entries.size()) return;
  parts_.exhibit.currentIndex = to;
  // A path the focus path cannot take leaves it cleared rather than stale.
  if (!focusPath_.assign(entries[to].path)) focusPath_.clear();
  rememberReturnPath();
  repopulate(true);
}

void CatalogWindow::imageOrLinkFolder(int id) {
  const std::int32_t selected = firstSelected();
  if (selected < 0) return;
  const std::wstring path = parts_.exhibit.entries[static_cast<std::size_t>(selected)].path;
  // Both the focus path and the current path must take the entry's path, or the command is not
  // run.
  if (!focusPath_.assign(path) || !parts_.exhibit.currentPath.assign(path)) return;
  if (runMainCommand(id)) repopulate(true);
}

void CatalogWindow::findCommand(int id) {
  const std::int32_t focused = focusedItem();
  // The search starts from the focused item; the list is emptied while it runs and filled again
  // with repopulate(false).
  if (focused >= 0) parts_.exhibit.currentIndex = static_cast<std::uint32_t>(focused);
  setThumbnailCount(listView_, 0, laidOut_);
  if (!runMainCommand(id)) return;
  repopulate(false);
  SetActiveWindow(dialog_);
}

std::vector<std::int32_t> CatalogWindow::selectedItems() const {
  std::vector<std::int32_t> items;
  const std::uint32_t count = entryCount();
  // Starting from -1, each LVM_GETNEXTITEM returns the next selected item after the one given; the
  // walk stops at -1 or at an item beyond the entries.
  for (auto item = static_cast<std::int32_t>(SendMessageW(listView_, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
       item >= 0 && static_cast<std::uint32_t>(item) < count;
       item = static_cast<std::int32_t>(SendMessageW(listView_, LVM_GETNEXTITEM, static_cast<WPARAM>(item), LVNI_SELECTED)))
    items.push_back(item);
  return items;
}

void CatalogWindow::collectSelection(std::vector<std::wstring>& paths) {
  paths.clear();
  bool shownAmongThem = false;
  for (std::int32_t item : selectedItems()) {
    // Notes whether the picture the viewer shows is among the selection, by its index.
    if (static_cast<std::uint32_t>(item) == parts_.exhibit.currentIndex) shownAmongThem = true;
    paths.push_back(parts_.exhibit.entries[static_cast<std::size_t>(item)].path);
  }
  // The viewer lets go of the picture it shows before anything is done to its file.
  if (shownAmongThem) host_.letGoOfCurrentFile();
}

void CatalogWindow::shellVerb(const char* verb) {
  std::vector<std::wstring> paths;
  collectSelection(paths);
  if (paths.empty()) return;
  CatalogBusy busy(*this);
  invokeShellVerb(paths, verb);
}

void CatalogWindow::paste() {
  autoRefreshOn();
  if (ending()) return;
  const std::int32_t selected = firstSelected();
  const std::wstring* path = selected >= 0 ? &parts_.exhibit.entries[static_cast<std::size_t>(selected)].path : nullptr;
  // The target is taken from the first selected entry, or from the viewed folder when nothing is
  // selected; an empty result means nothing to paste into.
  const std::wstring folder = vistelo::targetFolder(path, parts_.exhibit.viewedFolder.c_str());
  if (folder.empty()) return;
  CatalogBusy busy(*this);
  invokeShellVerb({folder}, "paste");
}

int CatalogWindow::ask(const wchar_t* text, UINT flags) {
  CatalogBusy busy(*this);
  // The message box runs its own loop, so it is counted as busy like any command.
  return MessageBoxW(dialog_, text, catalogCaption_, flags);
}

void CatalogWindow::shellMenuForSelection() {
  autoRefreshOn();
  if (ending()) return;
  std::vector<std::wstring> paths;
  collectSelection(paths);
  if (paths.empty()) return;
  POINT cursor = {};
  GetCursorPos(&cursor);
  CatalogBusy busy(*this);
  ShellContextMenu record;
  showShellMenu(record, paths, cursor.x, cursor.y, dialog_);
}

void CatalogWindow::dragOut() {
  // No drag starts while a scan runs or another loop holds the catalog.
  if (scanBusy() || busy_ > 0) return;
  std::vector<std::wstring> paths;
  collectSelection(paths);
  if (paths.empty()) return;
  CatalogBusy busy(*this);
  dragFilesOut(paths);
}

void CatalogWindow::pruneShiftRange() {
  // rangeToKeep decides from the anchor, the focused item and the counts whether to prune and
  // which inclusive range stays selected.
  const vistelo::KeepRange keep = vistelo::rangeToKeep(rangeAnchor_, focusedItem(), selectedCount(), entryCount());
  if (!keep.prune) return;
  LVITEMW state = {};
  state.stateMask = LVIS_SELECTED;
  state.state = 0;
  for (std::int32_t item : selectedItems()) {
    // A state of 0 under the selected mask deselects each item outside the kept range.
    if (static_cast<std::uint32_t>(item) < keep.first || static_cast<std::uint32_t>(item) > keep.last)
      SendMessageW(listView_, LVM_SETITEMSTATE, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&state));
  }
}

void CatalogWindow::keyDown(WORD key) {
  // Keys are dropped, not deferred, while busy or ending.
  if (busy_ > 0 || ending()) return;
  vistelo::KeyModifiers modifiers;
  modifiers.shift = keyHeld(VK_SHIFT);
  modifiers.control = keyHeld(VK_CONTROL);
  modifiers.alt = keyHeld(VK_MENU);
  const vistelo::CatalogKey action = vistelo::catalogKey(key, modifiers);
  switch (action.action) {
    case vistelo::CatalogKeyAction::kCommand:
      runCatalogCommand(action.command);
      break;
    case vistelo::CatalogKeyAction::kSelectAll: {
      LVITEMW state = {};
      state.stateMask = LVIS_SELECTED;
      state.state = LVIS_SELECTED;
      // Item -1 applies the state to every item in the list.
      SendMessageW(listView_, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&state));
      break;
    }
    case vistelo::CatalogKeyAction::kShellMenu:
      shellMenuForSelection();
      break;
    case vistelo::CatalogKeyAction::kCatalogMenu: {
      POINT origin = {0, 0};
      // The catalog menu opens at the top-left corner of the dialog's client area, in screen
      // coordinates.
      ClientToScreen(dialog_, &origin);
      showCatalogMenu(origin.x, origin.y, 0);
      break;
    }
    case vistelo::CatalogKeyAction::kToggleMaximize:
      ShowWindow(dialog_, IsZoomed(dialog_) ? SW_RESTORE : SW_MAXIMIZE);
      break;
    case vistelo::CatalogKeyAction::kNone:
      break;
  }
  // The action may have ended the catalog; nothing more is done then.
  if (ending()) return;
  // A key is how the user asks to see the list a scan has found so far.
  if (scanBusy()) {
    // Clearing the stale mark also lets clicks through again, which click refuses while a scan
    // runs on a stale list.
    listStale_ = false;
    setThumbnailCount(listView_, entryCount(), laidOut_);
    InvalidateRect(dialog_, nullptr, TRUE);
    SetCursor(LoadCursorW(nullptr, IDC_ARROW));
  }
  // Posted, so the status is brought up to date after the key's action has finished.
  PostMessageW(dialog_, WM_CATALOG_STATUS, 0, 0);
}

void CatalogWindow::click(UINT code) {
  if ((scanBusy() && listStale_) || busy_ > 0 || ending()) return;
  // A single click only refreshes the status; a right click refreshes it and goes on to the shell
  // menu, a double click opens the item hit.
  if (code == NM_CLICK) {
    refreshStatus();
    return;
  }
  if (code == NM_RCLICK) refreshStatus();
  POINT cursor = {};
  GetCursorPos(&cursor);
  ScreenToClient(listView_, &cursor);
  LVHITTESTINFO hit = {};
  hit.pt = cursor;
  const auto item = static_cast<std::int32_t>(SendMessageW(listView_, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
  // A click outside every entry does nothing.
  if (item < 0 || static_cast<std::uint32_t>(item) >= entryCount()) return;
  if (code == NM_DBLCLK) {
    parts_.exhibit.currentIndex = static_cast<std::uint32_t>(item);
    end(1);
  } else {
    shellMenuForSelection();
  }
}

std::int32_t CatalogWindow::typeAhead(const NMLVFINDITEMW& find) {
  // A typed letter is a text search; some list views mark it as a partial one only.
  if ((find.lvfi.flags & (LVFI_STRING | LVFI_PARTIAL)) == 0 || find.lvfi.psz == nullptr || find.lvfi.psz[0] == 0)
    return -1;
  // Only the first typed character is searched for, starting from the first selected item; Shift
  // is passed along with it.
  return vistelo::typeAheadItem(parts_.exhibit.entries, firstSelected(), find.lvfi.psz[0], keyHeld(VK_SHIFT));
}
