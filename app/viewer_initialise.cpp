// The start-up sequence: from the settings file and the command line to the first
// picture on screen.
#include <windows.h>
#include <shlobj.h>

#include <string>

#include "app/app_info.h"
#include "app/command_ids.h"
#include "app/main_dialog.h"
#include "app/viewer.h"
#include "config/file_io_win.h"
#include "config/language.h"
#include "config/settings_file.h"
#include "config/string_tables.h"
#include "exhibit/shell_link.h"
#include "exhibit/shell_shortcuts.h"
#include "resources/resource_ids.h"
#include "window/show_hide_hotkey.h"
#include "window/single_instance.h"
#include "window/window_frame.h"

namespace {

// How long the window stays hidden at start for its first picture.
constexpr UINT kRevealMilliseconds = 1000;

RECT grown(const RECT& r, int dx, int dy) { return {r.left - dx, r.top - dy, r.right + dx, r.bottom + dy}; }

}  // namespace

void Viewer::initialise() {
  wchar_t folder[MAX_PATH];
  const DWORD length = GetCurrentDirectoryW(MAX_PATH, folder);
  if (length == 0 || length >= MAX_PATH || !exhibit.exhibitRoot.assign(folder)) exhibit.exhibitRoot.clear();

  settings.favorites.clear();
  settings.archive.clear();
  paths.saveAsPath.clear();
  exhibit.currentPath.clear();
  settings.imageViewer.clear();
  settings.fileManager.assign(L"explorer.exe");

  place.initialise();
  const int screenWidth = place.monitorRect.right;
  const int screenHeight = place.monitorRect.bottom;

  RECT window;
  GetWindowRect(mainWindow, &window);
  settings.windowRect = toRect32(window);
  settings.presets[0] = toRect32(grown(window, place.scaled(56), place.scaled(31)));
  settings.presets[1] = toRect32(grown(window, place.scaled(136), place.scaled(76)));
  settings.presets[2] = toRect32(grown(window, place.scaled(216), place.scaled(121)));
  settings.presets[3] = {0, 0, screenWidth / 5 + 2 * place.frameWidth, screenHeight};
  settings.presets[4] = {screenWidth - 2 * place.frameWidth - screenWidth / 5, 0, screenWidth, screenHeight};

  enabledTransitions.clear();
  for (int n = 0; n < vistelo::kTransitionCount; ++n) enabledTransitions.push_back(n);

  locateFilesAndConfigure();
  if (closing()) return;

  // A root that is not there is reported (once) before anything is built from it, and
  // the program's folder stands in; a root without pictures lets the user pick another.
  if (isUnavailable(exhibit.exhibitRoot.c_str())) {
    std::wstring text = exhibit.exhibitRoot.c_str();
    text += L' ';
    text += vistelo::langTable().messageText(vistelo::kMsgIsUnavailable);
    showMessage(text.c_str(), MB_ICONEXCLAMATION);
    if (isUnavailable(exhibit.exhibitRoot.c_str())) exhibit.exhibitRoot = paths.programFolder;
  }
  findSystemCodecs();
  if (!folderScan.buildExhibit(exhibit.exhibitRoot.c_str()) && !closing()) folders.pickRoot(true);
  // A close asked for while the first pictures were awaited: the window closes as it is.
  if (closing()) return;

  if (settings.autorefresh) startWatcher();

  if (settings.layer == 1 || settings.layer == 2) {
    const int mode = settings.layer;
    settings.layer = 0;
    setMode(mode);
  }

  exhibit.currentIndex = 0;
  if (!exhibit.empty() && !exhibit.currentPath.empty()) {
    const std::int32_t found = exhibit.indexOfPath(exhibit.currentPath.c_str(), shellShortcuts());
    if (found != vistelo::Exhibit::kNotFound) exhibit.currentIndex = static_cast<std::uint32_t>(found);
  }
  showCurrent(true);

  if (settings.launch && !switches.noMenu && !switches.noShell) {
    dispatchCommand(vistelo::kCmdCatalog);
    return;
  }
  // The window appears with its first picture, already wrapped around it; when that
  // takes long (a slow file, a long run of bad ones) it appears without waiting more.
  if (pictures.waiting()) {
    revealPending_ = true;
    SetTimer(mainWindow, kRevealTimer, kRevealMilliseconds, nullptr);
  } else {
    revealWindow();
  }
}

void Viewer::revealWindow() {
  if (revealPending_) KillTimer(mainWindow, kRevealTimer);
  revealPending_ = false;
  if (settings.layer != 2) ShowWindow(mainWindow, SW_SHOWNORMAL);
  // The first picture came while the window was still hidden, so a slideshow starts
  // counting only now that the window can be seen.
  resumeClock();
}

void Viewer::locateFilesAndConfigure() {
  wchar_t module[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, module, MAX_PATH);
  if (length > 0 && length < MAX_PATH) {
    std::wstring folder(module, length);
    folder.resize(folder.find_last_of(L'\\') == std::wstring::npos ? 0 : folder.find_last_of(L'\\'));
    paths.programFolder.assign(folder);
    // A path that would not fit its buffer stays empty: that file is then not used.
    const auto derive = [&folder](vistelo::PathText& path, const wchar_t* name) {
      if (!path.assign(folder + name)) path.clear();
    };
    derive(paths.settingsPath, L"\\vistelo.ini");
    derive(paths.languagePath, L"\\vistelo.lang.ini");
    derive(paths.errorLogPath, L"\\errors.log");
    derive(paths.wallpaperPath, L"\\vistelowall.jpg");
    derive(paths.archiveLogPath, L"\\archived.log");
    derive(paths.helpPath, L"\\Vistelo.txt");
  }

  // The only copy: the others end first and save, so their settings are the ones read
  // here and are not overwritten by this copy's at its end. A copy that does not end in
  // time (a message box of its own open, hung) is left: this one goes on with the file
  // as it is, and the copy that ends last leaves its settings.
  if (singleInstanceAsked()) closeOtherInstancesBeforeStart(mainWindow);
  settings.folder.clear();
  vistelo::scaleScreenSizeDefaults(place.dpi, settings);
  settingsFile.read();
  applyCommandLine();
  setUpWindow();
  captureMenuTextsAndReadLanguage(paths.languagePath.c_str());
}

void Viewer::setUpWindow() {
  place.applyTranslucency(switches.blend, switches.blendOpacity);
  if (settings.crop) changeStyle(mainWindow, 0, WS_CAPTION | WS_THICKFRAME);
  if (settings.trayicon) {
    trayIcon.add();
  } else {
    SetWindowLongPtrW(mainWindow, GWL_EXSTYLE, GetWindowLongPtrW(mainWindow, GWL_EXSTYLE) | WS_EX_APPWINDOW);
  }
  if (settings.decorate) {
    changeStyle(mainWindow, WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, 0);
  } else {
    changeStyle(mainWindow, 0, WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
  }
  if (view.backgroundBrush != nullptr) DeleteObject(view.backgroundBrush);
  view.backgroundBrush = CreateSolidBrush(static_cast<COLORREF>(settings.bgcolor));

  if (!settings.wrap) {
    if (settings.corral) {
      place.corral();
    } else {
      place.moveTo(usableWindowRect(settings.windowRect));
    }
  }
  if (settings.statusbar && !status.shown() && !settings.crop && settings.layer != 1) view.createStatusBar();

  markAsInstance(mainWindow);
  registerShowHideHotkey(mainWindow, showHide.hotkey, settings);
  if (settings.singleinstance) closeOtherInstances(mainWindow, showHide.hotkey);

  if (!settings.desktop.empty()) {
    settingsFile.desktopFromFile = true;
  } else {
    wchar_t desktop[MAX_PATH] = L"";
    if (SUCCEEDED(desktopDirectory(desktop))) settings.desktop.assign(desktop);
  }

  if (settings.projector) {
    if (GetSystemMetrics(SM_CMONITORS) < 2) {
      settings.projector = false;
      if (settings.layer == 1) dispatchCommand(vistelo::kCmdFullscreen);
    } else {
      place.findProjector();
    }
  }
}
