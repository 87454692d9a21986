/*
 * Reads a file into movable global memory in 1 MiB pieces, through a handle that lets other
 * programs write, rename or delete the file meanwhile.
 */
#include "view/file_bytes.h"

#include <algorithm>

#include "config/file_io_win.h"

namespace {

constexpr DWORD kReadPiece = 1024 * 1024;

HANDLE openForReading(const std::wstring& path) {
  return CreateFileW(extendedPath(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                     nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
}

}  // namespace

bool FileBytes::readFrom(HANDLE file, std::size_t size, const std::function<bool()>& stop) {
  size_ = size;
  // If the allocation or lock fails, the loop never runs and the read reports false.
  memory_ = GlobalAlloc(GMEM_MOVEABLE, size_);
  auto* bytes = memory_ != nullptr ? static_cast<std::uint8_t*>(GlobalLock(memory_)) : nullptr;
  bool ok = bytes != nullptr;
  for (std::size_t done = 0; ok && done < size_;) {
    const DWORD want = static_cast<DWORD>(std::min<std::size_t>(kReadPiece, size_ - done));
    DWORD got = 0;
    // A short read fails the whole read, as does a stop asked for between pieces; the memory stays
    // held until the object frees it.
    ok = !(stop && stop()) && ReadFile(file, bytes + done, want, &got, nullptr) && got == want;
    done += got;
  }
  if (bytes != nullptr) GlobalUnlock(memory_);
  return ok;
}

bool FileBytes::read(const std::wstring& path, std::uint64_t limit, const std::function<bool()>& stop) {
  HANDLE file = openForReading(path);
  if (file == INVALID_HANDLE_VALUE) return false;
  LARGE_INTEGER size = {};
  bool ok = GetFileSizeEx(file, &size) && size.QuadPart > 0 && static_cast<std::uint64_t>(size.QuadPart) <= limit;
  if (ok) ok = readFrom(file, static_cast<std::size_t>(size.QuadPart), stop);
  whole_ = ok;
  // The file is closed before anything is decoded: it can be moved or deleted at once.
  CloseHandle(file);
  return ok;
}

bool FileBytes::readStart(const std::wstring& path, std::size_t most) {
  HANDLE file = openForReading(path);
  if (file == INVALID_HANDLE_VALUE) return false;
  LARGE_INTEGER size = {};
  bool ok = GetFileSizeEx(file, &size) && size.QuadPart > 0;
  // At most 0x7FFFFFFF bytes and at most `most` are read, so a larger file gives only its start.
  if (ok) ok = readFrom(file, std::min<std::size_t>(most, static_cast<std::size_t>(std::min<std::int64_t>(size.QuadPart, 0x7FFFFFFF))), nullptr);
  // Whole only when the file is no longer than what was asked for.
  whole_ = ok && static_cast<std::uint64_t>(size.QuadPart) <= most;
  CloseHandle(file);
  return ok;
}
