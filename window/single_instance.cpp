// Single-instance operation: the main windows of other running instances are asked to
// close, and this one takes the hotkey over once they have let it go.
#include <windows.h>

#include <vector>

#include "window/single_instance.h"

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

// How long a new copy waits at start for the copies it closed to end (and save).
constexpr DWORD kClosingInstancesMilliseconds = 5000;

struct ClosingInstances {
  HWND own = nullptr;
  std::vector<HANDLE> processes;  // of the copies asked to close, to wait for
};

BOOL CALLBACK closeAndCollect(HWND window, LPARAM data) {
  auto& closing = *reinterpret_cast<ClosingInstances*>(data);
  if (window == closing.own || GetPropW(window, kInstanceProperty) == nullptr) return TRUE;
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  if (process != 0 && process != GetCurrentProcessId() && closing.processes.size() < MAXIMUM_WAIT_OBJECTS) {
    HANDLE handle = OpenProcess(SYNCHRONIZE, FALSE, process);
    if (handle != nullptr) closing.processes.push_back(handle);
  }
  PostMessageW(window, WM_CLOSE_INSTANCE, 0, 0);
  return TRUE;
}

// Waits until the process ends or `until` (a tick count) passes; messages sent to this
// thread meanwhile are answered, so a copy that sends to every window as it ends is not
// held up by this one. True when it ended.
bool waitForEnd(HANDLE process, DWORD until) {
  for (;;) {
    const DWORD now = GetTickCount();
    const DWORD left = static_cast<LONG>(until - now) > 0 ? until - now : 0;
    const DWORD woke = MsgWaitForMultipleObjects(1, &process, FALSE, left, QS_SENDMESSAGE);
    if (woke == WAIT_OBJECT_0) return true;
    if (woke != WAIT_OBJECT_0 + 1) return false;
    MSG message;
    PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
  }
}

}  // namespace

void markAsInstance(HWND mainWindow) { SetPropW(mainWindow, kInstanceProperty, reinterpret_cast<HANDLE>(1)); }

void unmarkInstance(HWND mainWindow) { RemovePropW(mainWindow, kInstanceProperty); }

void closeOtherInstances(HWND mainWindow, vistelo::HotkeyRecord& hotkey) {
  EnumWindows(closeIfInstance, reinterpret_cast<LPARAM>(mainWindow));
  SystemHotkeys system(mainWindow);
  vistelo::retryHotkey(hotkey, system);
}

bool closeOtherInstancesBeforeStart(HWND mainWindow) {
  ClosingInstances closing;
  closing.own = mainWindow;
  EnumWindows(closeAndCollect, reinterpret_cast<LPARAM>(&closing));
  const DWORD until = GetTickCount() + kClosingInstancesMilliseconds;
  bool allEnded = true;
  for (HANDLE process : closing.processes) {
    if (!waitForEnd(process, until)) allEnded = false;
    CloseHandle(process);
  }
  return allEnded;
}
