#pragma once
// What the find/filter dialog asks and answers: kept for the whole run, so the dialog
// always opens with the previous search and Find Next repeats it.

#include <cstdint>

#include "config/fixed_text.h"

namespace vistelo {

enum FindAction : std::int32_t {
  kFindActionFind = 0,
  kFindActionFilter = 1,
  kFindActionExclude = 2,
  kFindActionCancelled = 3,
};

struct FindRecord {
  FixedText<80> text;  // at most 79 characters; empty means no search is set
  bool filenameOnly = false;
  bool matchCase = false;
  std::int32_t action = kFindActionFind;
};

}  // namespace vistelo
