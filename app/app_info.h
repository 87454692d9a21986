#pragma once
// Process-wide facts every part of the program may need.

#include <windows.h>

struct AppInfo {
  HINSTANCE instance;
  HWND mainWindow;          // owner of every message box
  HWND catalogWindow;       // the catalog window while it exists, else null
  const wchar_t* caption;   // "Vistelo"
  const wchar_t* version;   // VISTELO_VERSION_TEXT of resources/version.h
};

extern AppInfo appInfo;

// What a message box tells the program around its own message loop: while it runs,
// the program must not be taken down under it.
class NestedLoops {
 public:
  virtual void enterNestedLoop() = 0;
  virtual void leaveNestedLoop() = 0;

 protected:
  ~NestedLoops() = default;
};
// The one Viewer's loops, null until the main window initialises and after teardown.
extern NestedLoops* theNestedLoops;

// A message box owned by the main window with the program's caption.
int showMessage(const wchar_t* text, UINT flags);

// Asks the system to page out as much of the process as it can; done after every view
// refresh, every clock stop or start and every popup menu.
void trimWorkingSet();
