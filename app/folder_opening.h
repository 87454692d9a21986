#pragma once
// Opening the exhibit: the ways a build is asked for (a folder, the picker, a drop, a
// shortcut's target), the walk's host (what follows its start, its first pictures and its
// end), and the files that would not load. The walk itself is exhibit/folder_scan.h.
#include <windows.h>
#include <shellapi.h>

#include "exhibit/folder_scan.h"

class Viewer;

class FolderOpening final : public FolderScanHost {
 public:
  explicit FolderOpening(Viewer& viewer) : viewer_(viewer) {}

  // `viewExhibit`: the exhibit's own list comes back (as it was kept, or built again).
  void open(const wchar_t* path, bool viewExhibit);
  // The folder picker; with `build`, the exhibit is built from the folder chosen.
  bool pickRoot(bool build);
  void viewLinkTarget();  // the folder a shortcut's target is in
  void dropFiles(HDROP drop);
  void logUnloadable();          // errors.log names the current entry, once a run
  void reportErrorLogFailure();  // "Save failed" for errors.log, once a run

  HWND hostWindow() const override;
  bool closing() const override;
  void enterNestedLoop() override;
  void leaveNestedLoop() override;
  void walkStarting() override;
  void firstResultWaitEnded() override;
  void walkEnded(bool refreshBuild, bool rebuildAsked) override;

 private:
  Viewer& viewer_;
};
