/*
 * Each function here is a pure rule for the catalog window: it takes plain numbers or strings read
 * from the list view, the exhibit or the settings and returns an index, a range, a size or a key
 * action. None of them keeps state or calls the system, so the order of calls does not matter.
 * Arithmetic that could overflow 32 bits is widened to 64 bits first. Indexes that come out
 * negative or past the end fall back to the current entry or to 0 rather than being returned as
 * they are.
 */
#include "catalog/catalog_rules.h"

#include <algorithm>

#include "app/command_ids.h"
#include "config/text_codec.h"
#include "window/dpi_scale.h"

namespace vistelo {
namespace {

// Virtual key numbers of the keys the catalog handles.
constexpr std::uint32_t kKeyBackspace = 0x08;
constexpr std::uint32_t kKeyPause = 0x13;
constexpr std::uint32_t kKeySpace = 0x20;
constexpr std::uint32_t kKeyInsert = 0x2D;
constexpr std::uint32_t kKeyDelete = 0x2E;
constexpr std::uint32_t kKeyApps = 0x5D;
constexpr std::uint32_t kKeyF1 = 0x70;
constexpr std::uint32_t kKeyF3 = 0x72;
constexpr std::uint32_t kKeyF4 = 0x73;
constexpr std::uint32_t kKeyF5 = 0x74;
constexpr std::uint32_t kKeyF7 = 0x76;
constexpr std::uint32_t kKeyF8 = 0x77;
constexpr std::uint32_t kKeyF9 = 0x78;
constexpr std::uint32_t kKeyF11 = 0x7A;

// Helpers for the key table: a command key carries its number, and any other action carries
// command 0.
CatalogKey command(std::int32_t number) { return {CatalogKeyAction::kCommand, number}; }
CatalogKey action(CatalogKeyAction a) { return {a, 0}; }
constexpr CatalogKey kNoKey{};

// The file name of an entry: the text after its last backslash, or nothing without one.
bool nameOf(const std::wstring& path, std::size_t& start) {
  // A path ending in a backslash gives false too, so path[start] is always a real character of the
  // name.
  const std::size_t slash = path.rfind(L'\\');
  if (slash == std::wstring::npos || slash + 1 >= path.size()) return false;
  start = slash + 1;
  return true;
}

}  // namespace

ThumbFit fitThumbnail(std::uint32_t width, std::uint32_t height, std::uint32_t cell) {
  ThumbFit fit;
  if (width == 0 || height == 0) return fit;
  // Widened so that s * h and s * w cannot overflow for large pictures and cells.
  const std::uint64_t w = width;
  const std::uint64_t h = height;
  const std::uint64_t s = cell;
  // Only a picture smaller than the cell both ways keeps its size. One that equals the cell on a
  // side is fitted: 100x100 in a 100 cell takes the last branch with drawn 100 and dx 0.
  if (w < s && h < s) {
    fit.width = width;
    fit.height = height;
    fit.dx = static_cast<std::uint32_t>((s - w) / 2);
    fit.dy = static_cast<std::uint32_t>((s - h) / 2);
  } else if (w > h) {
    // For example, 400x200 in a 100 cell gives drawn = 100 * 200 / 400 = 50 and dy = (100 - 50) /
    // 2 = 25.
    const std::uint64_t drawn = s * h / w;  // below s, as h < w
    fit.width = cell;
    fit.height = static_cast<std::uint32_t>(drawn);
    fit.dy = static_cast<std::uint32_t>((s - drawn) / 2);
  } else {
    const std::uint64_t drawn = s * w / h;  // at most s, as w <= h
    fit.width = static_cast<std::uint32_t>(drawn);
    fit.height = cell;
    fit.dx = static_cast<std::uint32_t>((s - drawn) / 2);
  }
  return fit;
}

std::int32_t reselectItem(const ReselectFacts& facts) {
  // Without reselect the chain is skipped and only the range checks below apply to currentIndex.
  std::int64_t candidate = facts.currentIndex;
  if (facts.reselect) {
    // Signed and wide: -1 marks a missing index, and every unsigned one fits.
    if (facts.mainExhibitShown) candidate = facts.returnPathIndex;
    if (candidate == -1) candidate = facts.focusPathIndex;
    if (candidate == -1) candidate = facts.focusedItem;
    if (candidate == -1) candidate = facts.currentIndex;
  }
  // An empty list gives -1 even when every index in the chain was set.
  if (facts.count == 0) return -1;
  // For example, count 5 with returnPathIndex 7 falls back to currentIndex, and a currentIndex of
  // 9 then falls back to 0.
  if (candidate < 0 || candidate >= facts.count) candidate = facts.currentIndex;
  if (candidate >= facts.count) candidate = 0;
  return static_cast<std::int32_t>(candidate);
}

std::uint32_t viewItem(std::int32_t firstSelected, std::int32_t focused, std::uint32_t count) {
  std::int32_t i = 0;
  if (firstSelected >= 0)
    i = firstSelected;
  else if (focused >= 0)
    i = focused;
  // i is never negative here, since it is only taken from values of 0 or more. With count 0 the
  // result is 0.
  const auto index = static_cast<std::uint32_t>(i);
  return index < count ? index : 0;
}

std::uint32_t closeItem(std::int32_t currentIndex, std::uint32_t count) {
  if (currentIndex < 0 || static_cast<std::uint32_t>(currentIndex) >= count) return 0;
  return static_cast<std::uint32_t>(currentIndex);
}

// Inside a case, the order of the tests decides which modifier counts when several are held.
// Shift+Ctrl+A gives kCmdViewExhibit, and Alt+Ctrl+F gives kCmdSortForward.
CatalogKey catalogKey(std::uint32_t virtualKey, KeyModifiers held) {
  switch (virtualKey) {
    case kKeyBackspace:
      return command(kCmdPrevFolder);
    case kKeyPause:
      return command(kCmdAutoRefresh);
    case kKeySpace:
      return command(kCmdNextFolder);
    case kKeyInsert:
      return command(kCmdNewExhibit);
    case kKeyDelete:
      return command(kCmdRecycle);
    case 'A':
      if (held.shift) return command(kCmdViewExhibit);
      if (held.control) return action(CatalogKeyAction::kSelectAll);
      return kNoKey;
    case 'B':
      return held.shift ? command(kCmdSubfolders) : kNoKey;
    case 'C':
      return held.control ? command(kCmdCopy) : kNoKey;
    case 'D':
      return held.shift ? command(kCmdViewDesktop) : kNoKey;
    case 'F':
      if (held.shift) return command(kCmdViewFavorites);
      if (held.alt) return command(kCmdSortForward);
      if (held.control) return command(kCmdFind);
      return kNoKey;
    case 'K':
      if (held.control) return command(kCmdSortByTree);
      if (held.alt) return command(kCmdSortByTree + 1);
      return kNoKey;
    case 'L':
      return held.shift ? command(kCmdViewLinkTarget) : kNoKey;
    case 'R':
      if (held.control) return command(kCmdRefresh);
      if (held.alt) return command(kCmdSortRandom);
      return kNoKey;
    case 'V':
      if (held.control) return command(kCmdPaste);
      if (held.alt) return command(kCmdSortForward + 1);
      return kNoKey;
    case 'X':
      return held.control ? command(kCmdCut) : kNoKey;
    case kKeyApps:
      return action(CatalogKeyAction::kShellMenu);
    case kKeyF1:
      return action(CatalogKeyAction::kCatalogMenu);
    case kKeyF3:
      return command(kCmdFindNext);
    case kKeyF4:
      return held.alt ? command(kCmdExit) : kNoKey;
    case kKeyF5:
      return held.shift ? command(kCmdViewImageFolder) : command(kCmdToViewer);
    case kKeyF7:
      return held.shift ? command(kCmdViewExhibit) : kNoKey;
    case kKeyF8:
      return held.shift ? command(kCmdViewFavorites) : command(kCmdFavorite);
    case kKeyF9:
      return held.shift ? command(kCmdViewArchive) : command(kCmdArchive);
    case kKeyF11:
      return action(CatalogKeyAction::kToggleMaximize);
    default:
      return kNoKey;
  }
}

std::int32_t typeAheadItem(const std::vector<ExhibitEntry>& entries, std::int32_t firstSelected, wchar_t typed,
                           bool shift) {
  // A negative or stale selection gives -1 before any name is read.
  if (firstSelected < 0 || static_cast<std::size_t>(firstSelected) >= entries.size()) return -1;
  if (shift) return firstSelected;
  const wchar_t wanted = foldCase(typed);
  const auto begins = [&](std::size_t i) {
    std::size_t start = 0;
    return nameOf(entries[i].path, start) && foldCase(entries[i].path[start]) == wanted;
  };
  const auto selected = static_cast<std::size_t>(firstSelected);
  // The selected item itself is never tested. With names apple, bear and ant, the selection on
  // apple and 'a' typed, the first loop reaches ant and returns 2.
  for (std::size_t i = selected + 1; i < entries.size(); ++i)
    if (begins(i)) return static_cast<std::int32_t>(i);
  for (std::size_t i = 0; i < selected; ++i)
    if (begins(i)) return static_cast<std::int32_t>(i);
  return firstSelected;
}

KeepRange rangeToKeep(std::int32_t anchor, std::int32_t focused, std::uint32_t selectedCount, std::uint32_t count) {
  KeepRange range;
  // With anchor 7 and focus 3 the range kept is 3 to 7, whichever end the user moved.
  if (selectedCount < 2 || anchor < 0 || focused < 0) return range;
  const auto a = static_cast<std::uint32_t>(anchor);
  const auto f = static_cast<std::uint32_t>(focused);
  if (a >= count || f >= count) return range;
  range.prune = true;
  range.first = std::min(a, f);
  range.last = std::max(a, f);
  return range;
}

std::wstring targetFolder(const std::wstring* itemPath, const std::wstring& viewedFolder) {
  std::wstring folder = viewedFolder;
  if (itemPath != nullptr) {
    const std::size_t slash = itemPath->rfind(L'\\');
    // A path without a backslash gives an empty folder, not viewedFolder.
    folder = slash == std::wstring::npos ? std::wstring() : itemPath->substr(0, slash);
  }
  // For example, "D:\pic.jpg" gives "D:", which becomes "D:\".
  if (!folder.empty() && folder.back() == L':') folder += L'\\';
  return folder;
}

ItemRange visibleItems(std::int32_t firstRowTop, std::int32_t rowHeight, std::uint32_t columns,
                       std::int32_t viewHeight, std::uint32_t count) {
  if (count == 0 || columns == 0 || rowHeight <= 0 || viewHeight <= 0) return {};
  const std::int64_t top = firstRowTop;
  const std::int64_t height = rowHeight;
  const std::int64_t rows = (static_cast<std::int64_t>(count) + columns - 1) / columns;
  // Row r spans [top + r * height, top + (r + 1) * height).
  std::int64_t firstRow = top < 0 ? -top / height : 0;
  const std::int64_t below = static_cast<std::int64_t>(viewHeight) - top;
  // Continuing with columns 4, viewHeight 300 and count 30: below = 550, endRow = 6 (row 5 spans
  // [250, 350)), and there are 8 rows, so the range is items [8, 24).
  std::int64_t endRow = below > 0 ? (below + height - 1) / height : 0;
  firstRow = std::min(firstRow, rows);
  endRow = std::min(endRow, rows);
  if (firstRow >= endRow) return {};
  const std::int64_t first = firstRow * columns;
  // The last row may be only partly filled, so the end is capped at count.
  const std::int64_t last = std::min<std::int64_t>(endRow * columns, count);
  if (first >= last) return {};
  return {static_cast<std::uint32_t>(first), static_cast<std::uint32_t>(last)};
}

bool usableCatalogRect(const Rect32& rect, std::int32_t thumbsize) {
  // The subtraction is done in 64 bits so far-apart coordinates cannot overflow. A rectangle
  // exactly thumbsize wide is refused, and so is one with right below left.
  const std::int64_t width = static_cast<std::int64_t>(rect.right) - rect.left;
  const std::int64_t height = static_cast<std::int64_t>(rect.bottom) - rect.top;
  return width > thumbsize && height > thumbsize;
}

IconSpacing catalogIconSpacing(std::uint32_t cell, std::int32_t lineHeight, std::uint32_t dpi) {
  // At 96 DPI the system spaces 32-pixel icons 75 pixels apart: 43 pixels beside an
  // icon, and below it two lines of 13 pixels and 17 to spare.
  constexpr std::int32_t kBeside = 43;
  constexpr std::int32_t kBelowLabel = 17;
  // Both inputs are capped at 0x10000, and a negative lineHeight counts as 0, so side + 2 * line
  // stays well inside the int32 result.
  const std::int64_t side = std::min<std::uint32_t>(cell, 0x10000);
  const std::int64_t line = std::min(std::max(lineHeight, 0), 0x10000);
  return {static_cast<std::int32_t>(side + scaleToDpi(kBeside, dpi)),
          static_cast<std::int32_t>(side + 2 * line + scaleToDpi(kBelowLabel, dpi))};
}

}  // namespace vistelo
