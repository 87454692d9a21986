/*
 * Turns the extension lists that decoders declare into folded, checked extensions: splitting one
 * list, the sorted unique set a collection of decoders covers with lookup by binary search, the
 * part no Formats switch covers, and the text for the codec list.
 */
#include "exhibit/system_formats.h"

#include <algorithm>

#include "config/text_codec.h"
#include "exhibit/exhibit_list.h"
#include "exhibit/folder_walk.h"

namespace vistelo {
namespace {

bool separator(wchar_t c) { return c == L',' || c == L';'; }

bool blank(wchar_t c) { return c == L' ' || c == L'\t'; }

// A plain extension: a dot and then characters a file name may end in, no other dot.
bool plainExtension(const std::wstring& text) {
  // Needs the dot and at least one more unit, and at most kLongestSystemExtension units in all.
  if (text.size() < 2 || text.size() > kLongestSystemExtension || text[0] != L'.') return false;
  for (std::size_t i = 1; i < text.size(); ++i) {
    const wchar_t c = text[i];
    if (c < 0x20 || c == L'.' || c == L'\\' || c == L'/' || c == L':' || c == L'*' || c == L'?' || c == L'"' ||
        c == L'<' || c == L'>' || c == L'|' || blank(c))
      return false;
  }
  // Shortcuts are followed to their targets: no decoder makes a picture of one.
  return !isShortcutPath(text);
}

}  // namespace

std::vector<std::wstring> splitExtensionList(const std::wstring& declared) {
  std::vector<std::wstring> out;
  std::size_t at = 0;
  // The loop runs once more past the last separator, so a trailing item is not lost: ".png;"
  // yields ".png" and then an empty item that plainExtension drops; an empty list gives one empty
  // item, also dropped.
  while (at <= declared.size()) {
    std::size_t end = at;
    while (end < declared.size() && !separator(declared[end])) ++end;
    std::size_t first = at;
    std::size_t last = end;
    while (first < last && blank(declared[first])) ++first;
    while (last > first && blank(declared[last - 1])) --last;
    std::wstring item = declared.substr(first, last - first);
    // Folding before the check makes one extension in any letter case compare equal later in sort,
    // unique and contains.
    for (wchar_t& c : item) c = foldCase(c);
    if (plainExtension(item)) out.push_back(std::move(item));
    at = end + 1;
  }
  return out;
}

SystemExtensions::SystemExtensions(const std::vector<CodecListing>& codecs) {
  for (const CodecListing& codec : codecs) {
    for (std::wstring& extension : splitExtensionList(codec.extensions)) extensions_.push_back(std::move(extension));
  }
  // Sorted and deduplicated so that contains can binary search; two decoders both declaring ".jpg"
  // leave one entry.
  std::sort(extensions_.begin(), extensions_.end());
  extensions_.erase(std::unique(extensions_.begin(), extensions_.end()), extensions_.end());
}

bool SystemExtensions::contains(const std::wstring& extension) const {
  // An overlong extension can never be in the set, so it is refused before it is copied and
  // folded.
  if (extensions_.empty() || extension.size() > kLongestSystemExtension) return false;
  std::wstring folded = extension;
  for (wchar_t& c : folded) c = foldCase(c);
  return std::binary_search(extensions_.begin(), extensions_.end(), folded);
}

std::vector<std::wstring> addedExtensions(const SystemExtensions& system) {
  std::vector<std::wstring> added;
  for (const std::wstring& extension : system.extensions()) {
    if (!describedExtension(extension)) added.push_back(extension);
  }
  return added;
}

std::wstring decoderLines(const std::vector<CodecListing>& codecs) {
  std::vector<std::wstring> lines;
  for (const CodecListing& codec : codecs) {
    // A nameless decoder shows as "?"; whole lines are sorted, so the order is by name first.
    std::wstring line = codec.name.empty() ? std::wstring(L"?") : codec.name;
    line += L':';
    for (const std::wstring& extension : splitExtensionList(codec.extensions)) line += L' ' + extension;
    lines.push_back(std::move(line));
  }
  std::sort(lines.begin(), lines.end());
  std::wstring text;
  for (const std::wstring& line : lines) {
    if (!text.empty()) text += L"\r\n";
    text += line;
  }
  return text;
}

std::wstring joinedExtensions(const std::vector<std::wstring>& extensions) {
  std::wstring text;
  for (const std::wstring& extension : extensions) {
    if (!text.empty()) text += L' ';
    text += extension;
  }
  return text;
}

}  // namespace vistelo
