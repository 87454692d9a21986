#pragma once
// Move To Archive for one file, as the main window and the catalog's selection both do
// it: the file goes into the archive folder under its own name or the first free "-NN"
// name, never replacing anything there, and the archive log gets its record. Touches
// no window and reports nothing itself, so it may run on any thread; the caller says
// what failed.

#include <string>

#include "config/file_store.h"
#include "config/log_append.h"
#include "fileops/place_file.h"

namespace vistelo {

struct ArchiveOutcome {
  PlaceResult moved = PlaceResult::kFailed;
  std::wstring destination;                     // where the file went
  AppendResult logged = AppendResult::kWritten;  // also when no log is kept
};

// Moves `source` into `archiveFolder`; then, when it moved and `logPath` is not empty,
// appends the record of the move to the log there. Nothing is logged for a file that
// did not move.
ArchiveOutcome archiveFile(FileStore& store, const std::wstring& source, const std::wstring& archiveFolder,
                           const std::wstring& logPath);

}  // namespace vistelo
