#pragma once
// The catalog: a window of thumbnails of the whole exhibit (dialog 104), run modally
// over the main window by Catalog (C, O, a double click). Its list view owns no data:
// every label and thumbnail comes on demand from the program's exhibit, item i being
// entry i at all times. Thumbnails are made by worker threads, those in view first, and
// kept in the program's cache; a cell whose thumbnail is not ready is drawn empty and
// filled when it comes.

#include <windows.h>
#include <commctrl.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "catalog/catalog_host.h"
#include "catalog/catalog_rules.h"
#include "catalog/drop_target.h"
#include "catalog/selection_worker.h"
#include "catalog/thumbnail_schedule.h"
#include "config/fixed_text.h"
#include "ui/menu_pins.h"

// Posted by the scan and the watcher (see the main dialog's list).
constexpr UINT WM_CATALOG_REOPEN_MENU = WM_USER + 3;
constexpr UINT WM_CATALOG_STATUS = WM_USER + 4;
constexpr UINT WM_CATALOG_REBUILD_STARTED = WM_USER + 7;
constexpr UINT WM_CATALOG_REBUILD_DONE = WM_USER + 8;
// The catalog takes in what an operation on the selection has done on this timer.
constexpr UINT_PTR kSelectionTimer = 1;

class CatalogWindow : public DropTarget {
 public:
  // The dialog's procedure; WM_INITDIALOG brings the CatalogHost* in its lParam.
  static INT_PTR CALLBACK dialogProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  CatalogWindow(HWND dialog, CatalogHost& host);
  ~CatalogWindow() override;
  CatalogWindow(const CatalogWindow&) = delete;
  CatalogWindow& operator=(const CatalogWindow&) = delete;

  void folderAtPoint(LONG x, LONG y, std::wstring& folder) override;

  // Brings the list in line with the exhibit; with `reselect`, back to where the user
  // was before a rebuild.
  void repopulate(bool reselect);
  void refreshStatus();
  void runCatalogCommand(int id);
  // WM_COMMAND sent or posted to the window: Enter, Esc, the hooks, a scan's end.
  void routeCommand(int id);
  void showCatalogMenu(int x, int y, int position);

 private:
  friend class CatalogBusy;
  friend LRESULT CALLBACK catalogKeyboardHook(int code, WPARAM wParam, LPARAM lParam);
  friend LRESULT CALLBACK catalogMouseHook(int code, WPARAM wParam, LPARAM lParam);

  // catalog_window.cpp
  void layout();
  void resize(int width, int height);
  // Fonts, cell spacing and status bar at the window's DPI; and a change of that DPI.
  void fitStatusBarToDpi();
  void fitListToDpi();
  void dpiChanged(UINT newDpi, const RECT& suggested);
  void setTitle();
  void setStatusPart(int part, const std::wstring& text);
  void selectOnly(std::int32_t item);
  std::int32_t focusedItem() const;
  std::int32_t firstSelected() const;
  std::uint32_t selectedCount() const;
  std::uint32_t entryCount() const;
  bool scanBusy() const;
  void end(int result);
  bool ending() const;
  INT_PTR notify(NMHDR* header);
  void rebuildStarted();

  // catalog_thumbnails.cpp
  void giveItemText(NMLVDISPINFOW& info);
  LRESULT customDraw(NMLVCUSTOMDRAW& draw);
  void drawThumbnail(HDC dc, std::int32_t item);
  void scheduleThumbnails();
  void takeThumbnails();
  vistelo::ItemRange itemsInView() const;
  void stopThumbnails();

  // catalog_commands.cpp
  void keyDown(WORD key);
  void click(UINT code);
  std::int32_t typeAhead(const NMLVFINDITEMW& find);
  void rebuild(int id);
  void folderJump(int id);
  void imageOrLinkFolder(int id);
  void findCommand(int id);
  // The selected items in ascending order, each inside the exhibit.
  std::vector<std::int32_t> selectedItems() const;
  void collectSelection(std::vector<std::wstring>& paths);
  void autoRefreshOn();
  void shellVerb(const char* verb);
  void paste();
  // catalog_selection.cpp: Archive, Recycle and Favorite of the selection, on a worker.
  void runOnSelection(vistelo::SelectionTask task);
  void takeSelectionOutcomes();
  void removeEntriesGone(const std::vector<vistelo::SelectionItem>& gone);
  void showSelectionProgress();
  void endSelectionRun();
  void resumeWatcher();  // after an operation that stopped it
  // A close asked for while a command runs: the catalog closes once it is over, and an
  // operation on the selection stops after the file in hand.
  void closeWhenIdle();
  void holdBusy();
  void releaseBusy();
  void shellMenuForSelection();
  void pruneShiftRange();
  void rememberReturnPath();
  // Runs a command of the main window; false when the program is closing since.
  bool runMainCommand(int id);
  // A message box over the catalog with its caption.
  int ask(const wchar_t* text, UINT flags);
  void dragOut();

  HWND dialog_;
  HWND listView_ = nullptr;
  HWND statusBar_ = nullptr;
  CatalogHost& host_;
  const CatalogParts parts_;
  const wchar_t* catalogCaption_ = L"Vistelo Catalog";
  vistelo::PathText focusPath_;
  vistelo::PathText returnPath_;
  int statusBarHeight_ = 0;
  bool listStale_ = true;
  std::int32_t rangeAnchor_ = -1;
  vistelo::MenuPins menuPins_;
  bool oleInitialised_ = false;
  bool dropRegistered_ = false;
  HHOOK keyboardHook_ = nullptr;
  HHOOK mouseHook_ = nullptr;
  HIMAGELIST imageList_ = nullptr;
  std::uint32_t laidOut_ = 0;  // the items the list has placed in its grid
  bool ended_ = false;
  bool closeAfterCommand_ = false;
  int busy_ = 0;  // a command of the catalog runs: the user's next one waits for it
  // The operation on the selection running, and what it has done so far.
  std::unique_ptr<SelectionWorker> selection_;
  struct SelectionRun {
    vistelo::SelectionTask task = vistelo::SelectionTask::kArchive;
    std::wstring name;
    std::uint32_t total = 0;
    std::uint32_t done = 0;
    std::vector<std::wstring> failed;
    bool logFailed = false;
    std::wstring logPath;
    std::int32_t focused = -1;
    DWORD repainted = 0;  // when the list was last repainted (tick count)
  };
  SelectionRun run_;
  bool watcherPaused_ = false;  // the operation running stopped the watcher
  vistelo::ThumbnailScheduler scheduler_{4};
  std::uint32_t cell_ = 0;
  std::uint32_t background_ = 0;
  UINT dpi_ = 96;  // the window's dots per inch
  HFONT listFont_ = nullptr;
  HFONT statusFont_ = nullptr;
};
