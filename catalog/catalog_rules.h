#pragma once
// The catalog's decisions that need no window: how a thumbnail fits its cell, which
// item to select after the list was brought in line with the exhibit, what a key does,
// type-ahead, the Shift range, the folder a drop or a paste goes to, and which items
// are in view.

#include <cstdint>
#include <string>
#include <vector>

#include "config/settings.h"
#include "exhibit/exhibit_entry.h"

namespace vistelo {

// Where a picture of width x height is drawn in a square cell of side `cell`: offsets
// inside the cell and the drawn size. Pictures smaller than the cell both ways keep
// their size and are centred; others are fitted, the longer side filling the cell.
struct ThumbFit {
  std::uint32_t dx = 0;
  std::uint32_t dy = 0;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  bool operator==(const ThumbFit& o) const {
    return dx == o.dx && dy == o.dy && width == o.width && height == o.height;
  }
};
ThumbFit fitThumbnail(std::uint32_t width, std::uint32_t height, std::uint32_t cell);

// What the list knows when it is brought in line with the exhibit.
struct ReselectFacts {
  bool reselect = false;          // a scan ended or the user rebuilt: go back where the user was
  bool mainExhibitShown = false;  // viewedFolder equals exhibitRoot
  std::int32_t returnPathIndex = -1;  // indexOfPath(returnPath)
  std::int32_t focusPathIndex = -1;   // indexOfPath(focusPath)
  std::int32_t focusedItem = -1;      // the list view's focused item
  std::uint32_t currentIndex = 0;
  std::uint32_t count = 0;            // entries in the exhibit
};
// The item to select and focus; -1 when the list is empty (nothing is selected then).
// Whatever the chain gives is checked against `count`: an index past the end gives
// the current entry, and one past that the first.
std::int32_t reselectItem(const ReselectFacts& facts);

// The entry View (Enter) opens: the first selected item, else the focused one, else 0;
// 0 when that is past the end.
std::uint32_t viewItem(std::int32_t firstSelected, std::int32_t focused, std::uint32_t count);
// The entry Close (Esc) returns to: the current one, or 0 when it is past the end.
std::uint32_t closeItem(std::int32_t currentIndex, std::uint32_t count);

struct KeyModifiers {
  bool shift = false;
  bool control = false;
  bool alt = false;
};

enum class CatalogKeyAction {
  kNone,
  kCommand,         // run `command` through the catalog's command handler
  kSelectAll,
  kShellMenu,       // the shell's context menu for the selection
  kCatalogMenu,     // the catalog popup menu at the window's client origin
  kToggleMaximize,  // F11
};

struct CatalogKey {
  CatalogKeyAction action = CatalogKeyAction::kNone;
  std::int32_t command = 0;
  bool operator==(const CatalogKey& o) const { return action == o.action && command == o.command; }
};

// The catalog's key table: a virtual key with the modifiers held. Where a key tests
// several modifiers, the first held in the table's order wins (Shift, then Ctrl or Alt).
CatalogKey catalogKey(std::uint32_t virtualKey, KeyModifiers held);

// Type-ahead: the item the list should move to when `typed` is typed. -1 with no
// selection; the selected item itself with Shift held or when no other name begins
// with `typed`. Names are compared by their first character, lower-cased; the search
// runs forward from the selected item and wraps.
std::int32_t typeAheadItem(const std::vector<ExhibitEntry>& entries, std::int32_t firstSelected, wchar_t typed,
                           bool shift);

// After a Shift+arrow, Shift+Home/End or Shift+click: the items to keep selected, the
// range from the anchor to the focus. `prune` is false (nothing to do) with fewer than
// two items selected, an anchor not yet set (-1) or out of the list, or no focus.
struct KeepRange {
  bool prune = false;
  std::uint32_t first = 0;
  std::uint32_t last = 0;  // inclusive
};
KeepRange rangeToKeep(std::int32_t anchor, std::int32_t focused, std::uint32_t selectedCount, std::uint32_t count);

// The folder a drop on an item, or a paste with that item selected, goes to: the
// folder that holds the entry (a shortcut's own folder, not its target's), or
// `viewedFolder` with no item. A drive ("D:") gets its backslash.
std::wstring targetFolder(const std::wstring* itemPath, const std::wstring& viewedFolder);

// The items in view of a list laid out in rows of `columns` cells, each `rowHeight`
// high, whose first row starts `firstRowTop` pixels below the top of a view
// `viewHeight` high (negative once scrolled down): [first, last).
struct ItemRange {
  std::uint32_t first = 0;
  std::uint32_t last = 0;
  bool operator==(const ItemRange& o) const { return first == o.first && last == o.last; }
};
ItemRange visibleItems(std::int32_t firstRowTop, std::int32_t rowHeight, std::uint32_t columns,
                       std::int32_t viewHeight, std::uint32_t count);

// Whether the saved catalog rectangle is worth moving the window to: wider and taller
// than a thumbnail.
bool usableCatalogRect(const Rect32& rect, std::int32_t thumbsize);

// The distance from one cell of the grid to the next: a thumbnail `cell` pixels square
// above two lines of label `lineHeight` high each, with room around both as the
// system's own icon spacing leaves at 96 DPI, scaled to `dpi`.
struct IconSpacing {
  std::int32_t width = 0;
  std::int32_t height = 0;
  bool operator==(const IconSpacing& o) const { return width == o.width && height == o.height; }
};
IconSpacing catalogIconSpacing(std::uint32_t cell, std::int32_t lineHeight, std::uint32_t dpi);

}  // namespace vistelo
