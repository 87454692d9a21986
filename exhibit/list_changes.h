#pragma once
// How the file commands change the exhibit once the file system has answered: the
// entry of a file recycled or archived leaves, a moved file keeps its place under its
// new name (and a listed file it replaced leaves), a copy comes before its original,
// autofind moves to the latest entry. Every entry is named by its key (path and
// stamp), taken before the command asked anything, never by an index read after a
// dialog: meanwhile the list may have changed under it.
//
// While a walk builds a new list, the walk's list replaces this one at its end: what
// leaves the list here is noted in `walk` so that it does not come back.

#include <cstdint>
#include <string>

#include "exhibit/exhibit_list.h"
#include "exhibit/walk_changes.h"

namespace vistelo {

// Removes the entry `key` names (see Exhibit::removeKeyed); false, and nothing changed,
// when it has left the list.
bool removeEntryNoted(Exhibit& exhibit, WalkChanges& walk, const EntryKey& key);
// Removes the current entry (see Exhibit::removeCurrent); nothing for an empty list.
void removeCurrentNoted(Exhibit& exhibit, WalkChanges& walk);

// What a command that takes the file away does to the list and the user.
enum class LeaveVerdict : std::uint8_t {
  kRemove,          // the file is gone: its entry leaves
  kKeep,            // the file stays and that is no failure (the user said no)
  kKeepAndReport,   // the file stays: say it failed
};
// Recycle: the entry leaves only when the file is really gone. `stillThere` is asked of
// the disk after the shell's operation; `declined` says the user declined the shell's
// own question.
LeaveVerdict recycleVerdict(bool stillThere, bool declined);
// Move To Archive: the entry leaves when the file moved, whatever became of its log
// record (that is said apart).
LeaveVerdict archiveVerdict(bool moved);

// Move/Rename moved the file of `moved` to `target`. A listed entry of `target` that
// the move replaced leaves; the moved entry leaves and `renamed` (the file at its new
// path; null when it could not be read) takes its place, which becomes current. When
// the moved entry has left the list meanwhile, the place is the current position.
void placeMovedEntry(Exhibit& exhibit, WalkChanges& walk, const EntryKey& moved, const std::wstring& target,
                     const ExhibitEntry* renamed);

// Whether a copy made at `target` still needs an entry: not when the list has it.
bool copyNeedsEntry(const Exhibit& exhibit, const std::wstring& target);
// A copy comes before the entry copied (or at the current position, when that has left
// the list) and becomes current. False when it could not be added.
bool placeCopiedEntry(Exhibit& exhibit, const EntryKey& original, const ExhibitEntry& copy);

// Autofind after an auto refresh: the current entry becomes the latest of `kind` (see
// latestEntry; another kind leaves it where it is). True when the picture on screen,
// `shownPath` (null for none), is still the current entry and so needs only its place
// in the list told anew; false when the current entry must be shown.
bool autofindKeepsPicture(Exhibit& exhibit, std::int32_t kind, const std::wstring* shownPath);

}  // namespace vistelo
