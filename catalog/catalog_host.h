#pragma once
// What the catalog works on and what it asks of the program that opens it. The parts
// are the program's own, lent for the catalog's life: the exhibit it lists and changes,
// the settings it reads and keeps its place in, the thumbnails kept between its
// openings. The host is the main window's side: its commands, its nested loops and the
// watcher of the viewed folder. The catalog sees nothing else of the program.
#include <windows.h>

#include <memory>

#include "catalog/thumbnail_cache.h"
#include "catalog/thumbnail_worker.h"
#include "config/fixed_text.h"
#include "config/settings.h"
#include "exhibit/exhibit_list.h"
#include "exhibit/walk_changes.h"

struct CatalogParts {
  vistelo::Exhibit& exhibit;
  vistelo::WalkChanges& walkChanges;  // what leaves the list while a walk builds a new one
  vistelo::Settings& settings;
  vistelo::ThumbnailCache& thumbnailCache;
  std::unique_ptr<ThumbnailWorker>& thumbnailWorker;  // made at the first opening
  const vistelo::PathText& archiveLogPath;
  vistelo::ShortcutResolver& shortcuts;
};

class CatalogHost {
 public:
  virtual CatalogParts catalogParts() = 0;
  // The main window, which the catalog keeps disabled while it runs.
  virtual HWND hostWindow() const = 0;
  // Runs a command of the main window as its menu would.
  virtual void runHostCommand(int id) = 0;
  // The program is ending: whatever follows a loop checks this before going on.
  virtual bool closing() const = 0;
  // A loop of the catalog's own (a dialog, the shell's progress, a drag) runs.
  virtual void enterNestedLoop() = 0;
  virtual void leaveNestedLoop() = 0;
  virtual void showCurrent(bool forward) = 0;
  // The file shown is about to be moved or deleted: nothing may hold it.
  virtual void letGoOfCurrentFile() = 0;
  virtual void startWatcher() = 0;
  virtual void stopWatcher() = 0;
  // The catalog changed files of the viewed folder with the watcher stopped: the folder
  // is built anew once nothing holds the list.
  virtual void refreshViewedFolder() = 0;
  // A window rectangle that is on a monitor, moved or shrunk to fit one.
  virtual vistelo::Rect32 usableWindowRect(const vistelo::Rect32& rect) const = 0;

 protected:
  ~CatalogHost() = default;
};
