// Find, Find Next, Filter and Exclude on the exhibit, with their messages. The caller
// pauses the slideshow around them and shows the current entry when they return true.
#include <windows.h>

#include "exhibit/find_commands.h"

#include "app/app_info.h"
#include "config/string_tables.h"
#include "exhibit/exhibit_view.h"
#include "exhibit/find.h"

namespace {

void inform(std::int32_t message) { showMessage(vistelo::langTable().messageText(message), MB_ICONINFORMATION); }

}  // namespace

bool runFindDialog(FindParts parts, FindHost& host) {
  vistelo::Exhibit& exhibit = parts.exhibit;
  vistelo::FindRecord& findRecord = parts.findRecord;
  if (exhibit.empty()) {
    inform(vistelo::kMsgNoFiles);
    return false;
  }
  const int action = host.askFind();
  if (action == vistelo::kFindActionCancelled || findRecord.text.empty()) return false;
  // The list may have been rebuilt or emptied while the dialog was open, and a walk
  // may have started: the choice is applied to the list as it is now. Filter and
  // Exclude would replace the list a walk is filling, so they fall back to Find then.
  if (!exhibit.scanBusy && action != vistelo::kFindActionFind) {
    vistelo::narrowExhibit(exhibit, findRecord, action == vistelo::kFindActionFilter, vistelo::exhibitViewOf(parts.settings));
    return true;
  }
  return findFromCurrent(parts, host, false);
}

bool findFromCurrent(FindParts parts, FindHost& host, bool next) {
  vistelo::Exhibit& exhibit = parts.exhibit;
  if (exhibit.empty()) {
    inform(vistelo::kMsgNoFiles);
    return false;
  }
  if (parts.findRecord.text.empty()) return runFindDialog(parts, host);
  const std::int32_t found = vistelo::findMatch(exhibit, parts.findRecord, exhibit.currentIndex + (next ? 1u : 0u));
  if (found == vistelo::Exhibit::kNotFound) {
    inform(exhibit.scanBusy ? vistelo::kMsgStillNoMatch : vistelo::kMsgNoMatch);
    return false;
  }
  exhibit.currentIndex = static_cast<std::uint32_t>(found);
  return true;
}
