#pragma once
// Building the exhibit from folders: the walk on its worker, its batches taken in as
// they come, the wait for its first pictures, its end (the whole list, sorted), and the
// exhibit's sorting. The scan owns the walk's state; the exhibit, the settings and the
// auto refresh are lent to it, and what only the main window can do it asks of its host.
#include <windows.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "config/settings.h"
#include "exhibit/auto_refresh.h"
#include "exhibit/exhibit_list.h"
#include "exhibit/folder_walk.h"
#include "exhibit/scan_batches.h"
#include "exhibit/scan_worker.h"
#include "exhibit/system_formats.h"
#include "exhibit/walk_changes.h"

struct FolderScanParts {
  vistelo::Exhibit& exhibit;
  const vistelo::Settings& settings;  // what to walk and how to sort
  AutoRefresh& autoRefresh;           // whose build this is; a refresh waiting for the folder
  std::mt19937& random;               // the shuffle's
  // The types the system's decoders add (while System Codecs is on); null until found.
  const std::shared_ptr<const vistelo::SystemExtensions>& systemExtensions;
};

// What the folder scan asks of the main window.
class FolderScanHost {
 public:
  // The main window: the walk's batches are posted to it, and its keys are handled
  // while the first pictures are awaited.
  virtual HWND hostWindow() const = 0;
  virtual bool closing() const = 0;
  virtual void enterNestedLoop() = 0;
  virtual void leaveNestedLoop() = 0;
  // A walk starts: what was prepared belongs to the old list. The picture on screen
  // stays until the new list has one to show.
  virtual void walkStarting() = 0;
  // The wait for the first pictures is over: commands held for it may run.
  virtual void firstResultWaitEnded() = 0;
  // The walk's whole list is in. Its news goes to the auto refresh when the walk was
  // the refresh's own, else to the open catalog, and to the status bar; a rebuild asked
  // for meanwhile follows.
  virtual void walkEnded(bool refreshBuild, bool rebuildAsked) = 0;

 protected:
  ~FolderScanHost() = default;
};

class FolderScan {
 public:
  FolderScan(FolderScanParts parts, FolderScanHost& host) : parts_(parts), host_(host) {}
  FolderScan(const FolderScan&) = delete;
  FolderScan& operator=(const FolderScan&) = delete;

  // Builds the exhibit from `root` (or from `roots`; with `append`, after the entries it
  // has) and keeps the window alive until the first pictures are in or the walk has
  // ended. False when the exhibit is empty then.
  bool buildExhibit(const wchar_t* root, bool append = false, const std::vector<std::wstring>* roots = nullptr);
  // Takes in what the walk's thread has queued for the window.
  void takeBatches();
  // No walk may outlive the lists: a running one is stopped, and batches still queued
  // are freed unread.
  void endWalk();
  // A format switch while a walk runs: the folder is built anew once the walk has ended.
  void rebuildAfterWalk() { rebuildAfterWalk_ = true; }
  bool waitingForFirstResult() const { return waitingForFirstResult_; }
  void sortExhibit();
  vistelo::FormatSwitches formatSwitches() const;
  // Removals and stamps made while the walk runs, which its list takes at its end.
  vistelo::WalkChanges& walkChanges() { return walkChanges_; }
  // Stamps the current entry as shown now.
  void markCurrentShown();
  // The current entry would not load: it leaves the list (when the settings say so) or
  // the next one in the direction of travel becomes current.
  void stepPastUnloadable(bool forward);

 private:
  void waitForFirstResult();
  void routeWaitMessage(MSG& message, HACCEL keys);
  void stopWalk();
  void onBatch(vistelo::ScanBatch&& batch);
  void finish(std::vector<vistelo::ExhibitEntry>&& sorted);

  FolderScanParts parts_;
  FolderScanHost& host_;
  vistelo::ScanBatchQueue batches_;  // filled by the walk's thread; outlives the worker
  ScanWorker worker_{batches_};
  std::uint32_t generation_ = 0;  // the walk whose batches are taken; others are stale
  bool firstResultPending_ = false;
  bool waitingForFirstResult_ = false;
  bool rebuildAfterWalk_ = false;  // a format switch waits for the running walk
  ScanJob order_;                  // the order the running walk sorts its list by
  vistelo::WalkChanges walkChanges_;
};
