/*
 * Places a file under a wanted name through a FileStore. copyFileSafely first checks the name: it
 * must be writable for kReplace, and a free numbered one must exist for kFreeName. It then copies
 * into a temporary beside the target, flushes and closes it, and only then renames the temporary
 * onto the target. moveFileSafely tries a rename alone and, when the store answers kOtherVolume,
 * falls back to copyFileSafely and removes the source. Both share renameToFreeName, which walks
 * the wanted name and then -01 to -99.
 */
#include "fileops/place_file.h"

#include "config/replace_file.h"
#include "fileops/file_names.h"

namespace vistelo {

namespace {

constexpr std::uint32_t kLastNumber = 99;

std::wstring candidate(const std::wstring& wanted, std::uint32_t number) {
  return number == 0 ? wanted : numberedName(wanted, number);
}

// Gives `from` the target's name, or the first free numbered one; kNoFreeName when
// every name is taken or too long, kOtherVolume and kFailed as the rename said.
NameResult renameToFreeName(FileStore& store, const std::wstring& from, std::wstring& target) {
  // Number 0 is the wanted name itself. A rename that may not replace answers kNameTaken for a
  // used name, and the next is tried, so with cat.jpg taken and cat-01.jpg free the target becomes
  // cat-01.jpg.
  for (std::uint32_t n = 0; n <= kLastNumber; ++n) {
    const std::wstring name = candidate(target, n);
    if (name.size() > kLongestPath) return NameResult::kNameTaken;
    const NameResult renamed = store.rename(from, name, false);
    if (renamed == NameResult::kNameTaken) continue;
    if (renamed == NameResult::kDone) target = name;
    return renamed;
  }
  return NameResult::kNameTaken;
}

bool fitsAndIsWritable(FileStore& store, const std::wstring& target) {
  return !target.empty() && target.size() <= kLongestPath && !store.isReadOnly(target);
}

}  // namespace

PlaceResult copyFileSafely(FileStore& store, const std::wstring& source, std::wstring& target, Placing placing) {
  if (placing == Placing::kReplace && !fitsAndIsWritable(store, target)) return PlaceResult::kFailed;
  // Looked at first, so that nothing is copied when no name is free.
  std::wstring looked = target;
  if (placing == Placing::kFreeName &&
      !uniqueName(looked, [&store](const std::wstring& path) { return store.exists(path); }))
    return PlaceResult::kNoFreeName;

  const std::wstring temporary = createTemporaryBeside(store, target);
  if (temporary.empty()) return PlaceResult::kFailed;
  // close runs even after a failed copy, so the temporary is shut before it is removed.
  const bool copied = store.copyFrom(source) && store.flush();
  if (!store.close() || !copied) {
    store.remove(temporary);
    return PlaceResult::kFailed;
  }
  if (placing == Placing::kReplace) {
    if (store.rename(temporary, target, true) == NameResult::kDone) return PlaceResult::kDone;
    store.remove(temporary);
    return PlaceResult::kFailed;
  }
  // A name taken since the look gets the next free one.
  const NameResult placed = renameToFreeName(store, temporary, target);
  if (placed == NameResult::kDone) return PlaceResult::kDone;
  store.remove(temporary);
  return placed == NameResult::kNameTaken ? PlaceResult::kNoFreeName : PlaceResult::kFailed;
}

PlaceResult moveFileSafely(FileStore& store, const std::wstring& source, std::wstring& target, Placing placing) {
  NameResult renamed = NameResult::kFailed;
  std::wstring moved = target;
  if (placing == Placing::kReplace) {
    if (!fitsAndIsWritable(store, target)) return PlaceResult::kFailed;
    renamed = store.rename(source, target, true);
  } else {
    renamed = renameToFreeName(store, source, moved);
  }
  // moved carries the numbered name, so target changes only on success.
  if (renamed == NameResult::kDone) {
    target = moved;
    return PlaceResult::kDone;
  }
  if (renamed == NameResult::kNameTaken) return PlaceResult::kNoFreeName;
  if (renamed != NameResult::kOtherVolume) return PlaceResult::kFailed;

  std::wstring copy = target;
  const PlaceResult copied = copyFileSafely(store, source, copy, placing);
  if (copied != PlaceResult::kDone) return copied;
  // The source goes only once a whole copy stands; under kReplace, a copy left after a failed
  // removal stays at the chosen name.
  if (store.remove(source)) {
    target = copy;
    return PlaceResult::kDone;
  }
  if (placing == Placing::kFreeName) store.remove(copy);
  return PlaceResult::kFailed;
}

}  // namespace vistelo
