// Find, Find Next, Filter and Exclude on the exhibit, with their messages. The caller
// pauses the slideshow around them and shows the current entry when they return true.
#include <windows.h>

#include "app/app_info.h"
#include "app/viewer.h"
#include "config/string_tables.h"
#include "exhibit/find.h"

namespace {

void inform(std::int32_t message) { showMessage(vistelo::langTable().messageText(message), MB_ICONINFORMATION); }

}  // namespace

bool Viewer::runFindDialog() {
  if (exhibit.empty()) {
    inform(vistelo::kMsgNoFiles);
    return false;
  }
  const int action = askFind();
  if (action == vistelo::kFindActionCancelled || findRecord.text.empty()) return false;
  // The list may have been rebuilt or emptied while the dialog was open, and a walk
  // may have started: the choice is applied to the list as it is now. Filter and
  // Exclude would replace the list a walk is filling, so they fall back to Find then.
  if (!exhibit.scanBusy && action != vistelo::kFindActionFind) {
    vistelo::narrowExhibit(exhibit, findRecord, action == vistelo::kFindActionFilter, exhibitView());
    return true;
  }
  return findFromCurrent(false);
}

bool Viewer::findFromCurrent(bool next) {
  if (exhibit.empty()) {
    inform(vistelo::kMsgNoFiles);
    return false;
  }
  if (findRecord.text.empty()) return runFindDialog();
  const std::int32_t found = vistelo::findMatch(exhibit, findRecord, exhibit.currentIndex + (next ? 1u : 0u));
  if (found == vistelo::Exhibit::kNotFound) {
    inform(exhibit.scanBusy ? vistelo::kMsgStillNoMatch : vistelo::kMsgNoMatch);
    return false;
  }
  exhibit.currentIndex = static_cast<std::uint32_t>(found);
  return true;
}
