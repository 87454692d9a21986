#pragma once
// The catalog's texts: an item's label, the window title and the status bar's parts.
// Every text is bounded to the status bar's and the title's buffers (259 characters);
// a longer one is cut, never overrun.

#include <cstdint>
#include <string>

namespace vistelo {

// Texts longer than this are cut.
constexpr std::size_t kCatalogTextLimit = 259;

// The label under a thumbnail: the file name, "*" and the name for a shortcut. False
// (no label) for a path with no dot.
bool catalogLabel(const std::wstring& path, std::wstring& label);

// "<folder> - <caption>".
std::wstring catalogTitle(const std::wstring& viewedFolder, const std::wstring& caption);

struct CatalogStatusFacts {
  bool scanBusy = false;
  std::uint32_t entries = 0;       // in the exhibit
  std::uint32_t items = 0;         // in the list view
  std::int32_t focused = -1;       // the list view's focused item
  std::uint32_t selected = 0;      // items selected
  std::wstring focusedPath;        // of the focused entry; empty with none
};

// Parts 1 and 2 of the status bar (part 0 keeps its "F1"). While a scan runs part 2
// is left as it is and `focusPath` is not changed.
struct CatalogStatus {
  std::wstring part1;
  bool setPart2 = false;
  std::wstring part2;
  bool setFocusPath = false;
  std::wstring focusPath;
};
CatalogStatus catalogStatus(const CatalogStatusFacts& facts);

}  // namespace vistelo
