#pragma once
// Appending to the program's logs (errors log, archive log) on disk.

#include <string>

#include "config/log_append.h"

// Appends one line to a UTF-16LE log, whole or not at all (see appendRecord): the
// byte-order mark when the log is new or empty, the line and CR LF.
vistelo::AppendResult appendLogLine(const wchar_t* path, const std::wstring& line);
