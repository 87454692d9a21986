// The command dispatcher: every menu item and accelerator key arrives here as a number.
// The command table says what each number needs and how it pauses the slideshow; this
// file runs the actions.
#include <windows.h>

#include "app/app_info.h"
#include "app/command_runner.h"
#include "app/command_table.h"
#include "app/main_dialog.h"
#include "app/navigation.h"
#include "app/viewer.h"
#include "config/string_tables.h"
#include "fileops/wallpaper.h"
#include "view/transition_list.h"
#include "window/single_instance.h"
#include "window/window_frame.h"

using vistelo::CommandAction;
using vistelo::CommandPause;
using vistelo::CommandRow;

// A command from the user is dropped at once when the no-shell or no-menu switch filters it out.
// Commands not from the user skip that filter, and an id with no table row does nothing. Shift,
// Ctrl and Alt are read here, when the message arrives, so a command that is held replays with the
// keys it came with rather than whatever is pressed when it finally runs.
void CommandRunner::dispatch(int id, bool fromUser) {
  if (fromUser && vistelo::commandFilteredOut(id, viewer_.switches.noShell, viewer_.switches.noMenu)) return;
  const CommandRow* row = vistelo::findCommandRow(id);
  if (row == nullptr) return;
  // A command that must wait (command_hold.h) is kept with the keyboard state of its own
  // message, and runs when what it waits for is over.
  const vistelo::HeldCommand command{id, fromUser, keyHeld(VK_SHIFT), keyHeld(VK_CONTROL), keyHeld(VK_MENU), {}};
  // When the hold queue takes the command, it runs later through runHeld, not here.
  if (hold_.holds(command, holdFacts())) return;
  runCommandRow(*row);
}

// Takes a snapshot of what a command may have to wait for: the folder walk's first result, a
// picture still loading, and a picture command already under way. awaitedPath is filled only while
// a picture is awaited, and shownPath stays empty when nothing is on screen.
vistelo::HoldFacts CommandRunner::holdFacts() const {
  vistelo::HoldFacts facts;
  facts.walkAwaited = viewer_.folderScan.waitingForFirstResult();
  facts.pictureAwaited = viewer_.pictures.waiting();
  facts.pictureCommandRunning = pictureCommandsRunning_ > 0;
  if (facts.pictureAwaited) facts.awaitedPath = viewer_.pictures.awaitedPath();
  if (viewer_.onScreen != nullptr) facts.shownPath = viewer_.onScreen->facts.path;
  return facts;
}

// The order matters. First the command is aimed at the shown picture, then the guards are checked,
// and only then does the nested-loop bracket open. A refused command therefore leaves no counter,
// clock or cursor change behind.
void CommandRunner::runCommandRow(const CommandRow& row) {
  const bool onPicture = vistelo::actsOnPicture(row);
  if (onPicture && !aimAtShownPicture(row)) return;
  if (!commandAllowed(row)) return;

  // A close asked for while the command runs (Exit itself, or one arriving during a
  // dialog) is carried out once the command has returned, so no action ever runs on
  // a Viewer that is gone.
  viewer_.enterNestedLoop();
  // holdFacts reports this counter as pictureCommandRunning. A command that arrives while this one
  // is still inside a dialog's loop is then held instead of running under it.
  if (onPicture) ++pictureCommandsRunning_;
  if (row.pause == CommandPause::kDialog) {
    viewer_.suspendClock(true);
    ShowCursor(TRUE);
  } else if (row.pause == CommandPause::kClock) {
    viewer_.suspendClock(false);
  }
  // The setting that the row's member pointer names is flipped before the action runs, so an
  // action that reads that setting sees its new value.
  if (row.toggled != nullptr) viewer_.settings.*(row.toggled) = !(viewer_.settings.*(row.toggled));
  runCommand(row);
  if (row.pause == CommandPause::kDialog) ShowCursor(FALSE);
  if (row.pause != CommandPause::kNone) viewer_.resumeClock();
  if (onPicture) --pictureCommandsRunning_;
  viewer_.leaveNestedLoop();
  // What came while its question or dialog was open waited behind it.
  if (onPicture) askToRunHeld();
}

// shownTarget decides whether the exhibit's current entry already matches the picture on screen.
// kRealign moves currentIndex and currentPath to the shown picture, so the command acts on what
// the user sees. shownPath is null when nothing is on screen. A value outside the three cases
// falls through to the final return and counts as refused.
bool CommandRunner::aimAtShownPicture(const CommandRow& row) {
  std::uint32_t index = 0;
  const std::wstring* shownPath = viewer_.onScreen != nullptr ? &viewer_.onScreen->facts.path : nullptr;
  switch (vistelo::shownTarget(row, viewer_.exhibit, shownPath, index)) {
    case vistelo::ShownTarget::kAsIs:
      return true;
    case vistelo::ShownTarget::kRealign:
      viewer_.exhibit.currentIndex = index;
      viewer_.exhibit.currentPath.assign(*shownPath);
      return true;
    case vistelo::ShownTarget::kRefuse:
      return false;
  }
  return false;
}

void CommandRunner::runHeld() {
  // One run at a time, in order: a held command that opens a dialog must not see the
  // rest run under it. What has to wait again stays first in the queue, and the end of
  // that wait asks for the run again.
  if (runningHeld_ != nullptr) return;
  vistelo::HeldCommand command;
  // The loop stops when the viewer is closing, or when next declines because the queue is empty or
  // its head has to wait again. A command whose id has no row is dropped.
  while (!viewer_.closing() && hold_.next(holdFacts(), command)) {
    const CommandRow* row = vistelo::findCommandRow(command.id);
    if (row == nullptr) continue;
    // runningHeld_ points at this local copy only while its row runs, so modifierHeld answers with
    // the recorded keys. While it is set, a nested call to runHeld (for example from a dialog's
    // loop) returns at once.
    runningHeld_ = &command;
    runCommandRow(*row);
    runningHeld_ = nullptr;
  }
}

void CommandRunner::askToRunHeld() {
  // Nothing is posted when the queue is empty or the window is closing, so no stray
  // WM_RUN_HELD_COMMANDS arrives during shutdown.
  if (!hold_.empty() && !viewer_.closing()) PostMessageW(viewer_.mainWindow, WM_RUN_HELD_COMMANDS, 0, 0);
}

// During a held command, Shift, Ctrl and Alt come from the state recorded at dispatch. Any other
// key, and every key outside a held run, is read live.
bool CommandRunner::modifierHeld(int virtualKey) const {
  if (runningHeld_ != nullptr) {
    if (virtualKey == VK_SHIFT) return runningHeld_->shift;
    if (virtualKey == VK_CONTROL) return runningHeld_->control;
    if (virtualKey == VK_MENU) return runningHeld_->alt;
  }
  return keyHeld(virtualKey);
}

// Each guard bit is tested on its own and the first failure refuses the command. Only the
// real-file guard tells the user why, through isNotAFile; the other guards refuse silently.
bool CommandRunner::commandAllowed(const CommandRow& row) {
  if ((row.guards & vistelo::kNeedsIdle) && viewer_.exhibit.scanBusy) return false;
  if ((row.guards & vistelo::kNeedsEntries) && viewer_.exhibit.empty()) return false;
  if ((row.guards & vistelo::kNeedsNoCollage) && viewer_.settings.collage) return false;
  if ((row.guards & vistelo::kNeedsRealFile) && isNotAFile()) return false;
  return true;
}

void CommandRunner::runCommand(const CommandRow& row) {
  switch (row.action) {
    case CommandAction::kNothing:
    case CommandAction::kLater:
      break;
    case CommandAction::kSlideshow:
      viewer_.restartClock();
      break;
    case CommandAction::kTimerDialog:
      askNumber(row.value);
      viewer_.restartClock();
      break;
    case CommandAction::kWindowMode:
      viewer_.setMode(row.value);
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
      // With SWP_NOSIZE and SWP_NOMOVE, only the z-order changes, following the ontop setting.
      SetWindowPos(viewer_.mainWindow, viewer_.settings.ontop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                   SWP_NOSIZE | SWP_NOMOVE | SWP_NOREDRAW);
      break;
    case CommandAction::kLoopMode:
      viewer_.settings.loop = row.value;
      break;
    case CommandAction::kExhibit:
      dispatchExhibitCommand(row.id);
      break;
    case CommandAction::kScroll:
      // row.value selects the direction. 0 scrolls by (-1, 0), 1 by (1, 0), 2 by (0, -1), 3 by (0,
      // 1), and any other value by (0, 0).
      viewer_.view.scrollBy(row.value == 0 ? -1 : row.value == 1 ? 1 : 0, row.value == 2 ? -1 : row.value == 3 ? 1 : 0);
      break;
    case CommandAction::kNext:
    case CommandAction::kPrevious:
      stepThroughExhibit(row.action == CommandAction::kNext);
      break;
    case CommandAction::kFirst:
    case CommandAction::kLast:
      // The empty check also keeps count() - 1 from wrapping the unsigned index; with a count of 0
      // it would become 4294967295.
      if (viewer_.exhibit.empty()) {
        viewer_.view.showEmptyView();
        break;
      }
      // First goes to index 0 and calls showCurrent(true); Last goes to count - 1 and calls
      // showCurrent(false). The flag has the same meaning as `forward` in stepThroughExhibit.
      viewer_.exhibit.currentIndex = row.action == CommandAction::kFirst ? 0 : viewer_.exhibit.count() - 1;
      viewer_.showCurrent(row.action == CommandAction::kFirst);
      break;
    case CommandAction::kCurrent:
      // While a walk fills the list the entry is only placed again, not reloaded.
      if (viewer_.exhibit.scanBusy) {
        viewer_.refreshView();
      } else {
        viewer_.showCurrent(true);
      }
      break;
    case CommandAction::kAutoRefresh:
      if (viewer_.settings.autorefresh) {
        viewer_.startWatcher();
      } else {
        viewer_.stopWatcher();
      }
      break;
    case CommandAction::kAutofindType:
      // Choosing the active type again turns it off. With a value of 3, an autofindtype of 3
      // becomes 0, and anything else becomes 3.
      viewer_.settings.autofindtype = viewer_.settings.autofindtype == row.value ? 0 : row.value;
      break;
    case CommandAction::kLandscape:
    case CommandAction::kPortrait:
      toggleShapeFilter(row.action == CommandAction::kLandscape);
      break;
    case CommandAction::kBookmark:
      viewer_.settings.bookmark = static_cast<std::int32_t>(viewer_.exhibit.currentIndex);
      break;
    case CommandAction::kGoToMark:
      // The bookmark is kept as a signed number and used only when it lies inside the current
      // list. A negative mark does nothing, and so does a mark of 7 once the list has shrunk to 5
      // entries.
      if (const std::int32_t mark = viewer_.settings.bookmark;
          mark >= 0 && static_cast<std::uint32_t>(mark) < viewer_.exhibit.count()) {
        viewer_.exhibit.currentIndex = static_cast<std::uint32_t>(mark);
        viewer_.showCurrent(true);
      }
      break;
    case CommandAction::kGoTo:
      askGoTo();
      break;
    case CommandAction::kFind:
    case CommandAction::kFindNext: {
      // A filter that left nothing shows the empty view.
      const FindParts parts{viewer_.exhibit, viewer_.findRecord, viewer_.settings};
      // Find runs the dialog and FindNext searches on from the current entry. The entry is shown
      // again only when either of them returns true.
      if (row.action == CommandAction::kFind ? runFindDialog(parts, viewer_) : findFromCurrent(parts, viewer_, true))
        viewer_.showCurrent(true);
      break;
    }
    case CommandAction::kCatalog:
      viewer_.openCatalog();
      break;
    case CommandAction::kNumberDialog:
      askNumber(row.value);
      break;
    case CommandAction::kWrap:
      viewer_.view.toggleWrap();
      break;
    case CommandAction::kCrop:
      viewer_.view.toggleCrop();
      break;
    case CommandAction::kFit:
      // Alt is read through modifierHeld, so a held zoom command uses the Alt state it arrived
      // with.
      viewer_.view.zoomCommand(ZoomAction::kFit, row.value, modifierHeld(VK_MENU));
      break;
    case CommandAction::kZoomIn:
      viewer_.view.zoomCommand(ZoomAction::kZoomIn, row.value, modifierHeld(VK_MENU));
      break;
    case CommandAction::kZoomOut:
      viewer_.view.zoomCommand(ZoomAction::kZoomOut, row.value, modifierHeld(VK_MENU));
      break;
    case CommandAction::kActualSize:
      viewer_.view.zoomCommand(ZoomAction::kActualSize, row.value, modifierHeld(VK_MENU));
      break;
    case CommandAction::kZoomLock:
      viewer_.view.zoomCommand(ZoomAction::kZoomLock, row.value, modifierHeld(VK_MENU));
      break;
    case CommandAction::kZoomQuality:
      viewer_.settings.zoomquality = row.value;
      viewer_.prepareShownAgain();
      break;
    case CommandAction::kRotate:
    case CommandAction::kFlip:
      // A flip always passes 0, while a rotation passes the row's value.
      viewer_.view.turnPicture(row.action == CommandAction::kFlip ? 0 : row.value);
      break;
    case CommandAction::kRotateLock:
      // Whatever rotation the view has applied right now becomes the stored rotation.
      viewer_.settings.rotation = viewer_.view.state.appliedRotation;
      break;
    case CommandAction::kExifOrientation:
      // An EXIF orientation of 1 needs no transform, so the picture is loaded again only when it
      // carries some other orientation.
      if (viewer_.onScreen != nullptr && viewer_.onScreen->facts.orientation != 1) viewer_.showCurrent(true);
      break;
    case CommandAction::kSendShortcut:
      // A value of 1 sends the shortcut to the desktop. Otherwise it goes to the favourites, and
      // only when folderFor(false) returns true.
      if (row.value == 1) {
        viewer_.fileCommands().sendShortcut(viewer_.settings.desktop.c_str(), viewer_.exhibit.currentPath.c_str());
      } else if (viewer_.fileCommands().folderFor(false)) {
        viewer_.fileCommands().sendShortcut(viewer_.settings.favorites.c_str(), viewer_.exhibit.currentPath.c_str());
      }
      break;
    case CommandAction::kSendCopy:
      // A value of 1 copies to the desktop. A value of 2 copies to the archive when
      // folderFor(true) agrees, and any other value copies to the favourites when folderFor(false)
      // agrees.
      if (row.value == 1) {
        viewer_.fileCommands().sendCopy(viewer_.settings.desktop.c_str());
      } else if (viewer_.fileCommands().folderFor(row.value == 2)) {
        const vistelo::Settings& settings = viewer_.settings;
        viewer_.fileCommands().sendCopy(row.value == 2 ? settings.archive.c_str() : settings.favorites.c_str());
      }
      break;
    case CommandAction::kPickFolder:
      viewer_.fileCommands().pickFavoritesOrArchive(row.value == 1);
      break;
    case CommandAction::kMoveToArchive:
    case CommandAction::kCopyOrMove:
    case CommandAction::kSaveAsImage:
    case CommandAction::kRecycle:
      // The program's own change to the watched folder is no news to the watcher.
      if (viewer_.settings.autorefresh) viewer_.stopWatcher();
      if (row.action == CommandAction::kMoveToArchive) viewer_.fileCommands().archiveCurrent();
      if (row.action == CommandAction::kCopyOrMove) viewer_.fileCommands().copyOrMoveAs(row.value == 1);
      if (row.action == CommandAction::kSaveAsImage) viewer_.fileCommands().saveAsImage();
      if (row.action == CommandAction::kRecycle) viewer_.fileCommands().recycleCurrent();
      // The watcher is restarted only when the viewer is not closing, since the file action may
      // have led to a close.
      if (viewer_.settings.autorefresh && !viewer_.closing()) viewer_.startWatcher();
      break;
    case CommandAction::kCopyImage:
      viewer_.view.copyImage();
      break;
    case CommandAction::kCopyView:
      viewer_.view.copyView();
      break;
    case CommandAction::kPaste:
      viewer_.pasteFromClipboard();
      break;
    case CommandAction::kCollage:
      viewer_.toggleCollage();
      break;
    case CommandAction::kTransition:
      vistelo::toggleTransition(viewer_.enabledTransitions, row.value);
      break;
    case CommandAction::kAllTransitions:
      viewer_.enabledTransitions = vistelo::allTransitions();
      break;
    case CommandAction::kNoTransitions:
      viewer_.enabledTransitions.clear();
      break;
    case CommandAction::kCaption:
      viewer_.view.updateCaption();
      break;
    case CommandAction::kStatusBar:
      viewer_.view.toggleStatusBar();
      break;
    case CommandAction::kBackgroundColour:
      viewer_.view.chooseBackgroundColour();
      break;
    case CommandAction::kLayout:
      viewer_.setLayout(row.value);
      break;
    case CommandAction::kTrayIcon:
      // Applying it shows the window, which the wallpaper mode keeps hidden.
      if (viewer_.settings.layer != 2) {
        viewer_.settings.trayicon = !viewer_.settings.trayicon;
        viewer_.trayIcon.applySetting(viewer_.settings.trayicon);
      }
      break;
    case CommandAction::kHotkeyDialog:
      viewer_.showHide.chooseHotkey();
      break;
    case CommandAction::kCloseOtherInstances:
      closeOtherInstances(viewer_.mainWindow, viewer_.showHide.hotkey);
      break;
    case CommandAction::kFullscreenLayout:
      // fullscreenlayout is always stored. The live layout changes, and the view is refreshed,
      // only while layer is 1.
      viewer_.settings.fullscreenlayout = row.value;
      if (viewer_.settings.layer == 1) {
        viewer_.settings.layout = row.value;
        viewer_.refreshView();
      }
      break;
    case CommandAction::kWallpaper:
      viewer_.wallpaper.make(row.value);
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
      viewer_.settingsFile.saveNow();
      break;
    case CommandAction::kSaveAs:
      viewer_.settingsFile.chooseFile();
      break;
    case CommandAction::kMenu:
      viewer_.menu.openFromKey();
      break;
    case CommandAction::kAbout:
      showAboutBox();
      break;
    case CommandAction::kCodecList:
      showCodecList();
      break;
    case CommandAction::kAnimate:
      viewer_.animation.animateSwitched();
      break;
    case CommandAction::kExit:
      // SendMessageW handles WM_CLOSE before it returns, which is still inside the nested-loop
      // bracket, so the close itself takes effect after runCommandRow leaves that bracket.
      SendMessageW(viewer_.mainWindow, WM_CLOSE, 0, 0);
      break;
    case CommandAction::kPin:
      viewer_.menu.pin(row.id);
      break;
  }
}

void CommandRunner::stepThroughExhibit(bool forward) {
  if (viewer_.exhibit.empty()) {
    viewer_.view.showEmptyView();
    return;
  }
  // The step size comes from Shift and Ctrl, read through modifierHeld so a held step keeps its
  // recorded keys.
  const std::uint32_t step = vistelo::stepSize(modifierHeld(VK_SHIFT), modifierHeld(VK_CONTROL));
  vistelo::Exhibit& exhibit = viewer_.exhibit;
  exhibit.currentIndex = forward ? vistelo::stepForward(exhibit.count(), exhibit.currentIndex, step)
                                 : vistelo::stepBackward(exhibit.count(), exhibit.currentIndex, step);
  // The direction is passed on to showCurrent, in the same way kFirst passes true and kLast passes
  // false.
  viewer_.showCurrent(forward);
}

// The landscape and portrait filters are never both on. Turning one on turns the other off and
// shows the current entry again, while turning one off changes nothing else.
void CommandRunner::toggleShapeFilter(bool landscape) {
  bool& chosen = landscape ? viewer_.switches.landscape : viewer_.switches.portrait;
  chosen = !chosen;
  if (!chosen) return;
  (landscape ? viewer_.switches.portrait : viewer_.switches.landscape) = false;
  viewer_.showCurrent(true);
}

// Returns true only while the exhibit shows a picture from the clipboard. It tells the user why at
// the same point, so commandAllowed can refuse silently.
bool CommandRunner::isNotAFile() {
  if (!viewer_.exhibit.showsClipboardPicture()) return false;
  showMessage(vistelo::langTable().messageText(vistelo::kMsgNotAFile), MB_ICONINFORMATION);
  return true;
}
