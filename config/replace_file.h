#pragma once
// Replacing a file's whole contents so that the old file survives any failure: the new
// bytes go to a temporary file of the program's own beside it, every write, the flush
// and the close are checked, and only then does the temporary file take the old one's
// place in one step.

#include <cstddef>
#include <cstdint>
#include <string>

#include "config/file_store.h"
#include "config/text_codec.h"

namespace vistelo {

// How many temporary names are tried before giving up.
constexpr int kTemporaryAttempts = 16;

// The temporary file used for writing `target`: in the same folder (so that a rename
// puts it in place), named "~vistelo-" with the number as eight hexadecimal digits and
// ".tmp", a name no user's picture or settings file has and that no scan takes.
std::wstring temporaryPathFor(const std::wstring& target, std::uint32_t number);

// Creates a new temporary file beside `target` and leaves it open in the store; tries
// other numbers while a name is taken. The temporary path, or empty when none could be
// made (the folder is missing or refuses new files).
std::wstring createTemporaryBeside(FileStore& store, const std::wstring& target);

// Writes `bytes` as the new contents of `path`. On any failure the old file is left as
// it was, the temporary file is removed, and the result is false. A file marked
// read-only is its owner's way of freezing it: it is never replaced (false).
bool replaceFileContents(FileStore& store, const std::wstring& path, const Bytes& bytes);

}  // namespace vistelo
