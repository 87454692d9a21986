#include "exhibit/find.h"

#include "config/text_codec.h"

namespace vistelo {
namespace {

std::wstring folded(std::wstring text) {
  for (wchar_t& c : text) c = foldCase(c);
  return text;
}

// The file name after the last backslash, cut at its last dot.
std::wstring bareName(const std::wstring& path) {
  const std::size_t slash = path.find_last_of(L'\\');
  std::wstring name = slash == std::wstring::npos ? path : path.substr(slash + 1);
  const std::size_t dot = name.find_last_of(L'.');
  if (dot != std::wstring::npos) name.resize(dot);
  return name;
}

}  // namespace

bool matchesFind(const FindRecord& record, const std::wstring& path) {
  if (record.text.empty()) return false;
  const std::wstring where = record.filenameOnly ? bareName(path) : path;
  const std::wstring what = record.text.c_str();
  if (record.matchCase) return where.find(what) != std::wstring::npos;
  return folded(where).find(folded(what)) != std::wstring::npos;
}

std::int32_t findMatch(const Exhibit& exhibit, const FindRecord& record, std::uint32_t start) {
  const std::uint32_t count = exhibit.count();
  if (count == 0) return Exhibit::kNotFound;
  if (start > count) start = count;
  for (std::uint32_t i = start; i < count; ++i)
    if (matchesFind(record, exhibit.entries[i].path)) return static_cast<std::int32_t>(i);
  for (std::uint32_t i = 0; i < start; ++i)
    if (matchesFind(record, exhibit.entries[i].path)) return static_cast<std::int32_t>(i);
  return Exhibit::kNotFound;
}

void narrowExhibit(Exhibit& exhibit, const FindRecord& record, bool keepMatches, const ExhibitView& view) {
  std::vector<ExhibitEntry> narrowed;
  for (const ExhibitEntry& entry : exhibit.entries)
    if (matchesFind(record, entry.path) == keepMatches) narrowed.push_back(entry);
  if (exhibit.savedEntries.empty()) {
    exhibit.saveExhibit(view);
  } else if (!exhibit.filtered) {
    exhibit.savedIndex = exhibit.currentIndex;
  }
  exhibit.entries = std::move(narrowed);
  exhibit.filtered = true;
  const std::int32_t shown = exhibit.findPath(exhibit.currentPath.c_str());
  exhibit.currentIndex = shown >= 0 ? static_cast<std::uint32_t>(shown) : 0;
}

}  // namespace vistelo
