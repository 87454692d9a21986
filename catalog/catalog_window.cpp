// The catalog window: its creation and end, the list view and status bar, the title,
// the position kept in the settings, the two input hooks, and the list brought in line
// with the exhibit whenever that changes.
#include "catalog/catalog_window.h"

#include <windowsx.h>

#include <algorithm>

#include "app/app_info.h"
#include "app/command_ids.h"
#include "catalog/catalog_texts.h"
#include "catalog/thumbnail_list.h"
#include "config/string_tables.h"
#include "window/dpi_awareness.h"
#include "window/dpi_scale.h"
#include "window/status_bar.h"
#include "window/window_frame.h"
#include "window/window_placement.h"

namespace {

constexpr int kStatusBarId = 500;
// Up to this many selected items are unselected one by one.
constexpr std::uint32_t kUnselectOneByOne = 64;

// The one catalog while it is open; the hooks find it here.
CatalogWindow* theCatalog = nullptr;


}  // namespace

// Tab, Shift, and Shift with the keys and clicks that extend a selection, seen before
// the list view handles them. The command is posted, so it runs once the list view has
// done its part.
LRESULT CALLBACK catalogKeyboardHook(int code, WPARAM wParam, LPARAM lParam) {
  CatalogWindow* catalog = theCatalog;
  const HHOOK hook = catalog != nullptr ? catalog->keyboardHook_ : nullptr;
  const bool pressed = (static_cast<DWORD>(lParam) & 0x80000000u) == 0;
  if (code == HC_ACTION && catalog != nullptr && pressed && GetFocus() == catalog->listView_) {
    int command = 0;
    switch (wParam) {
      case VK_TAB:
        command = vistelo::kCmdCatalogFolderKey;
        break;
      case VK_SHIFT:
        // Auto-repeat of a held Shift keeps the anchor where Shift went down.
        if ((static_cast<DWORD>(lParam) & 0x40000000u) == 0) command = vistelo::kCmdCatalogShiftDown;
        break;
      case VK_END:
      case VK_HOME:
      case VK_LEFT:
      case VK_UP:
      case VK_RIGHT:
      case VK_DOWN:
        if (keyHeld(VK_SHIFT)) command = vistelo::kCmdCatalogShiftRange;
        break;
      default:
        break;
    }
    if (command != 0) PostMessageW(catalog->dialog_, WM_COMMAND, static_cast<WPARAM>(command), 0);
  }
  return CallNextHookEx(hook, code, wParam, lParam);
}

LRESULT CALLBACK catalogMouseHook(int code, WPARAM wParam, LPARAM lParam) {
  CatalogWindow* catalog = theCatalog;
  const HHOOK hook = catalog != nullptr ? catalog->mouseHook_ : nullptr;
  if (code == HC_ACTION && catalog != nullptr && wParam == WM_LBUTTONDOWN && keyHeld(VK_SHIFT)) {
    const auto* mouse = reinterpret_cast<const MOUSEHOOKSTRUCT*>(lParam);
    if (mouse != nullptr && mouse->hwnd == catalog->listView_)
      PostMessageW(catalog->dialog_, WM_COMMAND, vistelo::kCmdCatalogShiftRange, 0);
  }
  return CallNextHookEx(hook, code, wParam, lParam);
}

CatalogWindow::CatalogWindow(HWND dialog, CatalogHost& host)
    : dialog_(dialog), host_(host), parts_(host.catalogParts()) {
  ShowCursor(TRUE);
  oleInitialised_ = SUCCEEDED(OleInitialize(nullptr));
  if (oleInitialised_) dropRegistered_ = SUCCEEDED(RegisterDragDrop(dialog_, this));
  appInfo.catalogWindow = dialog_;
  theCatalog = this;
  const DWORD thread = GetCurrentThreadId();
  keyboardHook_ = SetWindowsHookExW(WH_KEYBOARD, catalogKeyboardHook, nullptr, thread);
  mouseHook_ = SetWindowsHookExW(WH_MOUSE, catalogMouseHook, nullptr, thread);
  cell_ = static_cast<std::uint32_t>(parts_.settings.thumbsize > 0 ? parts_.settings.thumbsize : 0);
  const COLORREF window = GetSysColor(COLOR_WINDOW);
  background_ = (static_cast<std::uint32_t>(GetRValue(window)) << 16) |
                (static_cast<std::uint32_t>(GetGValue(window)) << 8) | GetBValue(window);
  if (parts_.thumbnailWorker == nullptr) parts_.thumbnailWorker = std::make_unique<ThumbnailWorker>();
  parts_.thumbnailWorker->tell(dialog_);
}

CatalogWindow::~CatalogWindow() {
  // Gone while an operation on the selection runs (the program ends): it stops after
  // the file in hand, which it finishes on its own if that takes long.
  if (selection_ != nullptr) {
    KillTimer(dialog_, kSelectionTimer);
    selection_.reset();
    ended_ = true;
    releaseBusy();
  }
  stopThumbnails();
  if (dropRegistered_) RevokeDragDrop(dialog_);
  if (oleInitialised_) OleUninitialize();
  appInfo.catalogWindow = nullptr;
  if (keyboardHook_ != nullptr) UnhookWindowsHookEx(keyboardHook_);
  if (mouseHook_ != nullptr) UnhookWindowsHookEx(mouseHook_);
  theCatalog = nullptr;
  // The restored size is kept, not a maximized or minimized one.
  WINDOWPLACEMENT placement = {};
  placement.length = sizeof placement;
  if (GetWindowPlacement(dialog_, &placement)) {
    RECT rect = {};
    GetWindowRect(dialog_, &rect);
    if (placement.showCmd != SW_SHOWNORMAL) {
      // The normal position is in workspace coordinates; on the primary monitor with the
      // taskbar at the bottom they are the screen's.
      rect = placement.rcNormalPosition;
    }
    parts_.settings.catalogRect = {rect.left, rect.top, rect.right, rect.bottom};
  }
  // The list view does not own the image list: it goes first, then the list, once.
  if (listView_ != nullptr) DestroyWindow(listView_);
  listView_ = nullptr;
  if (imageList_ != nullptr) ImageList_Destroy(imageList_);
  imageList_ = nullptr;
  if (listFont_ != nullptr) DeleteObject(listFont_);
  if (statusFont_ != nullptr) DeleteObject(statusFont_);
  ShowCursor(FALSE);
}

void CatalogWindow::layout() {
  const vistelo::Rect32& saved = parts_.settings.catalogRect;
  if (vistelo::usableCatalogRect(saved, parts_.settings.thumbsize)) {
    const vistelo::Rect32 rect = host_.usableWindowRect(saved);
    MoveWindow(dialog_, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, FALSE);
  }
  // At a high DPI the template's size may be more than the screen has.
  RECT window = {};
  MONITORINFO monitor = {};
  monitor.cbSize = sizeof monitor;
  if (GetWindowRect(dialog_, &window) &&
      GetMonitorInfoW(MonitorFromWindow(dialog_, MONITOR_DEFAULTTONEAREST), &monitor)) {
    const vistelo::Rect32 inside = vistelo::keptWithin({window.left, window.top, window.right, window.bottom},
                                                       {monitor.rcWork.left, monitor.rcWork.top,
                                                        monitor.rcWork.right, monitor.rcWork.bottom});
    if (inside.left != window.left || inside.top != window.top || inside.right != window.right ||
        inside.bottom != window.bottom)
      MoveWindow(dialog_, inside.left, inside.top, inside.right - inside.left, inside.bottom - inside.top, FALSE);
  }
  dpi_ = windowDpi(dialog_);
  statusBar_ = CreateWindowExW(0, STATUSCLASSNAMEW, L"\tF1", WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP, 0, 0, 0, 0,
                               dialog_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kStatusBarId)),
                               appInfo.instance, nullptr);
  SendMessageW(statusBar_, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(L"\tF1"));
  fitStatusBarToDpi();
  RECT client = {};
  GetClientRect(dialog_, &client);
  // The list is made at its final size, then given its items: laid out once.
  const RECT place = {0, 0, client.right, std::max<LONG>(0, client.bottom - statusBarHeight_)};
  listView_ = createThumbnailList(dialog_, place, static_cast<int>(cell_), imageList_);
  fitListToDpi();  // before the items come: the spacing is part of the one layout
  setThumbnailCount(listView_, entryCount(), laidOut_);
  if (entryCount() > 0) {
    const std::int32_t current = static_cast<std::int32_t>(vistelo::closeItem(
        static_cast<std::int32_t>(parts_.exhibit.currentIndex), entryCount()));
    selectOnly(current);
    PostMessageW(listView_, LVM_ENSUREVISIBLE, static_cast<WPARAM>(current), FALSE);
  }
  setTitle();
  resize(client.right, client.bottom);
  SetFocus(listView_);
}

void CatalogWindow::resize(int width, int height) {
  if (listView_ == nullptr) return;
  const int listHeight = height - statusBarHeight_ > 0 ? height - statusBarHeight_ : 0;
  placeThumbnailList(listView_, width, listHeight, laidOut_);
  InvalidateRect(dialog_, nullptr, TRUE);
  const std::int32_t focused = focusedItem();
  if (focused >= 0) SendMessageW(listView_, LVM_ENSUREVISIBLE, static_cast<WPARAM>(focused), FALSE);
  SendMessageW(statusBar_, WM_SIZE, 0, 0);
  refreshStatus();
  trimWorkingSet();
}

void CatalogWindow::fitListToDpi() {
  if (listView_ == nullptr) return;
  // The labels in the user's icon font at this DPI, and the cells spaced for them.
  HFONT listFont = createSystemFont(SystemFont::kIconTitle, dpi_);
  if (listFont != nullptr) {
    SendMessageW(listView_, WM_SETFONT, reinterpret_cast<WPARAM>(listFont), FALSE);
    if (listFont_ != nullptr) DeleteObject(listFont_);
    listFont_ = listFont;
  }
  int lineHeight = vistelo::scaleToDpi(13, dpi_);
  HDC dc = GetDC(listView_);
  if (dc != nullptr) {
    HGDIOBJ old = listFont_ != nullptr ? SelectObject(dc, listFont_) : nullptr;
    TEXTMETRICW metrics = {};
    if (GetTextMetricsW(dc, &metrics)) lineHeight = metrics.tmHeight;
    if (old != nullptr) SelectObject(dc, old);
    ReleaseDC(listView_, dc);
  }
  const vistelo::IconSpacing spacing = vistelo::catalogIconSpacing(cell_, lineHeight, dpi_);
  SendMessageW(listView_, LVM_SETICONSPACING, 0, MAKELPARAM(spacing.width, spacing.height));
}

void CatalogWindow::fitStatusBarToDpi() {
  if (statusBar_ == nullptr) return;
  const int edges[3] = {vistelo::scaleToDpi(20, dpi_), vistelo::scaleToDpi(120, dpi_), -1};
  statusBarHeight_ = fitStatusBar(statusBar_, dpi_, statusFont_, edges, 3);
}

void CatalogWindow::dpiChanged(UINT newDpi, const RECT& suggested) {
  dpi_ = vistelo::usableDpi(newDpi);
  fitStatusBarToDpi();
  fitListToDpi();
  SetWindowPos(dialog_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  RECT client = {};
  GetClientRect(dialog_, &client);
  resize(client.right, client.bottom);
}

void CatalogWindow::setTitle() {
  SetWindowTextW(dialog_, vistelo::catalogTitle(parts_.exhibit.viewedFolder.c_str(), catalogCaption_).c_str());
}

void CatalogWindow::setStatusPart(int part, const std::wstring& text) {
  SendMessageW(statusBar_, SB_SETTEXTW, static_cast<WPARAM>(part), reinterpret_cast<LPARAM>(text.c_str()));
}

void CatalogWindow::selectOnly(std::int32_t item) {
  // A few are unselected one by one; thousands (after Ctrl+A) at once, which is much
  // quicker in some list views.
  const std::uint32_t selected = selectedCount();
  if (selected > kUnselectOneByOne) {
    unselectAllThumbnails(listView_, static_cast<std::uint32_t>(SendMessageW(listView_, LVM_GETITEMCOUNT, 0, 0)));
  } else if (selected > 0) {
    LVITEMW state = {};
    state.stateMask = LVIS_SELECTED;
    state.state = 0;
    for (std::int32_t selectedItem : selectedItems())
      SendMessageW(listView_, LVM_SETITEMSTATE, static_cast<WPARAM>(selectedItem), reinterpret_cast<LPARAM>(&state));
  }
  // -1 would select every item: an empty list selects nothing.
  if (item < 0 || static_cast<std::uint32_t>(item) >= entryCount()) return;
  LVITEMW state = {};
  state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  state.state = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessageW(listView_, LVM_SETITEMSTATE, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&state));
}

std::int32_t CatalogWindow::focusedItem() const {
  const auto item = static_cast<std::int32_t>(SendMessageW(listView_, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
  return item >= 0 && static_cast<std::uint32_t>(item) < entryCount() ? item : -1;
}

std::int32_t CatalogWindow::firstSelected() const {
  const auto item = static_cast<std::int32_t>(SendMessageW(listView_, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
  return item >= 0 && static_cast<std::uint32_t>(item) < entryCount() ? item : -1;
}

std::uint32_t CatalogWindow::selectedCount() const {
  return static_cast<std::uint32_t>(SendMessageW(listView_, LVM_GETSELECTEDCOUNT, 0, 0));
}

std::uint32_t CatalogWindow::entryCount() const { return parts_.exhibit.count(); }

bool CatalogWindow::scanBusy() const { return parts_.exhibit.scanBusy; }

void CatalogWindow::end(int result) {
  if (ended_) return;
  ended_ = true;
  EndDialog(dialog_, result);
}

bool CatalogWindow::ending() const { return ended_ || host_.closing(); }

void CatalogWindow::repopulate(bool reselect) {
  SetCursor(LoadCursorW(nullptr, IDC_ARROW));
  setThumbnailCount(listView_, entryCount(), laidOut_);
  InvalidateRect(dialog_, nullptr, TRUE);
  vistelo::ReselectFacts facts;
  facts.reselect = reselect;
  facts.mainExhibitShown = parts_.exhibit.viewedFolder == parts_.exhibit.exhibitRoot.c_str();
  facts.returnPathIndex = returnPath_.empty() ? -1 : parts_.exhibit.indexOfPath(returnPath_.c_str(), parts_.shortcuts);
  facts.focusPathIndex = focusPath_.empty() ? -1 : parts_.exhibit.indexOfPath(focusPath_.c_str(), parts_.shortcuts);
  facts.focusedItem = focusedItem();
  facts.currentIndex = parts_.exhibit.currentIndex;
  facts.count = entryCount();
  const std::int32_t item = vistelo::reselectItem(facts);
  selectOnly(item);
  if (item >= 0) SendMessageW(listView_, LVM_ENSUREVISIBLE, static_cast<WPARAM>(item), FALSE);
  refreshStatus();
  setTitle();
  trimWorkingSet();
}

void CatalogWindow::refreshStatus() {
  vistelo::CatalogStatusFacts facts;
  facts.scanBusy = scanBusy();
  facts.entries = entryCount();
  // While an operation on the selection runs, the list keeps its count; the entries
  // left are what counts.
  facts.items = selection_ != nullptr ? entryCount()
                                      : static_cast<std::uint32_t>(SendMessageW(listView_, LVM_GETITEMCOUNT, 0, 0));
  facts.focused = focusedItem();
  facts.selected = selectedCount();
  if (facts.focused >= 0) facts.focusedPath = parts_.exhibit.entries[static_cast<std::size_t>(facts.focused)].path;
  const vistelo::CatalogStatus status = vistelo::catalogStatus(facts);
  if (status.setFocusPath && !focusPath_.assign(status.focusPath)) focusPath_.clear();
  setStatusPart(1, status.part1);
  // An operation on the selection shows its progress there meanwhile.
  if (status.setPart2 && selection_ == nullptr) setStatusPart(2, status.part2);
}

void CatalogWindow::rebuildStarted() {
  listStale_ = true;
  SetCursor(LoadCursorW(nullptr, IDC_WAIT));
  setStatusPart(2, vistelo::langTable().messageText(vistelo::kMsgAutoUpdating));
  setStatusPart(1, L"");
}

void CatalogWindow::folderAtPoint(LONG x, LONG y, std::wstring& folder) {
  autoRefreshOn();
  POINT point = {x, y};
  ScreenToClient(listView_, &point);
  LVHITTESTINFO hit = {};
  hit.pt = point;
  const auto item = static_cast<std::int32_t>(SendMessageW(listView_, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
  const bool onItem = item >= 0 && static_cast<std::uint32_t>(item) < entryCount() && !(listStale_ && scanBusy());
  const std::wstring* path = onItem ? &parts_.exhibit.entries[static_cast<std::size_t>(item)].path : nullptr;
  folder = vistelo::targetFolder(path, parts_.exhibit.viewedFolder.c_str());
  setStatusPart(2, folder);
}

INT_PTR CALLBACK CatalogWindow::dialogProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  CatalogWindow* catalog = theCatalog;
  switch (message) {
    case WM_INITDIALOG: {
      auto* created = new CatalogWindow(window, *reinterpret_cast<CatalogHost*>(lParam));
      created->layout();
      return FALSE;  // the list view has the focus already
    }
    case WM_DESTROY:
      // The destructor clears the catalog pointer; COM may still hold a reference for
      // a moment, which Release never turns into a delete.
      delete catalog;
      return TRUE;
  }
  if (catalog == nullptr || catalog->dialog_ != window) return FALSE;
  switch (message) {
    case WM_SIZE:
      catalog->resize(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      return TRUE;
    case WM_DPICHANGED:
      catalog->dpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
      return TRUE;
    case WM_CLOSE:
      // While a command of the catalog runs, the close comes after it.
      if (catalog->busy_ > 0) {
        catalog->closeWhenIdle();
      } else {
        catalog->end(1);
      }
      return TRUE;
    case WM_SYSCOMMAND:
      // Alt+F4 is the catalog's Exit, as its menu says; the close box and the window
      // menu's Close stay Close.
      if ((wParam & 0xFFF0) == SC_CLOSE && keyHeld(VK_F4) && keyHeld(VK_MENU)) {
        if (catalog->busy_ == 0) catalog->runCatalogCommand(vistelo::kCmdExit);
        return TRUE;
      }
      return FALSE;
    case WM_NOTIFY:
      SetWindowLongPtrW(window, DWLP_MSGRESULT, catalog->notify(reinterpret_cast<NMHDR*>(lParam)));
      return TRUE;
    case WM_COMMAND:
      catalog->routeCommand(LOWORD(wParam));
      return TRUE;
    case WM_CATALOG_REOPEN_MENU: {
      const vistelo::ScreenPoint at = vistelo::reopenPointFrom(static_cast<std::uint32_t>(wParam));
      catalog->showCatalogMenu(at.x, at.y, static_cast<int>(lParam));
      return TRUE;
    }
    case WM_CATALOG_STATUS:
      catalog->refreshStatus();
      return TRUE;
    case WM_CATALOG_REBUILD_STARTED:
      catalog->rebuildStarted();
      return TRUE;
    case WM_CATALOG_REBUILD_DONE:
      catalog->repopulate(false);
      return TRUE;
    case WM_THUMBNAIL_READY:
      catalog->takeThumbnails();
      return TRUE;
    case WM_SELECTION_OUTCOMES:
      catalog->takeSelectionOutcomes();
      return TRUE;
    case WM_TIMER:
      if (wParam == kSelectionTimer) catalog->takeSelectionOutcomes();
      return TRUE;
    case WM_CONTEXTMENU:
      return TRUE;
  }
  return FALSE;
}

INT_PTR CatalogWindow::notify(NMHDR* header) {
  if (header == nullptr) return 0;
  if (header->hwndFrom == listView_ && header->code == NM_CUSTOMDRAW)
    return customDraw(*reinterpret_cast<NMLVCUSTOMDRAW*>(header));
  switch (header->code) {
    case LVN_GETDISPINFOW:
      giveItemText(*reinterpret_cast<NMLVDISPINFOW*>(header));
      return 0;
    case LVN_ODFINDITEMW:
      return typeAhead(*reinterpret_cast<NMLVFINDITEMW*>(header));
    case LVN_KEYDOWN:
      keyDown(reinterpret_cast<NMLVKEYDOWN*>(header)->wVKey);
      return 0;
    case NM_CLICK:
    case NM_DBLCLK:
    case NM_RCLICK:
      click(header->code);
      return 0;
    case LVN_BEGINDRAG:
    case LVN_BEGINRDRAG:
      if (header->hwndFrom == listView_) dragOut();
      return 0;
    default:
      return 0;
  }
}
