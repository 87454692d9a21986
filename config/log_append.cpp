#include "config/log_append.h"

#include "config/text_codec.h"

namespace vistelo {

namespace {

// What goes before a record so that it starts a line of its own.
bool lineStartFor(FileStore& store, std::uint64_t length, Bytes& bytes) {
  if (length == 0) {
    bytes = {0xFF, 0xFE};
    return true;
  }
  if (length % 2 != 0) {
    // Half a code unit: its low byte came first, the high byte of a path's character
    // is nearly always zero.
    bytes.push_back(0);
    appendUtf16Le(L"\r\n", bytes);
    return true;
  }
  std::uint8_t last[2] = {};
  if (!store.readAt(length - 2, last, 2)) return false;
  const unsigned unit = last[0] | (last[1] << 8);
  if (length == 2 && unit == 0xFEFF) return true;  // the mark alone
  if (unit == L'\r') {
    appendUtf16Le(L"\n", bytes);
  } else if (unit != L'\n') {
    appendUtf16Le(L"\r\n", bytes);
  }
  return true;
}

}  // namespace

AppendResult appendRecord(FileStore& store, const std::wstring& path, const std::wstring& line) {
  std::uint64_t length = 0;
  if (!store.openToAppend(path, length)) return AppendResult::kNotOpened;
  Bytes bytes;
  if (!lineStartFor(store, length, bytes)) {
    store.close();
    return AppendResult::kFailed;
  }
  appendUtf16Le(line + L"\r\n", bytes);
  if (!store.write(bytes.data(), bytes.size()) || !store.flush()) {
    // A part of the record may be in the file: it goes, so that the log holds only
    // whole records and the next one does not run on from a fragment.
    store.truncate(length);
    store.flush();
    store.close();
    return AppendResult::kFailed;
  }
  return store.close() ? AppendResult::kWritten : AppendResult::kFailed;
}

}  // namespace vistelo
