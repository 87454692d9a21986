#pragma once
// Auto refresh: the viewed folder is watched, and built anew when its files change; a
// refresh that has to wait for a command, a dialog or a walk runs once they are over,
// and autofind then shows the newest picture.
#include <windows.h>

#include <cstdint>
#include <string>

#include "config/settings.h"
#include "exhibit/exhibit_list.h"
#include "exhibit/folder_watcher.h"
#include "exhibit/refresh_keeping.h"

// The main window's timer on which a refresh that had to wait tries again.
constexpr UINT_PTR kAutoRefreshTimer = 1029;

// What the auto refresh asks of the program.
class AutoRefreshHost {
 public:
  // The main window: it gets the watcher's news and owns the retry timer.
  virtual HWND hostWindow() const = 0;
  virtual bool closing() const = 0;
  // Whether a command, dialog or other loop runs beyond the catalog's own.
  virtual bool busyBeyondCatalog() const = 0;
  // Builds `folder` anew; the build is the refresh's own.
  virtual void buildForRefresh(const wchar_t* folder) = 0;
  virtual void showCurrent(bool forward) = 0;
  // The picture on screen keeps its view; only its place in the list is told anew.
  virtual void tellPlaceAnew() = 0;
  // The path of the picture on screen; null when none is.
  virtual const std::wstring* shownPath() const = 0;
  // The open catalog learns that a refresh has started, or that it is done.
  virtual void tellCatalogRebuild(bool done) = 0;

 protected:
  ~AutoRefreshHost() = default;
};

class AutoRefresh {
 public:
  AutoRefresh(vistelo::Exhibit& exhibit, const vistelo::Settings& settings, AutoRefreshHost& host)
      : exhibit_(exhibit), settings_(settings), host_(host) {}

  void startWatcher();
  // The program's own change is coming: the watcher must not see it. What it reported
  // before, and a refresh waiting to run, are kept (see RefreshKeeping).
  void stopWatcher() { watcher_.stop(); }
  // The watcher reports settled changes: the exhibit is built again from its folder,
  // at once or, while a command, a dialog or a walk is running, as soon as it is over.
  void folderChanged(std::uint32_t generation);
  // The program changed the viewed folder with the watcher stopped: the same.
  void refreshViewedFolder();
  void retry();  // a refresh that had to wait tries again
  // A watcher-started build has ended.
  void autofind();

  // A build begins: whether it is the refresh's own (asked for by retry), once.
  bool takeRefreshBuild();
  // `folder` is being built from the disk: a refresh waiting for it is done.
  void built(const std::wstring& folder) { refreshes_.built(folder); }

 private:
  vistelo::Exhibit& exhibit_;
  const vistelo::Settings& settings_;
  AutoRefreshHost& host_;
  FolderWatcher watcher_;
  vistelo::RefreshKeeping refreshes_;  // whose news counts; a refresh waiting to run
  bool refreshAsked_ = false;          // the next build is the watcher's refresh
};
