#pragma once
// What the commands on the file shown work on and ask of the program: the exhibit, the
// settings (the favorites and archive folders, the confirmations), the paths kept
// beside the program; and the main window's side: its nested loops, showing the current
// entry again, the picture on screen.
#include <windows.h>

#include <memory>
#include <string>

#include "config/fixed_text.h"
#include "config/settings.h"
#include "exhibit/exhibit_list.h"
#include "exhibit/walk_changes.h"
#include "view/prepared_picture.h"

struct FileCommandParts {
  vistelo::Exhibit& exhibit;
  vistelo::WalkChanges& walkChanges;  // what leaves the list while a walk builds a new one
  vistelo::Settings& settings;
  const vistelo::PathText& archiveLogPath;
  vistelo::PathText& saveAsPath;  // the folder Save As opens in
};

class FileCommandHost {
 public:
  // The main window, which owns the dialogs and message boxes.
  virtual HWND hostWindow() const = 0;
  virtual bool closing() const = 0;
  virtual void enterNestedLoop() = 0;
  virtual void leaveNestedLoop() = 0;
  virtual void showCurrent(bool forward) = 0;
  virtual void refreshView() = 0;
  // The file shown is about to be moved or deleted: nothing may hold it.
  virtual void letGoOfCurrentFile() = 0;
  // The picture as the view shows it, over the background colour; null when nothing is
  // on screen or it cannot be made.
  virtual std::unique_ptr<PreparedPicture> shownPictureOpaque() = 0;
  virtual bool pictureOnScreen() const = 0;

 protected:
  ~FileCommandHost() = default;
};
