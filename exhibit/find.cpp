/*
 * Matches a search record against entry paths and applies it to the exhibit. A Matcher folds the
 * search text once and tests each path in place; findMatch runs one Matcher over the list in
 * wrapping order from a start position, and narrowExhibit uses one to keep or drop entries, saving
 * the unnarrowed list first when none is saved.
 */
#include "exhibit/find.h"

#include <string_view>

#include "config/text_codec.h"

namespace vistelo {
namespace {

// The search text, folded once when letter case does not count, matched against paths
// in place: a search over a long list allocates nothing per entry.
class Matcher {
 public:
  // The record is held by reference, so it must outlive the matcher; only its text is copied and
  // folded.
  explicit Matcher(const FindRecord& record) : record_(record), text_(record.text.c_str()) {
    if (!record.matchCase)
      for (wchar_t& c : text_) c = foldCase(c);
  }

  bool matches(const std::wstring& path) const {
    if (text_.empty()) return false;
    std::size_t begin = 0;
    std::size_t end = path.size();
    if (record_.filenameOnly) {
      // The file name after the last backslash, cut at its last dot.
      const std::size_t slash = path.find_last_of(L'\\');
      begin = slash == std::wstring::npos ? 0 : slash + 1;
      const std::size_t dot = path.find_last_of(L'.');
      // A dot that lies only in a folder name is ignored: for "C:\a.b\photo" the whole name
      // "photo" is searched.
      if (dot != std::wstring::npos && dot >= begin) end = dot;
    }
    // A window shorter than the text cannot hold it; the loop below also relies on this.
    if (end - begin < text_.size()) return false;
    const std::wstring_view where = std::wstring_view(path).substr(begin, end - begin);
    if (record_.matchCase) return where.find(text_) != std::wstring_view::npos;
    for (std::size_t at = 0; at + text_.size() <= where.size(); ++at) {
      std::size_t i = 0;
      while (i < text_.size() && foldCase(where[at + i]) == text_[i]) ++i;
      if (i == text_.size()) return true;
    }
    return false;
  }

 private:
  const FindRecord& record_;
  std::wstring text_;
};

}  // namespace

bool matchesFind(const FindRecord& record, const std::wstring& path) { return Matcher(record).matches(path); }

std::int32_t findMatch(const Exhibit& exhibit, const FindRecord& record, std::uint32_t start) {
  const std::uint32_t count = exhibit.count();
  if (count == 0) return Exhibit::kNotFound;
  // findFromCurrent may pass currentIndex + 1, which equals count on the last entry; then the
  // first loop is empty and the second scans the whole list.
  if (start > count) start = count;
  const Matcher matcher(record);
  for (std::uint32_t i = start; i < count; ++i)
    if (matcher.matches(exhibit.entries[i].path)) return static_cast<std::int32_t>(i);
  for (std::uint32_t i = 0; i < start; ++i)
    if (matcher.matches(exhibit.entries[i].path)) return static_cast<std::int32_t>(i);
  return Exhibit::kNotFound;
}

void narrowExhibit(Exhibit& exhibit, const FindRecord& record, bool keepMatches, const ExhibitView& view) {
  std::vector<ExhibitEntry> narrowed;
  const Matcher matcher(record);
  for (const ExhibitEntry& entry : exhibit.entries)
    if (matcher.matches(entry.path) == keepMatches) narrowed.push_back(entry);
  if (exhibit.savedEntries.empty()) {
    exhibit.saveExhibit(view);
  } else if (!exhibit.filtered) {
    exhibit.savedIndex = exhibit.currentIndex;
  }
  exhibit.entries = std::move(narrowed);
  exhibit.filtered = true;
  // Only an exact path match keeps the shown entry current; shortcuts are not followed here.
  const std::int32_t shown = exhibit.findPath(exhibit.currentPath.c_str());
  exhibit.currentIndex = shown >= 0 ? static_cast<std::uint32_t>(shown) : 0;
}

}  // namespace vistelo
