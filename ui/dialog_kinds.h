#pragma once
// Which dialog strings the number and text dialogs show for each kind of request, and
// which find action each button of the find/filter dialog stands for.

#include <cstdint>

namespace vistelo {

constexpr std::int32_t kNoDialogString = -1;

struct NumberDialogStrings {
  std::int32_t title = kNoDialogString;
  std::int32_t label = kNoDialogString;
};

// Timer 2, Go To 6, Thumbnail Size 8, Zoom Step 10, Collage Size 12: the title is the
// dialog string of the kind's number and the label the next one. Any other kind has
// neither.
NumberDialogStrings numberDialogStrings(std::int32_t kind);

// Image Viewer 18 and File Manager 19: the title is the dialog string of that number.
std::int32_t textDialogTitle(std::int32_t kind);

// The action a command of the find/filter dialog chooses: Find, Filter or Exclude for
// its three buttons, cancelled for Cancel (Esc); -1 for anything else, which leaves
// the dialog open.
std::int32_t findActionForCommand(int id);

}  // namespace vistelo
