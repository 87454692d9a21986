/*
 * Maps a request kind to the string numbers the number and text dialogs show, and a find/filter
 * dialog command id to its find action.
 */
#include "ui/dialog_kinds.h"

#include "exhibit/find_record.h"
#include "resources/resource_ids.h"

namespace vistelo {
namespace {

constexpr int kCancelCommand = 2;  // IDCANCEL, sent for Esc and the close box

}  // namespace

NumberDialogStrings numberDialogStrings(std::int32_t kind) {
  switch (kind) {
    case 2:
    case 6:
    case 8:
    case 10:
    case 12:
      // Kind 8 gives title string 8 and label string 9.
      return {kind, kind + 1};
    default:
      return {};
  }
}

std::int32_t textDialogTitle(std::int32_t kind) {
  // Kinds other than 18 and 19 get no title.
  return kind == 18 || kind == 19 ? kind : kNoDialogString;
}

std::int32_t findActionForCommand(int id) {
  switch (id) {
    case IDC_FIND_FIND:
      return kFindActionFind;
    case IDC_FIND_FILTER:
      return kFindActionFilter;
    case IDC_FIND_EXCLUDE:
      return kFindActionExclude;
    case kCancelCommand:
      return kFindActionCancelled;
    default:
      return -1;
  }
}

}  // namespace vistelo
