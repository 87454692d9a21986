#pragma once
// Appending one record to a log the program only ever appends to (the archive log, the
// error log): UTF-16LE text with a byte-order mark, one record a line, CR LF ends.

#include <string>

#include "config/file_store.h"

namespace vistelo {

enum class AppendResult {
  kWritten,
  kNotOpened,  // the log could not be opened or made: nothing was written
  kFailed,     // the record did not go in whole: the log was cut back to what it held
};

// Appends `line` and CR LF to the log at `path`, whole or not at all. A new or empty
// log starts with the byte-order mark. A record always starts on a line of its own: a
// log whose last record lacks its line end (cut short by an older program or another
// writer) gets one first, and half a code unit at its end is made whole. When not all
// of it reaches the file, the log is cut back to its old length.
AppendResult appendRecord(FileStore& store, const std::wstring& path, const std::wstring& line);

}  // namespace vistelo
