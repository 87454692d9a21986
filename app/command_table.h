#pragma once
// The command table: for every command number of the menus and keys, the conditions
// it needs, how it pauses the slideshow, and what it does. The window layer runs the
// actions; the table itself needs no window.

#include <cstdint>

#include "config/settings.h"

namespace vistelo {

// Conditions checked before a command runs; a command refused by one does nothing,
// except `kNeedsRealFile`, which says "Not a file".
enum CommandGuard : std::uint8_t {
  kNeedsEntries = 1,    // the exhibit is not empty
  kNeedsIdle = 2,       // no folder scan is running
  kNeedsRealFile = 4,   // the current entry is not the pasted clipboard picture
  kNeedsNoCollage = 8,  // the collage is off
  // Acts on the picture on screen (its file, its pixels, its view): held while another
  // picture is awaited, and run once that one is on screen (command_hold.h).
  kActsOnPicture = 16,
};

enum class CommandPause : std::uint8_t {
  kNone,
  kClock,   // the slideshow clock stops for the command and resumes after it
  kDialog,  // the same, and the menu stays closed while the dialog is open
};

enum class CommandAction : std::uint8_t {
  kNothing,  // documenting items, toggles that need nothing more
  kLater,    // recognised; its subsystem acts on it when that exists
  kSlideshow,
  kTimerDialog,
  kWindowMode,
  kDecorate,
  kAutoCenter,
  kRoam,
  kCorral,
  kCenter,
  kSavePreset,
  kRestorePreset,
  kProjector,
  kScreenName,
  kScreenCursor,
  kStayOnTop,
  kLoopMode,
  kExhibit,  // sorting, rebuilding and folder steps
  kScroll,
  kNext,
  kPrevious,
  kFirst,
  kLast,
  kCurrent,
  kAutoRefresh,
  kAutofindType,
  kLandscape,
  kPortrait,
  kBookmark,
  kGoToMark,
  kGoTo,
  kFind,
  kFindNext,
  kCatalog,
  kNumberDialog,
  kWrap,
  kCrop,
  kFit,
  kZoomIn,
  kZoomOut,
  kActualSize,
  kZoomLock,
  kZoomQuality,
  kRotate,
  kFlip,
  kRotateLock,
  kExifOrientation,
  kAnimate,       // pictures that move play or stop
  kCodecList,     // the small dialog with the system's decoders
  kCollage,
  kSendShortcut,  // the value: 0 to the favorites, 1 to the desktop
  kSendCopy,      // 0 favorites, 1 desktop, 2 archive
  kPickFolder,    // 0 favorites, 1 archive
  kMoveToArchive,
  kCopyOrMove,    // 0 copy, 1 move or rename
  kSaveAsImage,
  kRecycle,
  kCopyImage,
  kCopyView,
  kPaste,
  kTransition,
  kAllTransitions,
  kNoTransitions,
  kCaption,
  kStatusBar,
  kBackgroundColour,
  kLayout,
  kFullscreenLayout,
  kTrayIcon,
  kHotkeyDialog,
  kCloseOtherInstances,
  kWallpaper,  // the value is the style, 1 to 5
  kClearWallpaper,
  kRestoreWallpaper,
  kShellView,
  kShellExplore,
  kOpenWith,
  kProgramDialog,
  kSaveNow,
  kSaveAs,
  kMenu,
  kHelp,
  kAbout,
  kExit,
  kPin,
};

struct CommandRow {
  std::int32_t id = 0;
  std::uint8_t guards = 0;
  CommandPause pause = CommandPause::kNone;
  CommandAction action = CommandAction::kNothing;
  bool Settings::*toggled = nullptr;  // flipped before the action runs
  std::int32_t value = 0;             // the action's parameter: a mode, a layout, a dialog kind...
};

// The row of a command; nullptr for numbers without one (they do nothing).
const CommandRow* findCommandRow(std::int32_t id);

// Every row, in ascending order of id.
const CommandRow* commandRows(std::int32_t& count);

// Whether user input with this command is dropped by "-noshell" or "-nomenu". Only
// what the user sends is filtered; the program's own calls always run.
bool commandFilteredOut(std::int32_t id, bool noShell, bool noMenu);

}  // namespace vistelo
