#include "config/text_file.h"

#include "config/file_io_win.h"

vistelo::AppendResult appendLogLine(const wchar_t* path, const std::wstring& line) {
  Win32FileStore store;
  return vistelo::appendRecord(store, path, line);
}
