#pragma once
// The command dispatcher: every menu item and accelerator key arrives as a number. The
// command table says what each number needs and how it pauses the slideshow; a command
// that must wait (for a walk's first pictures, for the picture awaited, behind a command
// on the picture) is held and runs later in its order, with the modifier keys of its
// moment (app/command_hold.h). The actions run on the Viewer's parts.
#include <windows.h>

#include <cstdint>

#include "app/command_hold.h"
#include "app/command_table.h"

class Viewer;

class CommandRunner {
 public:
  explicit CommandRunner(Viewer& viewer) : viewer_(viewer) {}

  // `fromUser` is set for what the user sent (menus, keys, mouse), which "-noshell" and
  // "-nomenu" filter.
  void dispatch(int id, bool fromUser);
  void runHeld();
  // Posts the run when commands are held; called when a wait they may be held for ends.
  void askToRunHeld();
  // Whether Shift, Ctrl or Alt is held for the command running now.
  bool modifierHeld(int virtualKey) const;
  // At the end of the program: what still waits is let go.
  void dropHeld() { hold_.clear(); }

 private:
  vistelo::HoldFacts holdFacts() const;
  bool commandAllowed(const vistelo::CommandRow& row);
  void runCommandRow(const vistelo::CommandRow& row);
  // A command on the picture acts on the entry of the picture on screen: false when
  // nothing of the list is on screen for it.
  bool aimAtShownPicture(const vistelo::CommandRow& row);
  void runCommand(const vistelo::CommandRow& row);
  bool dispatchExhibitCommand(int id);                                    // app/exhibit_commands.cpp
  void windowCommand(vistelo::CommandAction action, std::int32_t value);  // app/window_commands.cpp
  void launchShell(vistelo::CommandAction action);                        // app/shell_launch.cpp
  bool isNotAFile();
  void stepThroughExhibit(bool forward);
  // The commands' small dialogs (app/viewer_dialogs.cpp, app/viewer_codecs.cpp): each
  // runs inside the Viewer's loops, and what its answer applies to is looked at again
  // once it has returned.
  void askNumber(int kind);   // Timer, Thumbnail Size, Zoom Step, Collage Size
  void askGoTo();
  void askProgram(int kind);  // the image viewer or the file manager
  void showAboutBox();
  void showCodecList();       // the system's decoders and the types they add
  void toggleShapeFilter(bool landscape);

  Viewer& viewer_;
  vistelo::CommandHold hold_;
  const vistelo::HeldCommand* runningHeld_ = nullptr;  // the held command being run, for its modifiers
  int pictureCommandsRunning_ = 0;  // commands on the picture under way (their dialogs open)
};
