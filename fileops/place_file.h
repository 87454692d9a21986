#pragma once
// Copies and moves that never cut or lose a file. A copy goes to a temporary file
// beside the target and takes the target's name only when it is whole, so a failure
// (a full disk, a source that cannot be read) leaves the old target as it was and no
// partial file behind. A move on one volume is a rename, done in one step; across
// volumes it is such a copy followed by the removal of the source.

#include <string>

#include "config/file_store.h"

namespace vistelo {

// How a copy or move takes its name.
enum class Placing {
  // The name the user chose; a file of that name, which the user agreed to replace,
  // is replaced in one step.
  kReplace,
  // The name or, when it is taken, the first free "-NN" name; nothing is replaced,
  // not even a file that appears meanwhile.
  kFreeName,
};

enum class PlaceResult {
  kDone,
  kNoFreeName,  // every name is taken or would not fit a path: nothing was done
  kFailed,      // nothing changed but, at most, a file replaced by a whole copy
};

// Copies `source` to `target`, which holds the name used on success. A target marked
// read-only is never replaced; a name past the longest path is never made.
PlaceResult copyFileSafely(FileStore& store, const std::wstring& source, std::wstring& target, Placing placing);

// Moves `source` to `target` in the same way. When the source cannot be removed after
// a copy to another volume, the move has failed: a copy made under a name of its own is
// taken back, and the source stays where it was.
PlaceResult moveFileSafely(FileStore& store, const std::wstring& source, std::wstring& target, Placing placing);

}  // namespace vistelo
