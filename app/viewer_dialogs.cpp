// The Viewer's small-dialog operations: each fills a record from the program's state,
// runs its dialog and applies the answer. The caller pauses the slideshow around them.
//
// A dialog runs a nested message loop, and the list can change under it (a scan adds
// entries, a rebuild replaces them, a filter empties them). Whatever an answer is
// applied to is therefore looked at again once the dialog has returned.
#include <windows.h>

#include "app/command_runner.h"
#include "app/viewer.h"
#include "exhibit/go_to.h"
#include "ui/number_field.h"
#include "ui/small_dialogs.h"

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

void CommandRunner::askNumber(int kind) {
  std::int32_t vistelo::Settings::*field = vistelo::numberSettingForKind(kind);
  if (field == nullptr) return;
  NumberRequest request{kind, static_cast<std::uint32_t>(viewer_.settings.*field)};
  if (!asNestedLoop(viewer_, [&] { return runNumberDialog(viewer_.mainWindow, request); })) return;
  vistelo::storeNumberAnswer(viewer_.settings, field, request.value);
}

void CommandRunner::askGoTo() {
  if (viewer_.exhibit.empty()) return;
  NumberRequest request{kGoToKind, viewer_.exhibit.currentIndex + 1};
  // Cancel leaves everything as it was: the picture on screen is not even reloaded.
  if (!asNestedLoop(viewer_, [&] { return runNumberDialog(viewer_.mainWindow, request); })) return;
  if (!IsWindow(viewer_.mainWindow)) return;
  // The count as it is now, not as it was when the dialog opened.
  std::uint32_t index = 0;
  if (!vistelo::goToIndex(request.value, viewer_.exhibit.count(), index)) return;
  viewer_.exhibit.currentIndex = index;
  viewer_.showCurrent(true);
}

void CommandRunner::askProgram(int kind) {
  vistelo::Settings& settings = viewer_.settings;
  vistelo::PathText* program = kind == 18 ? &settings.imageViewer : kind == 19 ? &settings.fileManager : nullptr;
  if (program == nullptr) return;
  TextRequest request{kind, program->chars};
  asNestedLoop(viewer_, [&] { return runTextDialog(viewer_.mainWindow, request); });
}

void CommandRunner::showAboutBox() {
  asNestedLoop(viewer_, [&] {
    runAboutBox(viewer_.mainWindow);
    return true;
  });
}

int Viewer::askFind() {
  return asNestedLoop(*this, [&] { return runFindFilterDialog(mainWindow, findRecord); });
}
