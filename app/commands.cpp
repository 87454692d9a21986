// The command dispatcher: every menu item and accelerator key arrives here as a number.
// The command table says what each number needs and how it pauses the slideshow; this
// file runs the actions.
#include <windows.h>

#include "app/app_info.h"
#include "app/main_dialog.h"
#include "app/command_table.h"
#include "app/navigation.h"
#include "app/viewer.h"
#include "window/single_instance.h"
#include "fileops/wallpaper.h"
#include "config/string_tables.h"
#include "view/transition_list.h"
#include "window/window_frame.h"

using vistelo::CommandAction;
using vistelo::CommandPause;
using vistelo::CommandRow;

namespace {


}  // namespace

void Viewer::dispatchCommand(int id, bool fromUser) {
  if (fromUser && vistelo::commandFilteredOut(id, switches.noShell, switches.noMenu)) return;
  const CommandRow* row = vistelo::findCommandRow(id);
  if (row == nullptr) return;
  // A command that must wait (command_hold.h) is kept with the keyboard state of its own
  // message, and runs when what it waits for is over.
  const vistelo::HeldCommand command{id, fromUser, keyHeld(VK_SHIFT), keyHeld(VK_CONTROL), keyHeld(VK_MENU), {}};
  if (commandHold_.holds(command, holdFacts())) return;
  runCommandRow(*row);
}

vistelo::HoldFacts Viewer::holdFacts() const {
  vistelo::HoldFacts facts;
  facts.walkAwaited = folderScan.waitingForFirstResult();
  facts.pictureAwaited = pictureShow.waiting();
  facts.pictureCommandRunning = pictureCommandsRunning_ > 0;
  if (facts.pictureAwaited) facts.awaitedPath = pictureShow.awaitedPath();
  if (onScreen != nullptr) facts.shownPath = onScreen->facts.path;
  return facts;
}

void Viewer::runCommandRow(const CommandRow& row) {
  const bool onPicture = vistelo::actsOnPicture(row);
  if (onPicture && !aimAtShownPicture(row)) return;
  if (!commandAllowed(row)) return;

  // A close asked for while the command runs (Exit itself, or one arriving during a
  // dialog) is carried out once the command has returned, so no action ever runs on
  // a Viewer that is gone.
  enterNestedLoop();
  if (onPicture) ++pictureCommandsRunning_;
  if (row.pause == CommandPause::kDialog) {
    suspendClock(true);
    ShowCursor(TRUE);
  } else if (row.pause == CommandPause::kClock) {
    suspendClock(false);
  }
  if (row.toggled != nullptr) settings.*(row.toggled) = !(settings.*(row.toggled));
  runCommand(row);
  if (row.pause == CommandPause::kDialog) ShowCursor(FALSE);
  if (row.pause != CommandPause::kNone) resumeClock();
  if (onPicture) --pictureCommandsRunning_;
  leaveNestedLoop();
  // What came while its question or dialog was open waited behind it.
  if (onPicture) askToRunHeldCommands();
}

bool Viewer::aimAtShownPicture(const CommandRow& row) {
  std::uint32_t index = 0;
  const std::wstring* shownPath = onScreen != nullptr ? &onScreen->facts.path : nullptr;
  switch (vistelo::shownTarget(row, exhibit, shownPath, index)) {
    case vistelo::ShownTarget::kAsIs:
      return true;
    case vistelo::ShownTarget::kRealign:
      exhibit.currentIndex = index;
      exhibit.currentPath.assign(*shownPath);
      return true;
    case vistelo::ShownTarget::kRefuse:
      return false;
  }
  return false;
}

void Viewer::runHeldCommands() {
  // One run at a time, in order: a held command that opens a dialog must not see the
  // rest run under it. What has to wait again stays first in the queue, and the end of
  // that wait asks for the run again.
  if (runningHeld_ != nullptr) return;
  vistelo::HeldCommand command;
  while (!closing() && commandHold_.next(holdFacts(), command)) {
    const CommandRow* row = vistelo::findCommandRow(command.id);
    if (row == nullptr) continue;
    runningHeld_ = &command;
    runCommandRow(*row);
    runningHeld_ = nullptr;
  }
}

void Viewer::askToRunHeldCommands() {
  if (!commandHold_.empty() && !closing()) PostMessageW(mainWindow, WM_RUN_HELD_COMMANDS, 0, 0);
}

bool Viewer::modifierHeld(int virtualKey) const {
  if (runningHeld_ != nullptr) {
    if (virtualKey == VK_SHIFT) return runningHeld_->shift;
    if (virtualKey == VK_CONTROL) return runningHeld_->control;
    if (virtualKey == VK_MENU) return runningHeld_->alt;
  }
  return keyHeld(virtualKey);
}

bool Viewer::commandAllowed(const CommandRow& row) {
  if ((row.guards & vistelo::kNeedsIdle) && exhibit.scanBusy) return false;
  if ((row.guards & vistelo::kNeedsEntries) && exhibit.empty()) return false;
  if ((row.guards & vistelo::kNeedsNoCollage) && settings.collage) return false;
  if ((row.guards & vistelo::kNeedsRealFile) && isNotAFile()) return false;
  return true;
}

void Viewer::runCommand(const CommandRow& row) {
  switch (row.action) {
    case CommandAction::kNothing:
    case CommandAction::kLater:
      break;
    case CommandAction::kSlideshow:
      restartClock();
      break;
    case CommandAction::kTimerDialog:
      askNumber(row.value);
      restartClock();
      break;
    case CommandAction::kWindowMode:
      setMode(row.value);
      break;
    case CommandAction::kDecorate:
    case CommandAction::kAutoCenter:
    case CommandAction::kRoam:
    case CommandAction::kCorral:
    case CommandAction::kCenter:
    case CommandAction::kSavePreset:
    case CommandAction::kRestorePreset:
    case CommandAction::kProjector:
    case CommandAction::kScreenName:
    case CommandAction::kScreenCursor:
      windowCommand(row.action, row.value);
      break;
    case CommandAction::kStayOnTop:
      SetWindowPos(mainWindow, settings.ontop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                   SWP_NOSIZE | SWP_NOMOVE | SWP_NOREDRAW);
      break;
    case CommandAction::kLoopMode:
      settings.loop = row.value;
      break;
    case CommandAction::kExhibit:
      dispatchExhibitCommand(row.id);
      break;
    case CommandAction::kScroll:
      view.scrollBy(row.value == 0 ? -1 : row.value == 1 ? 1 : 0, row.value == 2 ? -1 : row.value == 3 ? 1 : 0);
      break;
    case CommandAction::kNext:
    case CommandAction::kPrevious:
      stepThroughExhibit(row.action == CommandAction::kNext);
      break;
    case CommandAction::kFirst:
    case CommandAction::kLast:
      if (exhibit.empty()) {
        view.showEmptyView();
        break;
      }
      exhibit.currentIndex = row.action == CommandAction::kFirst ? 0 : exhibit.count() - 1;
      showCurrent(row.action == CommandAction::kFirst);
      break;
    case CommandAction::kCurrent:
      // While a walk fills the list the entry is only placed again, not reloaded.
      if (exhibit.scanBusy) {
        refreshView();
      } else {
        showCurrent(true);
      }
      break;
    case CommandAction::kAutoRefresh:
      if (settings.autorefresh) {
        startWatcher();
      } else {
        stopWatcher();
      }
      break;
    case CommandAction::kAutofindType:
      settings.autofindtype = settings.autofindtype == row.value ? 0 : row.value;
      break;
    case CommandAction::kLandscape:
    case CommandAction::kPortrait:
      toggleShapeFilter(row.action == CommandAction::kLandscape);
      break;
    case CommandAction::kBookmark:
      settings.bookmark = static_cast<std::int32_t>(exhibit.currentIndex);
      break;
    case CommandAction::kGoToMark:
      if (settings.bookmark >= 0 && static_cast<std::uint32_t>(settings.bookmark) < exhibit.count()) {
        exhibit.currentIndex = static_cast<std::uint32_t>(settings.bookmark);
        showCurrent(true);
      }
      break;
    case CommandAction::kGoTo:
      askGoTo();
      break;
    case CommandAction::kFind:
    case CommandAction::kFindNext: {
      // A filter that left nothing shows the empty view.
      const FindParts parts{exhibit, findRecord, settings};
      if (row.action == CommandAction::kFind ? runFindDialog(parts, *this) : findFromCurrent(parts, *this, true))
        showCurrent(true);
      break;
    }
    case CommandAction::kCatalog:
      openCatalog();
      break;
    case CommandAction::kNumberDialog:
      askNumber(row.value);
      break;
    case CommandAction::kWrap:
      view.toggleWrap();
      break;
    case CommandAction::kCrop:
      view.toggleCrop();
      break;
    case CommandAction::kFit:
      view.zoomCommand(ZoomAction::kFit, row.value, modifierHeld(VK_MENU));
      break;
    case CommandAction::kZoomIn:
      view.zoomCommand(ZoomAction::kZoomIn, row.value, modifierHeld(VK_MENU));
      break;
    case CommandAction::kZoomOut:
      view.zoomCommand(ZoomAction::kZoomOut, row.value, modifierHeld(VK_MENU));
      break;
    case CommandAction::kActualSize:
      view.zoomCommand(ZoomAction::kActualSize, row.value, modifierHeld(VK_MENU));
      break;
    case CommandAction::kZoomLock:
      view.zoomCommand(ZoomAction::kZoomLock, row.value, modifierHeld(VK_MENU));
      break;
    case CommandAction::kZoomQuality:
      settings.zoomquality = row.value;
      prepareShownAgain();
      break;
    case CommandAction::kRotate:
    case CommandAction::kFlip:
      view.turnPicture(row.action == CommandAction::kFlip ? 0 : row.value);
      break;
    case CommandAction::kRotateLock:
      settings.rotation = view.state.appliedRotation;
      break;
    case CommandAction::kExifOrientation:
      if (onScreen != nullptr && onScreen->facts.orientation != 1) showCurrent(true);
      break;
    case CommandAction::kSendShortcut:
      if (row.value == 1) {
        fileCommands().sendShortcut(settings.desktop.c_str(), exhibit.currentPath.c_str());
      } else if (fileCommands().folderFor(false)) {
        fileCommands().sendShortcut(settings.favorites.c_str(), exhibit.currentPath.c_str());
      }
      break;
    case CommandAction::kSendCopy:
      if (row.value == 1) {
        fileCommands().sendCopy(settings.desktop.c_str());
      } else if (fileCommands().folderFor(row.value == 2)) {
        fileCommands().sendCopy(row.value == 2 ? settings.archive.c_str() : settings.favorites.c_str());
      }
      break;
    case CommandAction::kPickFolder:
      fileCommands().pickFavoritesOrArchive(row.value == 1);
      break;
    case CommandAction::kMoveToArchive:
    case CommandAction::kCopyOrMove:
    case CommandAction::kSaveAsImage:
    case CommandAction::kRecycle:
      // The program's own change to the watched folder is no news to the watcher.
      if (settings.autorefresh) stopWatcher();
      if (row.action == CommandAction::kMoveToArchive) fileCommands().archiveCurrent();
      if (row.action == CommandAction::kCopyOrMove) fileCommands().copyOrMoveAs(row.value == 1);
      if (row.action == CommandAction::kSaveAsImage) fileCommands().saveAsImage();
      if (row.action == CommandAction::kRecycle) fileCommands().recycleCurrent();
      if (settings.autorefresh && !closing()) startWatcher();
      break;
    case CommandAction::kCopyImage:
      view.copyImage();
      break;
    case CommandAction::kCopyView:
      view.copyView();
      break;
    case CommandAction::kPaste:
      pasteFromClipboard();
      break;
    case CommandAction::kCollage:
      toggleCollage();
      break;
    case CommandAction::kTransition:
      vistelo::toggleTransition(enabledTransitions, row.value);
      break;
    case CommandAction::kAllTransitions:
      enabledTransitions = vistelo::allTransitions();
      break;
    case CommandAction::kNoTransitions:
      enabledTransitions.clear();
      break;
    case CommandAction::kCaption:
      view.updateCaption();
      break;
    case CommandAction::kStatusBar:
      view.toggleStatusBar();
      break;
    case CommandAction::kBackgroundColour:
      view.chooseBackgroundColour();
      break;
    case CommandAction::kLayout:
      setLayout(row.value);
      break;
    case CommandAction::kTrayIcon:
      // Applying it shows the window, which the wallpaper mode keeps hidden.
      if (settings.layer != 2) {
        settings.trayicon = !settings.trayicon;
        trayIcon.applySetting(settings.trayicon);
      }
      break;
    case CommandAction::kHotkeyDialog:
      askHotkey();
      break;
    case CommandAction::kCloseOtherInstances:
      closeOtherInstances(mainWindow, hotkey);
      break;
    case CommandAction::kFullscreenLayout:
      settings.fullscreenlayout = row.value;
      if (settings.layer == 1) {
        settings.layout = row.value;
        refreshView();
      }
      break;
    case CommandAction::kWallpaper:
      wallpaper.make(row.value);
      break;
    case CommandAction::kClearWallpaper:
      ::clearWallpaper();
      break;
    case CommandAction::kRestoreWallpaper:
      ::restoreWallpaper();
      break;
    case CommandAction::kShellView:
    case CommandAction::kShellExplore:
    case CommandAction::kOpenWith:
    case CommandAction::kHelp:
      launchShell(row.action);
      break;
    case CommandAction::kProgramDialog:
      askProgram(row.value);
      break;
    case CommandAction::kSaveNow:
      saveNow();
      break;
    case CommandAction::kSaveAs:
      chooseSettingsFile();
      break;
    case CommandAction::kMenu:
      openMenuFromKey();
      break;
    case CommandAction::kAbout:
      showAboutBox();
      break;
    case CommandAction::kCodecList:
      showCodecList();
      break;
    case CommandAction::kAnimate:
      animation.animateSwitched();
      break;
    case CommandAction::kExit:
      SendMessageW(mainWindow, WM_CLOSE, 0, 0);
      break;
    case CommandAction::kPin:
      pinMenu(row.id);
      break;
  }
}

void Viewer::stepThroughExhibit(bool forward) {
  if (exhibit.empty()) {
    view.showEmptyView();
    return;
  }
  const std::uint32_t step = vistelo::stepSize(modifierHeld(VK_SHIFT), modifierHeld(VK_CONTROL));
  exhibit.currentIndex = forward ? vistelo::stepForward(exhibit.count(), exhibit.currentIndex, step)
                                 : vistelo::stepBackward(exhibit.count(), exhibit.currentIndex, step);
  showCurrent(forward);
}

void Viewer::toggleShapeFilter(bool landscape) {
  bool& chosen = landscape ? switches.landscape : switches.portrait;
  chosen = !chosen;
  if (!chosen) return;
  (landscape ? switches.portrait : switches.landscape) = false;
  showCurrent(true);
}

bool Viewer::isNotAFile() {
  if (!exhibit.showsClipboardPicture()) return false;
  showMessage(vistelo::langTable().messageText(vistelo::kMsgNotAFile), MB_ICONINFORMATION);
  return true;
}
