#pragma once
// The Viewer: the coordinator of the running program. It owns the parts (each declared in
// the folder of its subsystem), lends each subsystem the parts it works on, implements
// the small host interfaces the subsystems declare, and handles the main window's
// messages (app/main_dialog.cpp routes them here). Only app/ includes this header.

#include <windows.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/app_info.h"
#include "app/auto_refresh_host.h"
#include "app/command_runner.h"
#include "app/folder_opening.h"
#include "app/main_menu.h"
#include "app/picture_show.h"
#include "app/settings_keeper.h"
#include "app/show_hide_control.h"
#include "app/slide_clock_state.h"
#include "catalog/catalog_host.h"
#include "catalog/thumbnail_cache.h"
#include "catalog/thumbnail_worker.h"
#include "config/command_line.h"
#include "config/program_paths.h"
#include "config/settings.h"
#include "exhibit/auto_refresh.h"
#include "exhibit/error_log.h"
#include "exhibit/exhibit_list.h"
#include "exhibit/find_commands.h"
#include "exhibit/find_record.h"
#include "exhibit/folder_scan.h"
#include "exhibit/system_formats.h"
#include "fileops/file_commands.h"
#include "fileops/wallpaper_maker.h"
#include "view/animation_playback.h"
#include "view/clipboard_paste.h"
#include "view/collage.h"
#include "view/picture_view.h"
#include "view/view_effects.h"
#include "window/mouse.h"
#include "window/status_bar.h"
#include "window/tray_icon.h"
#include "window/window_place.h"

class Viewer final : public NestedLoops,
                     public CatalogHost,
                     public FileCommandHost,
                     public FindHost,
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

  // Start-up and teardown (app/viewer_initialise.cpp, app/viewer.cpp).
  void initialise();
  void locateFilesAndConfigure();
  void applyCommandLine();            // app/command_line_apply.cpp
  bool singleInstanceAsked() const;  // the settings and the command line make this copy the only one
  void setUpWindow();
  void revealWindow();  // at the first picture on screen, or after a moment at the latest
  bool revealPending() const { return revealPending_; }
  void teardown();

  // A close that arrives while a loop (a dialog, a message box, a walk's first result)
  // runs waits for the outermost loop; `closing` then stays true, checked after each loop.
  bool inNestedLoop() const { return nestedLoops_ > 0; }
  void enterNestedLoop() override { ++nestedLoops_; }
  void leaveNestedLoop() override;
  void requestClose();
  bool closing() const override { return closeRequested_; }
  void endSessionInLoop();

  // Commands (app/command_runner.h).
  void dispatchCommand(int id, bool fromUser = false) override { commands.dispatch(id, fromUser); }
  bool modifierHeld(int virtualKey) const override { return commands.modifierHeld(virtualKey); }

  // The slideshow clock (app/slide_clock.cpp).
  void clockTick();
  void restartClock() override;
  void suspendClock(bool forDialog) override;
  void resumeClock() override;
  void stopClockForNothingShown();  // no entry loads: "..." and the clock suspended
  void clockShowAbandoned();        // the picture the clock moved to is no longer awaited
  vistelo::ShortText clockText() const override { return clock.text(); }

  // The picture show (app/picture_show.h).
  void showCurrent(bool forward) override { pictures.showCurrent(forward); }
  void prepareShownAgain() override { pictures.prepareAgain(); }
  void refreshView() override;  // app/viewer_modes.cpp
  void toggleCollage();         // app/viewer_collage.cpp
  void pasteFromClipboard();    // app/viewer_clipboard.cpp
  void takePastedPictures();

  // Hosts of the file commands, the view's effects, the mouse and the animation
  // (app/viewer_files.cpp, app/viewer_effects.cpp).
  void startWatcher() override { autoRefresh.startWatcher(); }
  void stopWatcher() override { autoRefresh.stopWatcher(); }
  FileCommands fileCommands();
  void letGoOfCurrentFile() override;
  std::unique_ptr<PreparedPicture> shownPictureOpaque() override;
  bool pictureOnScreen() const override { return onScreen != nullptr; }
  std::uint32_t pictureGeneration() const override { return shownGeneration; }
  void effectFinishedOn(HDC dc) override;
  void armClockTimer(std::uint32_t milliseconds) override;
  bool pictureOverflowsView() const override { return view.pictureOverflowsView(); }
  void scrollViewBy(int dx, int dy) override { view.scrollTo(view.state.scrollX + dx, view.state.scrollY + dy, true); }
  UINT viewDpi() const override { return place.dpi; }
  void animationStatusChanged() override { view.updateStatus(); }

  // The window's modes, presets and DPI (app/viewer_modes.cpp, app/viewer_dpi.cpp).
  void setMode(int mode);
  void setLayout(std::int32_t layout);
  void savePreset(int n);
  void restorePreset(int n);
  vistelo::Rect32 usableWindowRect(const vistelo::Rect32& rect) const override { return place.usableRect(rect); }
  void dpiChanged(UINT newDpi, const RECT& suggested);  // Windows' rectangle for the new DPI
  void settleDpi();  // the view fitted to the DPI, also once a drag to another monitor ends

  // The catalog, run modally until it ends (app/viewer_catalog.cpp).
  void openCatalog();
  CatalogParts catalogParts() override;
  HWND hostWindow() const override { return mainWindow; }
  void runHostCommand(int id) override { dispatchCommand(id); }
  void refreshViewedFolder() override;
  bool busyBeyondCatalog() const;  // a loop runs beyond the catalog's own

  // The find dialog and the system's decoders (app/viewer_dialogs.cpp, app/viewer_codecs.cpp).
  int askFind() override;
  void findSystemCodecs();  // at start and at Refresh

  // The parts. The window, its place and its bars.
  HWND mainWindow;
  vistelo::Settings settings;
  vistelo::CommandLineSwitches switches;  // never saved
  ProgramPaths paths;
  SettingsKeeper settingsFile{*this};
  WindowPlace place{mainWindow, settings};
  StatusBar status;
  TrayIcon trayIcon;
  MainMenu menu{*this};
  ShowHideControl showHide{*this};
  MouseDrag mouse{settings, *this};
  ULONG_PTR imagingToken = 0;

  // The exhibit, its walk, its watcher and the last search.
  vistelo::Exhibit exhibit;
  vistelo::FindRecord findRecord;
  std::vector<vistelo::CodecListing> systemCodecs;
  std::shared_ptr<const vistelo::SystemExtensions> systemExtensions;  // the types they add
  std::mt19937 random;
  ViewerRefreshHost refreshHost{*this};
  AutoRefresh autoRefresh{exhibit, settings, refreshHost};
  FolderOpening folders{*this};
  FolderScan folderScan{{exhibit, settings, autoRefresh, random, systemExtensions}, folders};
  vistelo::ErrorLog errorLog{paths.errorLogPath, settings};

  // The picture on screen, the pictures prepared around it, and how it is shown.
  std::unique_ptr<PreparedPicture> onScreen;
  std::uint32_t shownGeneration = 0;  // changes whenever the pixels on screen do
  PictureShow pictures{*this};
  vistelo::SlideClock clock;
  bool modalPause = false;  // clock.modalPause(), copied after each clock operation; never set it
  std::vector<int> enabledTransitions;
  Collage collage;
  ViewEffects effects{*this};  // the transition or autoscroll under way, if any
  AnimationPlayback animation{mainWindow, settings, onScreen, effects, *this};
  PictureView view{{mainWindow, settings, exhibit, onScreen, shownGeneration, status, place, effects, collage,
                    animation, trayIcon, enabledTransitions, *this},
                   *this};
  ClipboardPaste paste{mainWindow};
  WallpaperMaker wallpaper{{mainWindow, settings, onScreen, view, place, paths.wallpaperPath}, *this};

  // The catalog's thumbnails (about 1,600 of the default size) and the threads that make them.
  vistelo::ThumbnailCache thumbnailCache{64u * 1024 * 1024};
  std::unique_ptr<ThumbnailWorker> thumbnailWorker;

  CommandRunner commands{*this};

 private:
  void releaseDrawingObjects();
  int nestedLoops_ = 0;
  int catalogLoopDepth_ = -1;  // the nesting the catalog's own loop runs at while it is open
  bool closeRequested_ = false;
  bool closePosted_ = false;
  bool tornDown_ = false;
  bool revealPending_ = false;
};
