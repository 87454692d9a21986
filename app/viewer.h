#pragma once
// The Viewer: all state of the running program, and the operations on it. Each group
// of fields and operations belongs to one subsystem; their code lives in that
// subsystem's folder.

#include <windows.h>
#include <shellapi.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <random>
#include <string>
#include <unordered_set>
#include <vector>

#include "app/command_hold.h"
#include "app/command_table.h"
#include "app/slide_clock_state.h"
#include "catalog/thumbnail_cache.h"
#include "catalog/thumbnail_worker.h"
#include "config/fixed_text.h"
#include "config/settings.h"
#include "exhibit/exhibit_list.h"
#include "exhibit/find_record.h"
#include "exhibit/scan_batches.h"
#include "exhibit/folder_watcher.h"
#include "exhibit/refresh_keeping.h"
#include "exhibit/scan_worker.h"
#include "exhibit/walk_changes.h"
#include "fileops/wallpaper_worker.h"
#include "ui/menu_checks.h"
#include "view/animation_player.h"
#include "view/paste_worker.h"
#include "view/picture_worker.h"
#include "view/pixel_canvas.h"
#include "view/prepare_book.h"
#include "view/prepared_picture.h"
#include "view/scrolling.h"
#include "view/show_state.h"
#include "view/transitions.h"
#include "view/view_effect.h"
#include "view/view_rule.h"
#include "view/view_texts.h"
#include "window/hotkey_registration.h"

using vistelo::PathText;

typedef BOOL(WINAPI* SetLayeredWindowAttributesFn)(HWND, COLORREF, BYTE, DWORD);

using vistelo::HotkeyRecord;

// What the catalog's thumbnails may take of memory: some 1,600 of the default size.
constexpr std::size_t kThumbnailCacheBytes = 64u * 1024 * 1024;

class Viewer {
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

  // Commands (app/commands.cpp, app/shell_launch.cpp). `fromUser` is set for what the
  // user sent (menus, keys, mouse), which "-noshell" and "-nomenu" filter.
  void dispatchCommand(int id, bool fromUser = false);
  // Commands that had to wait (for a walk's first pictures, for the picture awaited to be
  // on screen, behind a command on the picture), run in their order with the modifier
  // keys of their moment (app/command_hold.h).
  void runHeldCommands();
  // Posts the run when commands are held; called when a wait they may be held for ends.
  void askToRunHeldCommands();
  // Whether Shift, Ctrl or Alt is held for the command running now.
  bool modifierHeld(int virtualKey) const;
  bool isNotAFile();
  void launchShell(vistelo::CommandAction action);

  // Slideshow clock (app/slide_clock.cpp).
  void clockTick();
  void restartClock();
  void suspendClock(bool forDialog);
  void resumeClock();
  void stopClockForNothingShown();  // no entry loads: "..." and the clock suspended
  void clockShowAbandoned();        // the picture the clock moved to is no longer awaited

  // Settings file (config/settings_store.cpp).
  void readSettings();
  bool saveSettings();
  void saveNow();
  void chooseSettingsFile();

  // Command line (config/command_line_apply.cpp) and language (config/language.cpp).
  void applyCommandLine();
  void captureMenuTextsAndReadLanguage();

  // Exhibit (exhibit/).
  bool buildExhibit(const wchar_t* root, bool append = false, const std::vector<std::wstring>* roots = nullptr);
  // Takes in what the walk's thread has queued for the window.
  void takeScanBatches();
  void sortExhibit();
  void openFolder(const wchar_t* path, bool viewExhibit);
  bool pickExhibitRoot(bool build);
  void viewLinkTarget();
  void dropFiles(HDROP drop);
  void logUnloadable();
  void reportErrorLogFailure();  // "Save failed" for errors.log, once a run
  void stepPastUnloadable(bool forward);
  void removeCurrentEntry();
  // Removes the entry the key names, wherever it is now; false when it has left the list.
  bool removeEntry(const vistelo::EntryKey& entry);
  // Stamps the current entry as shown now.
  void markCurrentShown();
  bool dispatchExhibitCommand(int id);
  void startWatcher();
  void stopWatcher();
  // The watcher reports settled changes: the exhibit is built again from its folder,
  // at once or, while a command, a dialog or a walk is running, as soon as it is over.
  void folderChanged(std::uint32_t generation);
  void retryRefresh();  // a refresh that had to wait tries again
  void autofind();
  // Find, Find Next, Filter and Exclude (exhibit/find_commands.cpp): true when another
  // entry became current or the list was narrowed.
  bool runFindDialog();
  bool findFromCurrent(bool next);
  vistelo::ShortcutResolver& shortcuts();
  // While a message loop runs inside a Viewer operation (a scan's first result, a
  // dialog, a message box) the window must not be destroyed: a close that arrives
  // then is carried out when the outermost loop has returned. Once a close has been
  // asked for, `closing` stays true: whatever follows a loop checks it before going on.
  bool inNestedLoop() const { return nestedLoops_ > 0; }
  void enterNestedLoop() { ++nestedLoops_; }
  void leaveNestedLoop();
  void requestClose();
  bool closing() const { return closeRequested_; }
  // The logon ends while a loop runs: Windows may end the process as soon as the
  // message returns, so the settings are saved now and the loops are taken down.
  void endSessionInLoop();

  // View (view/). Showing an entry asks the picture worker for it (view/picture_show.cpp):
  // the picture on screen stays until the new one is ready.
  void showCurrent(bool forward);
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
  vistelo::PrepareRule prepareRule(bool forShownPicture) const;
  vistelo::ViewRule viewRule(bool forShownPicture) const;
  vistelo::Rect32 wrapArea() const;
  void refreshView();
  void wrapWindow();
  void showEmptyView();
  void updateCaption();
  void drawScreenName(HDC target);
  vistelo::ViewTextFacts viewTextFacts() const;
  void paintView();
  // Adds a tile of the picture on screen to the collage when one is due, and shows the
  // collage on `dc` over width x height. False when the picture was not prepared at its
  // tile size (it is drawn scaled meanwhile and should be prepared again).
  bool paintCollage(HDC dc, int width, int height, HBRUSH background);

  // File commands on the entry shown.
  void pickFavoritesOrArchive(bool archive);
  // The favorites or archive folder, asked for when none is set; false when none is.
  bool folderFor(bool archive);
  void sendShortcut(const std::wstring& folder, const std::wstring& file);
  void sendCopy(const std::wstring& folder);
  void letGoOfCurrentFile();
  void recycleCurrent();
  void archiveCurrent();
  void copyOrMoveAs(bool move);
  void saveAsImage();
  // The size the view draws the picture on screen at, within the prepared-size limits.
  vistelo::Size32 shownPictureSize() const;

  // The clipboard.
  void pasteFromClipboard();
  void takePastedPictures();  // the paste worker has turned a pasted bitmap into a picture
  bool pasteAwaited() const { return pasteAwaited_; }
  void copyImage();
  void copyView();
  void toggleCollage();
  // A fresh collage of the background colour, the view's size; its first tile is due.
  void resetCanvas();
  vistelo::TransitionLatencies transitionLatencies() const;
  // A transition chosen from the enabled ones; -1 when none is to run.
  int chosenTransition() const;
  // The view's animations run from timer kEffectTimer (view/view_effects.cpp). Input and
  // commands end one at once on its last frame; the slideshow clock waits for its end.
  void effectStarted();
  void effectTick();
  void finishEffects();
  void finishEffectOn(HDC dc);
  void stopEffects();  // no drawing: the window is going
  // The clock's timer is armed when the effect ends; false when none runs.
  bool holdClockForEffect(std::uint32_t milliseconds);
  void dropHeldClock();
  BOOL eraseBackground(HDC dc);
  HBRUSH dialogBrush();
  void onSize(WPARAM kind, int width, int height);
  void createStatusBar();
  // The status bar's font, parts and height at the window's DPI.
  void fitStatusBarToDpi();
  void updateStatus();
  // The view commands (view/view_commands.cpp).
  void toggleWrap();
  void toggleCrop();
  void setPictureRegion();
  void zoomCommand(vistelo::CommandAction action, std::int32_t fitMode, bool alt);
  void turnPicture(int degrees);  // 90 or 270 clockwise; 0 flips horizontally
  void toggleStatusBar();
  // The arrow keys: the view moves over a picture larger than it (view/scroll_view.cpp).
  void scrollBy(int dx, int dy);
  void scrollTo(std::int32_t x, std::int32_t y, bool userAction);
  void chooseBackgroundColour();

  // Window behaviour (window/).
  void setMode(int mode);
  // The window commands of the Window and Screen menus (window/window_commands.cpp).
  void windowCommand(vistelo::CommandAction action, std::int32_t value);
  void setLayout(std::int32_t layout);
  void savePreset(int n);
  void restorePreset(int n);
  void corralWindow();
  void findProjector();
  // The monitor holding the window's centre gives `monitorRect` and `workArea`.
  void detectMonitor();
  void measureMonitors();  // the display changed
  // The window is shown at another DPI (moved to another monitor, or the scaling was
  // changed): it takes the rectangle Windows suggests, or wraps the picture again, and
  // everything sized in screen units follows (window/dpi_change.cpp).
  void dpiChanged(UINT newDpi, const RECT& suggested);
  // The view is fitted to the DPI it now has: after a change, or after the move that
  // brought the window to the other monitor.
  void settleDpi();
  // A length meant at 96 DPI, at the window's DPI.
  int scaled(int length) const;
  void centerWindow();
  void applyTranslucency();
  void moveWindowTo(const vistelo::Rect32& rect);
  vistelo::Rect32 usableWindowRect(const vistelo::Rect32& rect) const;
  void mouseMove(WPARAM keys, int x, int y);
  void buttonDown(WPARAM keys, int x, int y);
  void buttonUp(WPARAM keys, int x, int y);
  void wheel(WPARAM keys, int delta);
  void captureLost();  // the drag is over, by button-up or because another window took the mouse
  // Tray icon, show/hide hotkey and single instance (window/tray_hotkey.cpp,
  // window/show_hide_hotkey.cpp, window/single_instance.cpp).
  void addTrayIcon();
  void removeTrayIcon();
  void setTrayIcon();             // applies `trayicon`: tray icon or taskbar button
  void updateTrayTip(const wchar_t* caption);
  void taskbarCreated();          // the notification area is new: the icon is added again
  void trayNotify(LPARAM mouseMessage);
  void hotkeyPressed(WPARAM id);
  void showHide();
  void registerShowHideHotkey();  // at start, from `hidemod` and `hidekey`
  void askHotkey();               // the hotkey dialog
  void markAsInstance();          // lets other instances find this one's main window
  void unmarkInstance();
  void closeOtherInstances();
  // At start, before the settings are read: the other copies are asked to close and
  // awaited (a few seconds at most), so that what they save is what this copy reads.
  // False when one had not ended by then.
  bool closeOtherInstancesBeforeStart();
  // Whether the settings file and the command line make this copy the only one.
  bool singleInstanceAsked() const;

  // Wallpaper (fileops/wallpaper.cpp). The command-line options restyle the wallpaper
  // file as the last run left it; the commands make it from the picture on screen first.
  void setWallpaperFromFile(int style);
  void clearWallpaper();
  void restoreWallpaper();
  // Commands 1382 to 1386: the picture as shown becomes the wallpaper, in that style.
  void wallpaperCommand(int style);
  // The picture as shown becomes the wallpaper in the style the desktop has; the
  // wallpaper mode calls it for every picture. Rendered away from the window's thread.
  void applyWallpaper();
  void takeWallpaperResults();  // the wallpaper worker has written (or failed) a picture

  // The catalog (catalog/): runs it modally until it ends.
  void openCatalog();
  // Whether a command, dialog or other loop is running beyond the catalog's own loop
  // (or beyond the main loop while the catalog is closed).
  bool busyBeyondCatalog() const;

  // Menus (ui/).
  void showMainMenu(int x, int y, int submenuPosition);
  void openMenuFromKey();   // the Menu command: at the cursor or the window's corner
  void pinMenu(int pinId);  // a Pin item of the main popup menu
  vistelo::MenuFacts menuFacts() const;

  // Small dialogs (ui/). Each runs its dialog and stores the answer; the caller
  // pauses the slideshow around it.
  void askNumber(int kind);   // Timer, Thumbnail Size, Zoom Step, Collage Size
  void askGoTo();
  void askProgram(int kind);  // the image viewer or the file manager
  void showAboutBox();
  int askFind();              // the find/filter dialog on findRecord: the action chosen
  void showCodecList();       // the system's decoders and the types they add

  // Pictures that move (view/animation_playback.cpp): the player starts on a picture
  // put on screen, each tick of kAnimationTimer puts the frame due into it.
  void animationInstalled(bool newPicture);
  void animationTick();
  void stopAnimationForStep();
  void animateSwitched();
  bool viewPlaysAnimation() const;
  void armAnimationTimer(std::uint32_t milliseconds);
  AnimationPlayer animationPlayer;
  std::uint32_t animationFrameShown = 0;  // counts the frames put on screen
  bool statusFrameShown = false;          // part 2 of the status bar is wide for "n/m"

  // The system's decoders (view/wic_codecs.cpp), found at start and again at Refresh;
  // the exhibit takes the types they add while System Codecs is on.
  void findSystemCodecs();
  std::vector<vistelo::CodecListing> systemCodecs;
  std::shared_ptr<const vistelo::SystemExtensions> systemExtensions;

  // Windows
  HWND mainWindow;
  HWND statusBar = nullptr;
  SetLayeredWindowAttributesFn setLayeredWindowAttributes = nullptr;

  // Window geometry
  RECT monitorRect = {};
  RECT workArea = {};
  RECT homeMonitorRect = {};
  int frameWidth = 0;
  int frameHeight = 0;
  POINT dragStart = {};
  RECT dragRect = {};
  int statusBarHeight = 0;
  bool sizeMoveActive = false;
  UINT dpi = 96;                   // the window's dots per inch
  bool applyingDpiChange = false;  // the window is being moved to the size of a new DPI
  bool dpiChangedInMove = false;   // the DPI changed while the user was dragging the window

  // Drawing objects
  HBRUSH backgroundBrush = nullptr;
  PixelCanvas viewCanvas;      // the composed view: background and picture at its place
  PixelCanvas collageCanvas;   // the collage's tiles so far, the view's size
  PixelCanvas tileCanvas;      // the collage's newest tile over what it covers
  ViewEffect viewEffect;       // the transition or autoscroll under way, if any
  HFONT screenNameFont = nullptr;
  HFONT statusFont = nullptr;  // the status bar's, at the window's DPI
  // What the view bitmap holds, so that a repaint of the same view only copies it.
  struct ComposedView {
    std::uint32_t pictureGeneration = 0;
    std::uint32_t viewVersion = 0;
    int width = 0;
    int height = 0;
    int zoomPercent = 0;
    int layout = 0;
    int background = 0;
    int scrollX = 0;
    int scrollY = 0;
    std::uint32_t animationFrame = 0;
    bool valid = false;
    bool operator==(const ComposedView& o) const {
      return valid && o.valid && pictureGeneration == o.pictureGeneration && viewVersion == o.viewVersion &&
             width == o.width && height == o.height && zoomPercent == o.zoomPercent && layout == o.layout &&
             background == o.background && scrollX == o.scrollX && scrollY == o.scrollY &&
             animationFrame == o.animationFrame;
    }
  };
  ComposedView composed_;
  std::uint32_t viewVersion = 0;  // counts the refreshes: each one lays the view out anew
  HDC spareDC = nullptr;  // a memory context the prepared pictures are copied through

  NOTIFYICONDATAW trayIcon = {};
  ULONG_PTR imagingToken = 0;

  // Paths
  PathText programFolder;
  PathText settingsPath;
  PathText languagePath;
  PathText errorLogPath;
  PathText wallpaperPath;
  PathText archiveLogPath;
  PathText helpPath;
  PathText saveAsPath;

  // Settings, and the switches that are never saved
  vistelo::Settings settings;
  bool noShell = false;
  bool noMenu = false;
  bool blend = false;
  int blendOpacity = 127;
  bool landscapeOnly = false;
  bool portraitOnly = false;

  // Slideshow clock
  vistelo::SlideClock clock;
  bool modalPause = false;  // clock.modalPause(), copied after each clock operation; never set it

  // View state
  int zoomPercent = 0;
  int appliedRotation = 0;
  bool manualZoom = false;
  int scrollX = 0;
  int scrollY = 0;
  int overflowX = 0;
  int overflowY = 0;
  bool dragScroll = false;
  vistelo::WheelNotches wheelNotches;
  bool dragging = false;  // a left-button drag holds the mouse and the slideshow clock
  int scrollBase = 100;
  bool scrollEstablished = false;
  int windowedLayout = 0;
  // The entry whose picture the last plain paint showed, and the one on screen now: a
  // transition runs when they differ.
  std::uint32_t lastShownIndex = 99999;
  std::wstring lastShownPath;
  std::uint32_t onScreenIndex = 99999;
  bool collageTileDue = false;  // the next collage paint adds a tile of the picture on screen
  vistelo::DrawRect shownPlace;  // where the last paint put the picture, and at what size

  // The main popup menu's pinned levels, for this run only.
  vistelo::MenuPins menuPins;

  // The picture on screen, and the pictures prepared or being prepared around it.
  std::unique_ptr<PreparedPicture> onScreen;
  std::uint32_t shownGeneration = 0;  // changes whenever the pixels on screen do
  vistelo::RotateFlip userTurn = vistelo::RotateFlip::RotateNoneFlipNone;  // the user's turns of it
  std::unique_ptr<PictureWorker> pictureWorker;
  std::unique_ptr<WallpaperWorker> wallpaperWorker;  // made at the first wallpaper
  std::unique_ptr<PasteWorker> pasteWorker;          // made at the first paste
  std::uint32_t wallpaperRequest = 0;                // the newest; results of older ones are stale
  vistelo::ShowState pictureShow;
  HotkeyRecord hotkey;

  // Exhibit
  vistelo::Exhibit exhibit;
  vistelo::FindRecord findRecord;  // the last search, kept for the whole run
  vistelo::ScanBatchQueue scanBatches;  // filled by the walk's thread; outlives the worker
  ScanWorker scanWorker{scanBatches};
  std::uint32_t scanGeneration = 0;  // the walk whose batches are taken; others are stale
  bool firstResultPending = false;
  bool rebuildAfterScan = false;     // a format switch waits for the running walk
  ScanJob scanOrder;                 // the order the running walk sorts its list by
  vistelo::WalkChanges walkChanges;  // removals and stamps made while the walk runs
  std::unordered_set<std::wstring> loggedFailures;  // errors.log names a file once a run
  bool errorLogFailureSaid = false;
  FolderWatcher folderWatcher;
  vistelo::RefreshKeeping refreshes;  // whose news counts; a refresh waiting to run

  // The catalog's thumbnails, kept between its openings, and the threads that make them.
  vistelo::ThumbnailCache thumbnailCache{kThumbnailCacheBytes};
  std::unique_ptr<ThumbnailWorker> thumbnailWorker;

  std::vector<int> enabledTransitions;
  std::mt19937 random;

  // Settings bookkeeping
  bool desktopFromFile = false;

 private:
  bool commandAllowed(const vistelo::CommandRow& row);
  vistelo::HoldFacts holdFacts() const;
  void runCommandRow(const vistelo::CommandRow& row);
  // A command on the picture acts on the entry of the picture on screen: false when
  // nothing of the list is on screen for it (app/command_hold.h).
  bool aimAtShownPicture(const vistelo::CommandRow& row);
  void runCommand(const vistelo::CommandRow& row);
  void stepThroughExhibit(bool forward);
  void toggleShapeFilter(bool landscape);
  void waitForFirstResult();
  void routeWaitMessage(MSG& message, HACCEL keys);
  void stopWalk();
  void onScanBatch(vistelo::ScanBatch&& batch);
  void finishScan(std::vector<vistelo::ExhibitEntry>&& sorted);
  vistelo::ExhibitView exhibitView() const;
  vistelo::FormatSwitches formatSwitches() const;
  void applyExhibitView(const vistelo::ExhibitView& view);
  void wallpaperFailed(int style);  // "Save failed" for a command, with the slideshow held
  int nestedLoops_ = 0;
  int catalogLoopDepth_ = -1;  // the nesting the catalog's own loop runs at while it is open
  bool closeRequested_ = false;
  bool closePosted_ = false;
  bool settingsSaved_ = false;  // saved when the logon ended; not again at teardown
  bool tornDown_ = false;
  bool revealPending_ = false;
  bool choosingHotkey_ = false;  // the hotkey dialog is open: the hotkey is being pressed to pick it
  bool waitingForFirstResult_ = false;
  bool refreshAsked_ = false;  // the next build is the watcher's refresh
  vistelo::CommandHold commandHold_;
  const vistelo::HeldCommand* runningHeld_ = nullptr;  // the held command being run, for its modifiers
  int pictureCommandsRunning_ = 0;  // commands on the picture under way (their dialogs open)
  void showPasted(std::unique_ptr<PreparedPicture> pasted);
  std::uint32_t pasteRequest_ = 0;     // the newest paste; older ones' pictures are stale
  std::uint32_t pasteGeneration_ = 0;  // the picture on screen when it was asked for
  bool pasteAwaited_ = false;
  bool showsNewPicture() const;  // the picture on screen is not the one the last plain paint showed
  void effectEnded();
  void armEffectTimer();
  std::uint32_t effectPicture_ = 0;  // the picture generation an effect began with
  bool clockHeld_ = false;           // the clock's timer waits for the effect's end
  std::uint32_t clockHeldFor_ = 0;
  void releaseDrawingObjects();
};
