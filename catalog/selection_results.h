#pragma once
// The catalog's file operations on a selection (Archive, Recycle, Favorite), as far as
// they need no window: what each file's outcome is, how the entries of the files moved
// or recycled leave the list, and the texts of the progress and of the one report of
// the files that failed.

#include <cstdint>
#include <string>
#include <vector>

#include "config/string_tables.h"
#include "exhibit/exhibit_entry.h"
#include "exhibit/exhibit_list.h"

namespace vistelo {

enum class SelectionTask { kArchive, kRecycle, kFavorite };

// A selected file as the list named it when the operation began: its path, and its
// stamp, which tells the entry from another of the same path made meanwhile.
struct SelectionItem {
  std::wstring path;
  FileTime created;
  FileTime modified;
};

struct SelectionOutcome {
  SelectionItem item;
  bool done = false;        // moved, recycled, or its shortcut made
  bool logFailed = false;   // moved into the archive, but its log line was not written
};

// Whether `entry` is the one `item` named: the list's rule for an entry named across
// a change of the list (EntryKey).
bool namesEntry(const ExhibitEntry& entry, const SelectionItem& item);

// The entries named by `gone` leave `entries`; `currentIndex` stays on its entry, or
// on the one that took its place when it left (the first when it was the last). The
// indexes removed, as they were before, ascending.
std::vector<std::uint32_t> removeEntriesNamed(std::vector<ExhibitEntry>& entries, std::uint32_t& currentIndex,
                                             const std::vector<SelectionItem>& gone);

// Where the list's focus goes when `removed` (ascending) have left a list whose focus
// was `focused`: the same item, or the one that took its place; -1 for an empty list.
std::int32_t focusAfterRemoval(std::int32_t focused, const std::vector<std::uint32_t>& removed,
                               std::uint32_t countAfter);

// The task's name as the catalog menu gives it ("Archive", "Recycle", "Favorite"),
// without its key and mnemonic.
std::wstring selectionTaskName(const LangTable& table, SelectionTask task);
// The message of the task's failure ("Archive operation failed", ...).
const wchar_t* selectionFailureMessage(const LangTable& table, SelectionTask task);

// The status bar while it runs: "<name> <done>/<total>".
std::wstring selectionProgress(const std::wstring& name, std::uint32_t done, std::uint32_t total);

// The one report of what failed: the failure message; the files that failed (the first
// kReportedPaths of them, "..." for the rest); how many of how many failed; and, when
// the archive log could not be written, that too with its path.
constexpr std::size_t kReportedPaths = 10;
std::wstring selectionReport(const std::wstring& failureMessage, const std::vector<std::wstring>& failed,
                             std::uint32_t total, const std::wstring& unwrittenLog, const std::wstring& saveFailed);

}  // namespace vistelo
