// Single-instance operation: the main windows of other running instances are asked to
// close, and this one takes the hotkey over once they have let it go.
#include <windows.h>

#include "app/main_dialog.h"
#include "app/viewer.h"
#include "window/system_hotkeys.h"

namespace {

// Set on the main window of every running instance. A window class and caption could
// be those of another program's dialog; this property only this program sets.
constexpr wchar_t kInstanceProperty[] = L"Vistelo.MainWindow";

BOOL CALLBACK closeIfInstance(HWND window, LPARAM own) {
  if (window != reinterpret_cast<HWND>(own) && GetPropW(window, kInstanceProperty) != nullptr)
    PostMessageW(window, WM_CLOSE_INSTANCE, 0, 0);
  return TRUE;
}

}  // namespace

void Viewer::markAsInstance() { SetPropW(mainWindow, kInstanceProperty, reinterpret_cast<HANDLE>(1)); }

void Viewer::unmarkInstance() { RemovePropW(mainWindow, kInstanceProperty); }

void Viewer::closeOtherInstances() {
  EnumWindows(closeIfInstance, reinterpret_cast<LPARAM>(mainWindow));
  SystemHotkeys system(mainWindow);
  vistelo::retryHotkey(hotkey, system);
}
