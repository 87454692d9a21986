#include "app/app_info.h"

#include "resources/version.h"

AppInfo appInfo = {nullptr, nullptr, nullptr, L"Vistelo", L"" VISTELO_VERSION_TEXT};
NestedLoops* theNestedLoops = nullptr;

namespace {

// Keeps the display and the system awake for the whole life of the process.
struct KeepAwake {
  KeepAwake() { SetThreadExecutionState(ES_CONTINUOUS | ES_SYSTEM_REQUIRED | ES_DISPLAY_REQUIRED); }
  ~KeepAwake() { SetThreadExecutionState(ES_CONTINUOUS); }
  KeepAwake(const KeepAwake&) = delete;
  KeepAwake& operator=(const KeepAwake&) = delete;
};

KeepAwake keepAwake;

}  // namespace

void trimWorkingSet() {
  SetProcessWorkingSetSize(GetCurrentProcess(), static_cast<SIZE_T>(-1), static_cast<SIZE_T>(-1));
}

int showMessage(const wchar_t* text, UINT flags) {
  // The box runs its own message loop; the Viewer must outlive it.
  NestedLoops* loops = theNestedLoops;
  if (loops != nullptr) loops->enterNestedLoop();
  const int answer = MessageBoxW(appInfo.mainWindow, text, appInfo.caption, flags);
  if (loops != nullptr) loops->leaveNestedLoop();
  return answer;
}
