/*
 * Builds and compares path text without touching the file system. It finds where a file name's
 * extension begins, tries numbered names in order against the caller's test of what is taken, and
 * splits a path at its last backslash. It also makes the names that Save As and the archive log
 * use.
 */
#include "fileops/file_names.h"

#include <cwchar>

#include "config/text_codec.h"

namespace vistelo {

namespace {

// Where the extension starts: the last "." after the last backslash, or the end.
std::size_t extensionStart(const std::wstring& path) {
  const std::size_t slash = path.find_last_of(L'\\');
  const std::size_t dot = path.find_last_of(L'.');
  // A dot before the last backslash belongs to a folder: for C:\pics.d\cat the extension starts at
  // the end.
  if (dot == std::wstring::npos || (slash != std::wstring::npos && dot < slash)) return path.size();
  return dot;
}

std::wstring withoutDoubledSlashes(const std::wstring& path) {
  std::wstring out;
  for (wchar_t c : path) {
    if (c == L'/') c = L'\\';
    // The size check keeps the second of two leading backslashes, so \\server stays a network path
    // while later doubles collapse to one.
    if (c == L'\\' && !out.empty() && out.back() == L'\\' && out.size() > 1) continue;
    out.push_back(c);
  }
  while (out.size() > 3 && out.back() == L'\\') out.pop_back();
  return out;
}

bool endsWithIgnoringCase(const std::wstring& text, const wchar_t* tail) {
  const std::size_t length = std::wcslen(tail);
  return text.size() >= length && equalsIgnoringCase(text.substr(text.size() - length), tail);
}

}  // namespace

std::wstring numberedName(const std::wstring& path, std::uint32_t number) {
  const std::size_t at = extensionStart(path);
  wchar_t digits[8];
  // Only the last two digits count: 3 gives -03, so C:\a\cat.jpg becomes C:\a\cat-03.jpg.
  std::swprintf(digits, 8, L"-%02u", static_cast<unsigned>(number % 100));
  return path.substr(0, at) + digits + path.substr(at);
}

bool uniqueName(std::wstring& path, const NameTaken& taken) {
  if (path.size() > kLongestPath) return false;
  if (!taken(path)) return true;
  for (std::uint32_t n = 1; n <= 99; ++n) {
    const std::wstring candidate = numberedName(path, n);
    // Each numbered name adds three characters, so once one is too long, every later one is too.
    if (candidate.size() > kLongestPath) return false;
    if (!taken(candidate)) {
      path = candidate;
      return true;
    }
  }
  return false;
}

std::wstring fileNamePart(const std::wstring& path) {
  const std::size_t slash = path.find_last_of(L'\\');
  // The slice starts at the backslash itself, which pathInFolder strips.
  return slash == std::wstring::npos ? path : path.substr(slash);
}

std::wstring folderPart(const std::wstring& path) {
  const std::size_t slash = path.find_last_of(L'\\');
  return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
}

std::wstring pathInFolder(const std::wstring& folder, const std::wstring& file) {
  std::wstring name = fileNamePart(file);
  if (!name.empty() && name[0] == L'\\') name.erase(0, 1);
  std::wstring out = folder;
  if (!out.empty() && out.back() != L'\\') out.push_back(L'\\');
  return out + name;
}

bool samePath(const std::wstring& a, const std::wstring& b) {
  return equalsIgnoringCase(withoutDoubledSlashes(a), withoutDoubledSlashes(b).c_str());
}

std::wstring savedImageName(const std::wstring& chosen, std::uint32_t fileType) {
  const wchar_t* extension = fileType == 1 ? L".jpg" : fileType == 2 ? L".bmp" : nullptr;
  if (extension == nullptr || chosen.empty()) return std::wstring();
  // C:\a\Cat.JPG is kept as it is; C:\a\cat becomes C:\a\cat.jpg.
  return endsWithIgnoringCase(chosen, extension) ? chosen : chosen + extension;
}

std::wstring archiveLogRecord(const std::wstring& source, const std::wstring& archiveFolder) {
  return source + L" -> " + archiveFolder;
}

}  // namespace vistelo
