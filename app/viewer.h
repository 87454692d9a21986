#pragma once
// The Viewer: all state of the running program, and the coordinator of its subsystems.
// It lends a subsystem the parts it works on and implements the small host interfaces
// the subsystems declare in their own folders (CatalogHost, FileCommandHost, FindHost,
// AutoRefreshHost, FolderScanHost, ViewEffectsHost, MouseHost). Only app/ includes this
// header, and the files of view/ whose operations below are still its members
// (tests/include_rules.py lists them).

#include <windows.h>
#include <shellapi.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/app_info.h"
#include "app/command_runner.h"
#include "app/command_table.h"
#include "app/slide_clock_state.h"
#include "catalog/catalog_host.h"
#include "catalog/thumbnail_cache.h"
#include "catalog/thumbnail_worker.h"
#include "config/command_line.h"
#include "config/fixed_text.h"
#include "config/program_paths.h"
#include "config/settings.h"
#include "config/settings_store.h"
#include "exhibit/auto_refresh.h"
#include "exhibit/exhibit_list.h"
#include "exhibit/find_commands.h"
#include "exhibit/find_record.h"
#include "exhibit/error_log.h"
#include "exhibit/folder_scan.h"
#include "fileops/file_commands.h"
#include "fileops/wallpaper_maker.h"
#include "ui/menu_checks.h"
#include "view/animation_playback.h"
#include "view/clipboard.h"
#include "view/collage.h"
#include "view/clipboard_paste.h"
#include "view/picture_view.h"
#include "view/picture_worker.h"
#include "view/pixel_canvas.h"
#include "view/prepare_book.h"
#include "view/prepared_picture.h"
#include "view/scrolling.h"
#include "view/show_state.h"
#include "view/transitions.h"
#include "view/view_effects.h"
#include "view/view_rule.h"
#include "view/view_state.h"
#include "view/view_texts.h"
#include "window/hotkey_registration.h"
#include "window/mouse.h"
#include "window/status_bar.h"
#include "window/tray_icon.h"
#include "window/window_place.h"

using vistelo::PathText;

using vistelo::HotkeyRecord;

// What the catalog's thumbnails may take of memory: some 1,600 of the default size.
constexpr std::size_t kThumbnailCacheBytes = 64u * 1024 * 1024;

class Viewer final : public NestedLoops,
                     public CatalogHost,
                     public FileCommandHost,
                     public FindHost,
                     public AutoRefreshHost,
                     public FolderScanHost,
                     public ViewEffectsHost,
                     public MouseHost,
                     public PictureViewHost,
                     public AnimationPlaybackHost,
                     public WallpaperMakerHost {
 public:
  explicit Viewer(HWND mainWindow);
  ~Viewer();
  Viewer(const Viewer&) = delete;
  Viewer& operator=(const Viewer&) = delete;

  // Start-up and shutdown (app/viewer_initialise.cpp, app/viewer.cpp).
  void initialise();
  // Shows the window at start, once its first picture is on screen (or at the latest
  // after a moment); done once.
  void revealWindow();
  bool revealPending() const { return revealPending_; }
  void locateFilesAndConfigure();
  void setUpWindow();
  void teardown();

  // Commands (app/command_runner.h).
  void dispatchCommand(int id, bool fromUser = false) override { commands.dispatch(id, fromUser); }
  bool modifierHeld(int virtualKey) const override { return commands.modifierHeld(virtualKey); }

  // Slideshow clock (app/slide_clock.cpp).
  void clockTick();
  void restartClock();
  void suspendClock(bool forDialog) override;
  void resumeClock() override;
  void stopClockForNothingShown();  // no entry loads: "..." and the clock suspended
  void clockShowAbandoned();        // the picture the clock moved to is no longer awaited

  // Settings file (app/viewer_settings.cpp, config/settings_store.h).
  SettingsParts settingsParts();
  void readSettings();
  bool saveSettings();
  void saveNow();
  void chooseSettingsFile();

  // Command line (app/command_line_apply.cpp).
  void applyCommandLine();

  // Exhibit (exhibit/folder_scan.h; the Viewer's side in app/viewer_exhibit.cpp).
  void openFolder(const wchar_t* path, bool viewExhibit);
  bool pickExhibitRoot(bool build);
  void viewLinkTarget();
  void dropFiles(HDROP drop);
  void walkStarting() override;
  void firstResultWaitEnded() override;
  void walkEnded(bool refreshBuild, bool rebuildAsked) override;
  void reportErrorLogFailure();  // "Save failed" for errors.log, once a run
  // The picture show's: an entry that would not load, an entry put on screen.
  void logUnloadable();
  // Auto refresh (exhibit/auto_refresh.h; the Viewer's side in app/viewer_refresh.cpp).
  void startWatcher() override { autoRefresh.startWatcher(); }
  void stopWatcher() override { autoRefresh.stopWatcher(); }
  void buildForRefresh(const wchar_t* folder) override;
  void tellPlaceAnew() override;
  const std::wstring* shownPath() const override;
  void tellCatalogRebuild(bool done) override;
  // While a message loop runs inside a Viewer operation (a scan's first result, a
  // dialog, a message box) the window must not be destroyed: a close that arrives
  // then is carried out when the outermost loop has returned. Once a close has been
  // asked for, `closing` stays true: whatever follows a loop checks it before going on.
  bool inNestedLoop() const { return nestedLoops_ > 0; }
  void enterNestedLoop() override { ++nestedLoops_; }
  void leaveNestedLoop() override;
  void requestClose();
  bool closing() const override { return closeRequested_; }
  // The logon ends while a loop runs: Windows may end the process as soon as the
  // message returns, so the settings are saved now and the loops are taken down.
  void endSessionInLoop();

  // View (view/). Showing an entry asks the picture worker for it (view/picture_show.cpp):
  // the picture on screen stays until the new one is ready.
  void showCurrent(bool forward) override;
  void takePreparedPictures();  // the worker's results have come in
  // The picture on screen is prepared again for the view as it is now (zoom, turns,
  // size of the window, quality), unless that is already on its way.
  void prepareShownAgain();
  // Everything prepared or being prepared is let go (the list was rebuilt or reordered).
  void forgetPreparedPictures();
  bool waitingForPicture() const { return pictureShow.waiting(); }
  // A picture has been put on screen: laid out, and a new one starts its own view.
  void pictureShown(bool newPicture);
  void releasePrepared(vistelo::Released& released);
  void refreshView() override;
  void toggleCollage();  // app/viewer_collage.cpp

  // File commands on the entry shown (fileops/file_commands.h; the Viewer's side in
  // app/viewer_files.cpp).
  FileCommands fileCommands();
  void letGoOfCurrentFile() override;
  std::unique_ptr<PreparedPicture> shownPictureOpaque() override;
  bool pictureOnScreen() const override { return onScreen != nullptr; }

  // Paste (app/viewer_clipboard.cpp, view/clipboard_paste.h).
  void pasteFromClipboard();
  void takePastedPictures();  // the paste worker has turned a pasted bitmap into a picture
  // The view's animations (view/view_effects.h; the Viewer's side in app/viewer_effects.cpp).
  std::uint32_t pictureGeneration() const override { return shownGeneration; }
  void effectFinishedOn(HDC dc) override;
  void armClockTimer(std::uint32_t milliseconds) override;
  // The view's host (view/picture_view.h; the Viewer's side in app/viewer_view.cpp).
  vistelo::ShortText clockText() const override;

  // Window behaviour (window/).
  void setMode(int mode);
  void setLayout(std::int32_t layout);
  void savePreset(int n);
  void restorePreset(int n);
  // The window is shown at another DPI (moved to another monitor, or the scaling was
  // changed): it takes the rectangle Windows suggests, or wraps the picture again, and
  // everything sized in screen units follows (app/viewer_dpi.cpp).
  void dpiChanged(UINT newDpi, const RECT& suggested);
  // The view is fitted to the DPI it now has: after a change, or after the move that
  // brought the window to the other monitor.
  void settleDpi();
  vistelo::Rect32 usableWindowRect(const vistelo::Rect32& rect) const override;
  // Mouse and wheel (window/mouse.h; the Viewer's side in app/viewer_mouse.cpp).
  bool pictureOverflowsView() const override;
  void scrollViewBy(int dx, int dy) override;
  UINT viewDpi() const override { return place.dpi; }
  // Tray icon, show/hide hotkey and single instance (app/viewer_show_hide.cpp;
  // window/tray_icon.h, window/show_hide_hotkey.h, window/single_instance.h).
  void trayNotify(LPARAM mouseMessage);
  void hotkeyPressed(WPARAM id);
  void showHide();
  void askHotkey();               // the hotkey dialog
  // Whether the settings file and the command line make this copy the only one.
  bool singleInstanceAsked() const;

  // The catalog (catalog/): runs it modally until it ends (app/viewer_catalog.cpp). The
  // Viewer is its host.
  void openCatalog();
  CatalogParts catalogParts() override;
  HWND hostWindow() const override;
  void runHostCommand(int id) override;
  void refreshViewedFolder() override;
  // Whether a command, dialog or other loop is running beyond the catalog's own loop
  // (or beyond the main loop while the catalog is closed).
  bool busyBeyondCatalog() const override;

  // Menus (app/viewer_menu.cpp; ui/popup_menus.h).
  void showMainMenu(int x, int y, int submenuPosition);
  void openMenuFromKey();   // the Menu command: at the cursor or the window's corner
  void pinMenu(int pinId);  // a Pin item of the main popup menu
  vistelo::MenuFacts menuFacts() const;

  // Small dialogs (app/viewer_dialogs.cpp; ui/small_dialogs.h). Each runs its dialog and
  // stores the answer; the caller pauses the slideshow around it.
  void askNumber(int kind);   // Timer, Thumbnail Size, Zoom Step, Collage Size
  void askGoTo();
  void askProgram(int kind);  // the image viewer or the file manager
  void showAboutBox();
  int askFind() override;  // Find, Find Next, Filter, Exclude: exhibit/find_commands.h
  void showCodecList();     // the system's decoders and the types they add


  // The system's decoders (view/wic_codecs.cpp), found at start and again at Refresh;
  // the exhibit takes the types they add while System Codecs is on.
  void findSystemCodecs();
  std::vector<vistelo::CodecListing> systemCodecs;
  std::shared_ptr<const vistelo::SystemExtensions> systemExtensions;

  // Windows
  HWND mainWindow;
  StatusBar status;

  Collage collage;             // the collage's tiles so far
  ViewEffects effects{*this};  // the transition or autoscroll under way, if any

  TrayIcon trayIcon;
  ULONG_PTR imagingToken = 0;

  ProgramPaths paths;

  vistelo::Settings settings;
  vistelo::CommandLineSwitches switches;  // never saved
  WindowPlace place{mainWindow, settings};  // the monitor, work area, DPI and moves

  // Slideshow clock
  vistelo::SlideClock clock;
  bool modalPause = false;  // clock.modalPause(), copied after each clock operation; never set it

  MouseDrag mouse{settings, *this};

  // The main popup menu's pinned levels, for this run only.
  vistelo::MenuPins menuPins;

  // The picture on screen, and the pictures prepared or being prepared around it.
  std::unique_ptr<PreparedPicture> onScreen;
  std::uint32_t shownGeneration = 0;  // changes whenever the pixels on screen do
  std::unique_ptr<PictureWorker> pictureWorker;
  ClipboardPaste paste{mainWindow};
  vistelo::ShowState pictureShow;
  HotkeyRecord hotkey;

  // Exhibit
  vistelo::Exhibit exhibit;
  vistelo::FindRecord findRecord;  // the last search, kept for the whole run
  AutoRefresh autoRefresh{exhibit, settings, *this};
  FolderScan folderScan{{exhibit, settings, autoRefresh, random, systemExtensions}, *this};
  vistelo::ErrorLog errorLog{paths.errorLogPath, settings};

  // The catalog's thumbnails, kept between its openings, and the threads that make them.
  vistelo::ThumbnailCache thumbnailCache{kThumbnailCacheBytes};
  std::unique_ptr<ThumbnailWorker> thumbnailWorker;

  std::vector<int> enabledTransitions;
  std::mt19937 random;

  // The view: the picture on screen laid out and painted, its texts and its commands.
  // Pictures that move, and the view: the picture on screen laid out and painted, its
  // texts and its commands.
  AnimationPlayback animation{mainWindow, settings, onScreen, effects, *this};
  void animationStatusChanged() override { view.updateStatus(); }
  PictureView view{
      {mainWindow, settings, exhibit, onScreen, shownGeneration, status, place, effects, collage, animation, trayIcon,
       enabledTransitions, *this},
      *this};
  // The wallpaper made from the picture as shown.
  WallpaperMaker wallpaper{{mainWindow, settings, onScreen, view, place, paths.wallpaperPath}, *this};

  // Settings bookkeeping
  bool desktopFromFile = false;

  CommandRunner commands{*this};

 private:
  int nestedLoops_ = 0;
  int catalogLoopDepth_ = -1;  // the nesting the catalog's own loop runs at while it is open
  bool closeRequested_ = false;
  bool closePosted_ = false;
  bool settingsSaved_ = false;  // saved when the logon ended; not again at teardown
  bool tornDown_ = false;
  bool revealPending_ = false;
  bool choosingHotkey_ = false;  // the hotkey dialog is open: the hotkey is being pressed to pick it
  void releaseDrawingObjects();
};
