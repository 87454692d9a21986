/*
 * Handles, without a window, the outcome of a selection operation. It matches selection items to
 * list entries by path and stamps, removes the matched entries in a single pass, keeps the current
 * index and the focus on the entry that stays or takes the place, and builds the task's name,
 * progress line and failure report from the language table. Item-to-entry matching is the one
 * place that decides which entries leave.
 */
#include "catalog/selection_results.h"

#include <algorithm>
#include <unordered_map>

namespace vistelo {

bool namesEntry(const ExhibitEntry& entry, const SelectionItem& item) {
  // The path narrows the search; EntryKey::matches decides, with the two stamps, whether this is
  // the same entry.
  return EntryKey{item.path, item.created, item.modified}.matches(entry);
}

std::vector<std::uint32_t> removeEntriesNamed(std::vector<ExhibitEntry>& entries, std::uint32_t& currentIndex,
                                             const std::vector<SelectionItem>& gone) {
  std::vector<std::uint32_t> removed;
  // Nothing to remove: currentIndex is left exactly as it was.
  if (gone.empty() || entries.empty()) return removed;
  // One pass over the list, however many have gone: a batch of thousands stays cheap.
  std::unordered_map<std::wstring, const SelectionItem*> named;
  // emplace keeps the first item of a path, so a later item with the same path is never looked up.
  for (const SelectionItem& item : gone) named.emplace(item.path, &item);
  std::size_t kept = 0;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const auto found = named.find(entries[i].path);
    // An entry with a matching path but other stamps is kept, and its item stays mapped for a
    // later entry of that path.
    if (found != named.end() && namesEntry(entries[i], *found->second)) {
      removed.push_back(static_cast<std::uint32_t>(i));
      // An item names one entry: a second entry of the same path stays.
      named.erase(found);
      continue;
    }
    // The kept entries are moved forward in place, so their order is unchanged.
    if (kept != i) entries[kept] = std::move(entries[i]);
    ++kept;
  }
  entries.resize(kept);
  // lower_bound counts only the removed indexes below currentIndex. Example: removed {1,3} with
  // current 3 gives before 1, so current 2 is the old entry 4.
  const std::uint32_t before =
      static_cast<std::uint32_t>(std::lower_bound(removed.begin(), removed.end(), currentIndex) - removed.begin());
  currentIndex -= before;
  if (currentIndex >= entries.size()) currentIndex = 0;
  return removed;
}

std::int32_t focusAfterRemoval(std::int32_t focused, const std::vector<std::uint32_t>& removed,
                               std::uint32_t countAfter) {
  // An empty list has no focus; a list that had no focus gets it on its first item.
  if (countAfter == 0) return -1;
  if (focused < 0) return 0;
  const auto before = std::lower_bound(removed.begin(), removed.end(), static_cast<std::uint32_t>(focused)) -
                      removed.begin();
  const std::int32_t at = focused - static_cast<std::int32_t>(before);
  // Example: focused 5, removed {5}, countAfter 5: at is 5, clamped to 4, the new last item.
  return std::min<std::int32_t>(at, static_cast<std::int32_t>(countAfter) - 1);
}

namespace {

// The result is compared with the numbers of catalogMenuItems entries; an unlisted task gives 0.
std::int32_t commandOf(SelectionTask task) {
  switch (task) {
    case SelectionTask::kArchive:
      return 1161;
    case SelectionTask::kRecycle:
      return 1431;
    case SelectionTask::kFavorite:
      return 1151;
  }
  return 0;
}

}  // namespace

std::wstring selectionTaskName(const LangTable& table, SelectionTask task) {
  std::wstring name;
  // There is no break, so when several entries have the number, the last one wins.
  for (const LangEntry& entry : table.catalogMenuItems)
    if (entry.number == commandOf(task)) name = entry.text.c_str();
  if (name.empty()) {
    // The menu texts are read at start; without them, the messages' words.
    if (task == SelectionTask::kArchive) name = table.messageText(kMsgArchive);
    if (task == SelectionTask::kRecycle) name = table.messageText(kMsgRecycle);
  }
  // Cuts off the text from the first tab and removes each '&'. Example: "&Archive\tA" becomes
  // "Archive".
  name = name.substr(0, name.find(L'\t'));
  name.erase(std::remove(name.begin(), name.end(), L'&'), name.end());
  return name;
}

const wchar_t* selectionFailureMessage(const LangTable& table, SelectionTask task) {
  switch (task) {
    case SelectionTask::kArchive:
      return table.messageText(kMsgArchiveFailed);
    case SelectionTask::kRecycle:
      return table.messageText(kMsgRecycleFailed);
    case SelectionTask::kFavorite:
      return table.messageText(kMsgCreateShortcutFailed);
  }
  return L"";
}

std::wstring selectionProgress(const std::wstring& name, std::uint32_t done, std::uint32_t total) {
  return name + L" " + std::to_wstring(done) + L"/" + std::to_wstring(total);
}

std::wstring selectionReport(const std::wstring& failureMessage, const std::vector<std::wstring>& failed,
                             std::uint32_t total, const std::wstring& unwrittenLog, const std::wstring& saveFailed) {
  std::wstring text;
  if (!failed.empty()) {
    text = failureMessage + L"\n";
    // Example: 12 failures list 10 paths, then "...", then "12/total".
    for (std::size_t i = 0; i < failed.size() && i < kReportedPaths; ++i) text += L"\n" + failed[i];
    if (failed.size() > kReportedPaths) text += L"\n...";
    text += L"\n\n" + std::to_wstring(failed.size()) + L"/" + std::to_wstring(total);
  }
  if (!unwrittenLog.empty()) {
    // The log note follows the failure list after a blank line, or stands alone when nothing
    // failed.
    if (!text.empty()) text += L"\n\n";
    text += saveFailed + L"\n" + unwrittenLog;
  }
  return text;
}

}  // namespace vistelo
