#include "exhibit/error_log.h"

#include "config/log_append.h"
#include "exhibit/exhibit_list.h"

namespace vistelo {

bool ErrorLog::note(const std::wstring& file, FileStore& store) {
  const bool shortcut = isShortcutPath(file);
  if (!(shortcut ? settings_.loglnkfail : settings_.logerrors) || path_.empty()) return false;
  if (!named_.insert(file).second) return false;
  if (appendRecord(store, path_.c_str(), file) != AppendResult::kFailed || failureSaid_) return false;
  failureSaid_ = true;
  return true;
}

}  // namespace vistelo
