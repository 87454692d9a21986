/*
 * Reads and writes text values under one per-user registry key. open makes or opens the key once
 * and keeps its handle until the object is destroyed; read and write fail while no key is open, so
 * open must come first. read copies a string value into the caller's wstring, reports the room a
 * longer one needs, and expands environment variables in an expandable string.
 */
#include "fileops/desktop_values_win.h"

#include <vector>

namespace {

// A value with environment variables in it names the file they expand to.
std::wstring expanded(const std::wstring& text) {
  // Asked with no buffer, the call returns the length the expansion needs, terminator included;
  // zero means it failed, and the text is kept as it was.
  const DWORD size = ExpandEnvironmentStringsW(text.c_str(), nullptr, 0);
  if (size == 0) return text;
  std::vector<wchar_t> buffer(size);
  // A count that differs from the first call's also leaves the text unexpanded.
  if (ExpandEnvironmentStringsW(text.c_str(), buffer.data(), size) != size) return text;
  return buffer.data();
}

}  // namespace

RegistryDesktopValues::~RegistryDesktopValues() {
  if (key_ != nullptr) RegCloseKey(key_);
}

bool RegistryDesktopValues::open() {
  if (key_ != nullptr) return true;
  return RegCreateKeyExW(HKEY_CURRENT_USER, subkey_, 0, nullptr, 0, KEY_WRITE | KEY_QUERY_VALUE,
                         nullptr, &key_, nullptr) == ERROR_SUCCESS;
}

vistelo::DesktopValues::Read RegistryDesktopValues::read(const wchar_t* name, std::size_t capacity,
                                                         std::wstring& value, std::size_t& needed) {
  // The bound keeps capacity plus one, and the byte count below, within a DWORD.
  if (key_ == nullptr || capacity == 0 || capacity > MAXDWORD / sizeof(wchar_t) - 1) return Read::kFailed;
  // One unit more than asked for: a value may be stored without its terminator.
  std::vector<wchar_t> buffer(capacity + 1, L'\0');
  DWORD type = 0;
  DWORD bytes = static_cast<DWORD>(capacity * sizeof(wchar_t));
  const LONG status = RegQueryValueExW(key_, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &bytes);
  if (status == ERROR_FILE_NOT_FOUND) return Read::kMissing;
  if (status == ERROR_MORE_DATA) {
    // The call leaves the stored size in bytes, and one more unit is asked for the terminator: 40
    // bytes give 21.
    needed = bytes / sizeof(wchar_t) + 1;
    return Read::kTooLong;
  }
  if (status != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) return Read::kFailed;
  value.assign(buffer.data(), bytes / sizeof(wchar_t));
  const std::size_t end = value.find(L'\0');
  if (end != std::wstring::npos) value.resize(end);
  if (type == REG_EXPAND_SZ) value = expanded(value);
  return Read::kValue;
}

bool RegistryDesktopValues::write(const wchar_t* name, const std::wstring& value) {
  if (key_ == nullptr || value.size() >= MAXDWORD / sizeof(wchar_t)) return false;
  const auto bytes = static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t));
  return RegSetValueExW(key_, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()), bytes) == ERROR_SUCCESS;
}
