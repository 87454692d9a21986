#include "config/file_io_win.h"

#include <atomic>
#include <vector>

std::wstring extendedPath(const std::wstring& path) {
  if (path.size() < MAX_PATH) return path;
  if (path.compare(0, 4, L"\\\\?\\") == 0) return path;
  if (path.size() > 2 && path[1] == L':' && path[2] == L'\\') return L"\\\\?\\" + path;
  if (path.compare(0, 2, L"\\\\") == 0) return L"\\\\?\\UNC\\" + path.substr(2);
  return path;
}

bool isFolder(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool isUnavailable(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_OFFLINE);
}

bool readWholeFile(const std::wstring& path, vistelo::Bytes& bytes, std::size_t limit) {
  HANDLE file = CreateFileW(extendedPath(path).c_str(), GENERIC_READ,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  bytes.clear();
  bool ok = true;
  std::uint8_t buffer[16384];
  while (bytes.size() < limit) {
    DWORD want = static_cast<DWORD>(limit - bytes.size() < sizeof buffer ? limit - bytes.size() : sizeof buffer);
    DWORD got = 0;
    if (!ReadFile(file, buffer, want, &got, nullptr)) {
      ok = false;
      break;
    }
    if (got == 0) break;
    bytes.insert(bytes.end(), buffer, buffer + got);
  }
  CloseHandle(file);
  return ok;
}

namespace {

// A log another copy of the program is appending to is waited for this long.
constexpr int kAppendTries = 100;
constexpr DWORD kAppendWaitMilliseconds = 10;
constexpr DWORD kCopyPiece = 256 * 1024;

vistelo::NameResult nameResultOf(DWORD error) {
  if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) return vistelo::NameResult::kNameTaken;
  if (error == ERROR_NOT_SAME_DEVICE) return vistelo::NameResult::kOtherVolume;
  return vistelo::NameResult::kFailed;
}

bool moveTo(HANDLE file, std::uint64_t offset, DWORD method) {
  LARGE_INTEGER distance;
  distance.QuadPart = static_cast<LONGLONG>(offset);
  return SetFilePointerEx(file, distance, nullptr, method) != FALSE;
}

// The last steps of a 32-bit mixing function: numbers close together come out far apart.
std::uint32_t mixed(std::uint32_t x) {
  x ^= x >> 16;
  x *= 0x85EBCA6Bu;
  x ^= x >> 13;
  x *= 0xC2B2AE35u;
  x ^= x >> 16;
  return x;
}

}  // namespace

Win32FileStore::~Win32FileStore() { close(); }

vistelo::NameResult Win32FileStore::createNew(const std::wstring& path) {
  close();
  file_ = CreateFileW(extendedPath(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                      nullptr);
  return file_ != INVALID_HANDLE_VALUE ? vistelo::NameResult::kDone : nameResultOf(GetLastError());
}

bool Win32FileStore::openToAppend(const std::wstring& path, std::uint64_t& length) {
  close();
  // Others may read the log meanwhile, but no other writer may come between the look
  // at its end, the record and a cut back.
  for (int attempt = 0; attempt < kAppendTries; ++attempt) {
    file_ = CreateFileW(extendedPath(path).c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                        OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file_ != INVALID_HANDLE_VALUE || GetLastError() != ERROR_SHARING_VIOLATION) break;
    Sleep(kAppendWaitMilliseconds);
  }
  LARGE_INTEGER size = {};
  if (file_ == INVALID_HANDLE_VALUE || !GetFileSizeEx(file_, &size) || !moveTo(file_, 0, FILE_END)) {
    close();
    return false;
  }
  length = static_cast<std::uint64_t>(size.QuadPart);
  return true;
}

bool Win32FileStore::readAt(std::uint64_t offset, std::uint8_t* data, std::size_t size) {
  DWORD got = 0;
  const bool read = file_ != INVALID_HANDLE_VALUE && size <= MAXDWORD && moveTo(file_, offset, FILE_BEGIN) &&
                    ReadFile(file_, data, static_cast<DWORD>(size), &got, nullptr) && got == size;
  return moveTo(file_, 0, FILE_END) && read;
}

bool Win32FileStore::write(const std::uint8_t* data, std::size_t size) {
  if (file_ == INVALID_HANDLE_VALUE || size > MAXDWORD) return false;
  // A full disk may take a part and say nothing: the count tells.
  DWORD written = 0;
  return WriteFile(file_, data, static_cast<DWORD>(size), &written, nullptr) && written == size;
}

bool Win32FileStore::copyFrom(const std::wstring& source) {
  if (file_ == INVALID_HANDLE_VALUE) return false;
  HANDLE from = CreateFileW(extendedPath(source).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (from == INVALID_HANDLE_VALUE) return false;
  std::vector<std::uint8_t> buffer(kCopyPiece);
  bool copied = true;
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(from, buffer.data(), kCopyPiece, &got, nullptr)) {
      copied = false;
      break;
    }
    if (got == 0) break;
    if (!write(buffer.data(), got)) {
      copied = false;
      break;
    }
  }
  // A copy keeps the time its picture was last changed, as the system's copies do.
  FILETIME changed = {};
  if (copied && GetFileTime(from, nullptr, nullptr, &changed)) SetFileTime(file_, nullptr, nullptr, &changed);
  CloseHandle(from);
  return copied;
}

bool Win32FileStore::truncate(std::uint64_t length) {
  return file_ != INVALID_HANDLE_VALUE && moveTo(file_, length, FILE_BEGIN) && SetEndOfFile(file_);
}

bool Win32FileStore::flush() { return file_ != INVALID_HANDLE_VALUE && FlushFileBuffers(file_); }

bool Win32FileStore::close() {
  if (file_ == INVALID_HANDLE_VALUE) return false;
  const bool closed = CloseHandle(file_) != FALSE;
  file_ = INVALID_HANDLE_VALUE;
  return closed;
}

vistelo::NameResult Win32FileStore::rename(const std::wstring& from, const std::wstring& to, bool replace) {
  // Without MOVEFILE_COPY_ALLOWED: a copy the system makes may leave a cut file behind.
  const DWORD flags = MOVEFILE_WRITE_THROUGH | (replace ? MOVEFILE_REPLACE_EXISTING : 0);
  if (MoveFileExW(extendedPath(from).c_str(), extendedPath(to).c_str(), flags)) return vistelo::NameResult::kDone;
  return nameResultOf(GetLastError());
}

bool Win32FileStore::remove(const std::wstring& path) { return DeleteFileW(extendedPath(path).c_str()) != FALSE; }

bool Win32FileStore::exists(const std::wstring& path) {
  if (GetFileAttributesW(extendedPath(path).c_str()) != INVALID_FILE_ATTRIBUTES) return true;
  // A name that cannot be looked at (no access, an unreachable share) is not free.
  const DWORD error = GetLastError();
  return error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND;
}

bool Win32FileStore::isReadOnly(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(extendedPath(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

std::uint32_t Win32FileStore::temporaryNumber() {
  // Unlike the numbers this process gave before and, with the process id and the time
  // in it, most likely unlike another process's; a taken name is skipped anyway.
  static std::atomic<std::uint32_t> count{0};
  return mixed(GetCurrentProcessId() * 0x9E3779B1u ^ GetTickCount() ^ mixed(++count));
}

bool writeFileSafely(const std::wstring& path, const vistelo::Bytes& bytes) {
  Win32FileStore store;
  return vistelo::replaceFileContents(store, path, bytes);
}
