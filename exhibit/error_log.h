#pragma once
// errors.log beside the program: the files that would not load, as the settings ask
// ("logerrors" for pictures, "loglnkfail" for shortcuts). Each file is named once a
// run, so that a slideshow stepping over the same bad files again and again does not
// fill the disk.

#include <string>
#include <unordered_set>

#include "config/file_store.h"
#include "config/fixed_text.h"
#include "config/settings.h"

namespace vistelo {

class ErrorLog {
 public:
  // Both are the program's own and outlive the log.
  ErrorLog(const PathText& path, const Settings& settings) : path_(path), settings_(settings) {}
  ErrorLog(const ErrorLog&) = delete;
  ErrorLog& operator=(const ErrorLog&) = delete;

  // Notes that `file` would not load. A log that cannot be made (a read-only program
  // folder) is left alone silently. True only the first time in the run that the log
  // would not take a record: the caller says so once, after the show has moved on.
  bool note(const std::wstring& file, FileStore& store);
  const PathText& path() const { return path_; }

 private:
  const PathText& path_;
  const Settings& settings_;
  std::unordered_set<std::wstring> named_;  // asked for already this run, written or not
  bool failureSaid_ = false;
};

}  // namespace vistelo
