// The Viewer's small-dialog operations: each fills a record from the program's state,
// runs its dialog and applies the answer. The caller pauses the slideshow around them.
//
// A dialog runs a nested message loop, and the list can change under it (a scan adds
// entries, a rebuild replaces them, a filter empties them). Whatever an answer is
// applied to is therefore looked at again once the dialog has returned.
#include <windows.h>

#include "app/viewer.h"
#include "exhibit/go_to.h"
#include "ui/number_field.h"
#include "ui/small_dialogs.h"
#include "window/show_hide_hotkey.h"

namespace {

constexpr std::int32_t kGoToKind = 6;

// Runs a dialog as a nested loop of the Viewer: a close that arrives meanwhile waits
// until the dialog has returned.
template <class Run>
auto asNestedLoop(Viewer& viewer, Run run) {
  viewer.enterNestedLoop();
  auto result = run();
  viewer.leaveNestedLoop();
  return result;
}

}  // namespace

void Viewer::askNumber(int kind) {
  std::int32_t vistelo::Settings::*field = vistelo::numberSettingForKind(kind);
  if (field == nullptr) return;
  NumberRequest request{kind, static_cast<std::uint32_t>(settings.*field)};
  if (!asNestedLoop(*this, [&] { return runNumberDialog(mainWindow, request); })) return;
  vistelo::storeNumberAnswer(settings, field, request.value);
}

void Viewer::askGoTo() {
  if (exhibit.empty()) return;
  NumberRequest request{kGoToKind, exhibit.currentIndex + 1};
  // Cancel leaves everything as it was: the picture on screen is not even reloaded.
  if (!asNestedLoop(*this, [&] { return runNumberDialog(mainWindow, request); })) return;
  if (!IsWindow(mainWindow)) return;
  // The count as it is now, not as it was when the dialog opened.
  std::uint32_t index = 0;
  if (!vistelo::goToIndex(request.value, exhibit.count(), index)) return;
  exhibit.currentIndex = index;
  showCurrent(true);
}

void Viewer::askProgram(int kind) {
  PathText* program = kind == 18 ? &settings.imageViewer : kind == 19 ? &settings.fileManager : nullptr;
  if (program == nullptr) return;
  TextRequest request{kind, program->chars};
  asNestedLoop(*this, [&] { return runTextDialog(mainWindow, request); });
}

void Viewer::showAboutBox() {
  asNestedLoop(*this, [&] {
    runAboutBox(mainWindow);
    return true;
  });
}

int Viewer::askFind() {
  return asNestedLoop(*this, [&] { return runFindFilterDialog(mainWindow, findRecord); });
}

void Viewer::askHotkey() {
  enterNestedLoop();
  choosingHotkey_ = true;
  chooseShowHideHotkey(mainWindow, hotkey, settings);
  choosingHotkey_ = false;
  leaveNestedLoop();
}
