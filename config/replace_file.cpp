/*
 * Replaces a file through a temporary file beside it. createTemporaryBeside draws numbers from
 * store.temporaryNumber() until a name can be created, and it leaves that file open in the store.
 * replaceFileContents then writes, flushes and closes that open file and renames it over the
 * target. The store carries the open file between these calls, so nothing else may use it in
 * between.
 */
#include "config/replace_file.h"

#include <cwchar>

namespace vistelo {

std::wstring temporaryPathFor(const std::wstring& target, std::uint32_t number) {
  const std::size_t slash = target.find_last_of(L'\\');
  const std::wstring folder = slash == std::wstring::npos ? std::wstring() : target.substr(0, slash + 1);
  wchar_t name[32];
  std::swprintf(name, 32, L"~vistelo-%08x.tmp", static_cast<unsigned>(number));
  return folder + name;
}

std::wstring createTemporaryBeside(FileStore& store, const std::wstring& target) {
  for (int attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
    const std::wstring temporary = temporaryPathFor(target, store.temporaryNumber());
    // A name equal to the target is skipped, so the target itself is never created over; the skip
    // still uses up an attempt.
    if (temporary == target) continue;
    const NameResult made = store.createNew(temporary);
    if (made == NameResult::kDone) return temporary;
    // Only a taken name leads to another try; any other result ends the search at once.
    if (made != NameResult::kNameTaken) break;
  }
  return std::wstring();
}

bool replaceFileContents(FileStore& store, const std::wstring& path, const Bytes& bytes) {
  if (store.isReadOnly(path)) return false;
  const std::wstring temporary = createTemporaryBeside(store, path);
  if (temporary.empty()) return false;
  // Written in pieces so that a failing write is noticed where it happens.
  constexpr std::size_t kPiece = 64 * 1024;
  bool written = true;
  for (std::size_t offset = 0; written && offset < bytes.size(); offset += kPiece) {
    // The last piece is the remainder: 150 KiB goes as 64, 64 and 22 KiB.
    const std::size_t size = bytes.size() - offset < kPiece ? bytes.size() - offset : kPiece;
    written = store.write(bytes.data() + offset, size);
  }
  written = written && store.flush();
  // The close runs even after a failed write, so the temporary file can then be removed.
  const bool closed = store.close();
  if (!written || !closed || store.rename(temporary, path, true) != NameResult::kDone) {
    store.remove(temporary);
    return false;
  }
  return true;
}

}  // namespace vistelo
