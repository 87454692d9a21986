/*
 * Moves one file into the archive folder under a free name, logging only a completed move.
 */
#include "fileops/archive_move.h"

#include "fileops/file_names.h"

namespace vistelo {

ArchiveOutcome archiveFile(FileStore& store, const std::wstring& source, const std::wstring& archiveFolder,
                           const std::wstring& logPath) {
  ArchiveOutcome outcome;
  outcome.destination = pathInFolder(archiveFolder, source);
  outcome.moved = moveFileSafely(store, source, outcome.destination, Placing::kFreeName);
  // The log result stays kWritten when the move failed or no log path is given.
  if (outcome.moved == PlaceResult::kDone && !logPath.empty())
    outcome.logged = appendRecord(store, logPath, archiveLogRecord(source, archiveFolder));
  return outcome;
}

}  // namespace vistelo
