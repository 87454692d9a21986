#pragma once
// The exhibit: the ordered list of entries the program shows, its current position,
// the path shown, the saved copy of the main exhibit, and the busy flags.
//
// Only the window thread changes this object. A folder scan builds its own list on its
// worker thread and hands it over by message; the window thread then takes it in.

#include <cstdint>
#include <string>
#include <vector>

#include "config/fixed_text.h"
#include "exhibit/exhibit_entry.h"

namespace vistelo {

// The pseudo-path of a picture pasted from the clipboard; refused by every file command.
extern const wchar_t* const kClipboardPath;

// Answers for shortcut files; the Windows build asks the shell.
class ShortcutResolver {
 public:
  virtual ~ShortcutResolver() = default;
  // The target of a shortcut file, without repairing a broken link. False when it
  // cannot be resolved.
  virtual bool resolveTarget(const std::wstring& shortcutPath, std::wstring& target) = 0;
};

// Whether a path names a shortcut file (it ends in ".lnk", in any letter case).
bool isShortcutPath(const std::wstring& path);

// The settings a saved exhibit was built with, restored with it.
struct ExhibitView {
  std::int32_t sort = 0;
  std::int32_t sortby = 1;
  bool sortcase = false;
  bool subfolders = true;
  bool hidden = true;
};

// Names one entry for an operation that outlives a message box or dialog, while the
// list may change under it (a picture that fails is removed, the current position moves):
// the entry's path, its file stamp (creation and last-write times) and where it was.
struct EntryKey {
  std::wstring path;
  FileTime created;
  FileTime modified;
  std::uint32_t position = 0;
  bool matches(const ExhibitEntry& entry) const {
    return entry.path == path && entry.created == created && entry.modified == modified;
  }
};

class Exhibit {
 public:
  static constexpr std::int32_t kNotFound = -1;

  std::vector<ExhibitEntry> entries;  // in display order
  std::uint32_t currentIndex = 0;     // inside [0, count) whenever the list is non-empty
  PathText currentPath;               // the entry shown, or the file to show first
  std::vector<ExhibitEntry> savedEntries;
  std::uint32_t savedIndex = 0;
  ExhibitView savedView;
  bool filtered = false;
  PathText exhibitRoot;
  PathText viewedFolder;
  bool scanBusy = false;
  bool sortBusy = false;
  bool autoUpdating = false;

  std::uint32_t count() const { return static_cast<std::uint32_t>(entries.size()); }
  bool empty() const { return entries.empty(); }

  void clear();
  // Adds an entry at the end, or before `position` (count appends). An entry whose
  // path does not fit a path buffer is refused: false.
  bool append(const ExhibitEntry& entry);
  bool insert(std::uint32_t position, const ExhibitEntry& entry);
  // Removes the current entry; past the end the first entry becomes current.
  void removeCurrent();

  // The key of the current entry; an empty path when the list is empty.
  EntryKey keyOfCurrent() const;
  // The key of the entry at `index`; an empty path past the end.
  EntryKey keyAt(std::uint32_t index) const;
  // The entry the key names now: the one at its old position when that still is it,
  // else the first with its path and stamp; kNotFound when it has left the list.
  std::int32_t findKey(const EntryKey& key) const;
  // Removes the entry the key names; false, and nothing removed, when it has left the
  // list. The current entry stays current; when it is the one removed, the entry after
  // it becomes current (the first, past the end).
  bool removeKeyed(const EntryKey& key);

  // First entry whose path equals `path` exactly (code units, letter case counts).
  std::int32_t findPath(const std::wstring& path) const;
  // A shortcut path: the entry of its target. Any other path: the first entry that is
  // a shortcut to it.
  std::int32_t findThroughShortcut(const std::wstring& path, ShortcutResolver& resolver) const;
  // findPath, then findThroughShortcut; kNotFound for an empty list or path.
  std::int32_t indexOfPath(const std::wstring& path, ShortcutResolver& resolver) const;
  // currentIndex = the entry of currentPath, or 0 when there is none.
  void locateCurrentPath(ShortcutResolver& resolver);

  void saveExhibit(const ExhibitView& view);
  // Brings back the saved list and returns the view it was built with. With nothing
  // saved it changes nothing and returns false.
  bool restoreExhibit(ExhibitView& view);

  // True (refused) when the picture shown is not a file but a pasted bitmap.
  bool showsClipboardPicture() const { return currentPath == kClipboardPath; }
};

}  // namespace vistelo
