// The commands that act on the file shown: shortcuts and copies for the favorites, the
// desktop and the archive, Move To Archive with its log, Recycle, Copy/Move/Rename.
// No file is overwritten unasked and no failure passes for success: copies and moves
// never replace a file the user did not choose, and the list changes only after the
// file system has.
#include <windows.h>
#include <commdlg.h>
#include <shellapi.h>
#include <shlobj.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/app_info.h"
#include "config/file_io_win.h"
#include "config/string_tables.h"
#include "exhibit/entry_from_file.h"
#include "exhibit/list_changes.h"
#include "exhibit/shell_link.h"
#include "fileops/file_commands.h"
#include "fileops/file_names.h"
#include "ui/folder_picker.h"

namespace {

const wchar_t* message(std::int32_t id) { return vistelo::langTable().messageText(id); }

std::wstring withPath(std::int32_t id, const std::wstring& path) {
  return std::wstring(message(id)) + L"\n\n" + path;
}

}  // namespace

FileCommands::FileCommands(FileCommandParts parts, FileCommandHost& host)
    : host_(host),
      exhibit_(parts.exhibit),
      walkChanges_(parts.walkChanges),
      settings_(parts.settings),
      archiveLogPath_(parts.archiveLogPath),
      saveAsPath_(parts.saveAsPath) {}

bool nameTakenOnDisk(const std::wstring& path) {
  Win32FileStore store;
  return store.exists(path);
}

vistelo::PlaceResult copyOnDisk(const std::wstring& source, std::wstring& target, vistelo::Placing placing) {
  Win32FileStore store;
  return vistelo::copyFileSafely(store, source, target, placing);
}

vistelo::PlaceResult moveOnDisk(const std::wstring& source, std::wstring& target, vistelo::Placing placing) {
  Win32FileStore store;
  return vistelo::moveFileSafely(store, source, target, placing);
}

vistelo::ArchiveOutcome archiveOnDisk(const std::wstring& source, const std::wstring& archiveFolder,
                                      const std::wstring& logPath) {
  Win32FileStore store;
  return vistelo::archiveFile(store, source, archiveFolder, logPath);
}

OPENFILENAMEW saveDialogFor(HWND owner, const wchar_t* filter, wchar_t* name, const wchar_t* folder) {
  OPENFILENAMEW dialog = {};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  dialog.lpstrFilter = filter;
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = name;
  dialog.nMaxFile = kDialogNameLength;
  dialog.lpstrInitialDir = folder;
  dialog.Flags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_NODEREFERENCELINKS;
  return dialog;
}

void FileCommands::pickFavoritesOrArchive(bool archive) {
  vistelo::PathText& setting = archive ? settings_.archive : settings_.favorites;
  std::wstring chosen;
  ShowCursor(TRUE);
  const bool picked = pickFolderWithShell(host_.hostWindow(), message(archive ? vistelo::kMsgSetArchive : vistelo::kMsgSetFavorites),
                                          setting.c_str(), 0, chosen);
  ShowCursor(FALSE);
  if (picked) setting.assign(chosen);
}

bool FileCommands::folderFor(bool archive) {
  vistelo::PathText& setting = archive ? settings_.archive : settings_.favorites;
  if (setting.empty()) pickFavoritesOrArchive(archive);
  return !setting.empty() && !host_.closing();
}

void FileCommands::sendShortcut(const std::wstring& folder, const std::wstring& file) {
  if (folder.empty()) return;  // never a path relative to wherever the program runs
  std::wstring destination = vistelo::pathInFolder(folder, file) + L".lnk";
  bool made = vistelo::uniqueName(destination, &nameTakenOnDisk);
  if (made) {
    ShellLink link;
    made = SUCCEEDED(link.open()) && link.createAt(file.c_str(), destination.c_str());
  }
  if (made) return;
  showMessage(withPath(vistelo::kMsgCreateShortcutFailed, destination).c_str(), MB_ICONEXCLAMATION);
  if (!host_.closing()) host_.refreshView();
}

void FileCommands::sendCopy(const std::wstring& folder) {
  if (folder.empty()) return;
  const std::wstring source = exhibit_.currentPath.c_str();
  std::wstring destination = vistelo::pathInFolder(folder, source);
  if (copyOnDisk(source, destination, vistelo::Placing::kFreeName) == vistelo::PlaceResult::kDone) return;
  showMessage(withPath(vistelo::kMsgCopyFailed, destination).c_str(), MB_ICONEXCLAMATION);
  if (!host_.closing()) host_.refreshView();
}

// Each command below names the entry it acts on by its key before it asks anything:
// while a question or dialog is open the list may change, and an index read after it
// could name an innocent entry.
void FileCommands::recycleCurrent() {
  const vistelo::EntryKey entry = exhibit_.keyOfCurrent();
  const std::wstring path = exhibit_.currentPath.c_str();
  if (settings_.confirmdelete) {
    const std::wstring question =
        std::wstring(message(vistelo::kMsgRecycle)) + L" " + path + L" " + message(vistelo::kMsgQuestionMark);
    if (showMessage(question.c_str(), MB_OKCANCEL | MB_ICONQUESTION) != IDOK || host_.closing()) return;
  }
  host_.letGoOfCurrentFile();
  // A full path, ended by two zeros, in a buffer of our own; the shell warns before it
  // deletes a file that cannot go to the recycle bin.
  std::vector<wchar_t> from(path.begin(), path.end());
  from.resize(from.size() + 2, L'\0');
  SHFILEOPSTRUCTW operation = {};
  operation.hwnd = host_.hostWindow();
  operation.wFunc = FO_DELETE;
  operation.pFrom = from.data();
  operation.fFlags = FOF_ALLOWUNDO | FOF_WANTNUKEWARNING;
  host_.enterNestedLoop();
  const int result = SHFileOperationW(&operation);
  host_.leaveNestedLoop();
  if (host_.closing()) return;
  // The entry leaves the list only when the file is really gone; the user may have
  // declined the shell's own question, which is no failure.
  const bool declined = operation.fAnyOperationsAborted || result == ERROR_CANCELLED;
  const vistelo::LeaveVerdict verdict = vistelo::recycleVerdict(nameTakenOnDisk(path), declined);
  if (verdict != vistelo::LeaveVerdict::kRemove) {
    if (verdict == vistelo::LeaveVerdict::kKeepAndReport)
      showMessage(withPath(vistelo::kMsgRecycleFailed, path).c_str(), MB_ICONEXCLAMATION);
    if (!host_.closing()) host_.showCurrent(true);
    return;
  }
  vistelo::removeEntryNoted(exhibit_, walkChanges_, entry);
  host_.showCurrent(true);
}

void FileCommands::archiveCurrent() {
  const vistelo::EntryKey entry = exhibit_.keyOfCurrent();
  const std::wstring source = exhibit_.currentPath.c_str();
  if (settings_.confirmarchive) {
    const std::wstring question =
        std::wstring(message(vistelo::kMsgArchive)) + L" " + source + L" " + message(vistelo::kMsgQuestionMark);
    if (showMessage(question.c_str(), MB_OKCANCEL | MB_ICONQUESTION) != IDOK || host_.closing()) return;
  }
  if (!folderFor(true)) return;
  const std::wstring folder = settings_.archive.c_str();
  host_.letGoOfCurrentFile();
  // The record is written once the file is in the archive; a record that cannot be
  // written is said, the move stands.
  const vistelo::ArchiveOutcome outcome =
      archiveOnDisk(source, folder, settings_.archivelog ? std::wstring(archiveLogPath_.c_str()) : std::wstring());
  if (vistelo::archiveVerdict(outcome.moved == vistelo::PlaceResult::kDone) != vistelo::LeaveVerdict::kRemove) {
    showMessage(withPath(vistelo::kMsgArchiveFailed, source).c_str(), MB_ICONEXCLAMATION);
    if (!host_.closing()) host_.showCurrent(true);
    return;
  }
  vistelo::removeEntryNoted(exhibit_, walkChanges_, entry);
  if (outcome.logged != vistelo::AppendResult::kWritten) {
    showMessage(withPath(vistelo::kMsgSaveFailed, archiveLogPath_.c_str()).c_str(), MB_ICONEXCLAMATION);
    if (host_.closing()) return;
  }
  host_.showCurrent(true);
}

void FileCommands::copyOrMoveAs(bool move) {
  const vistelo::EntryKey current = exhibit_.keyOfCurrent();
  const std::wstring source = exhibit_.currentPath.c_str();
  std::wstring extension = vistelo::fileNamePart(source);
  const std::size_t dot = extension.find_last_of(L'.');
  extension = dot == std::wstring::npos ? std::wstring() : extension.substr(dot + 1);
  const std::wstring folder = vistelo::folderPart(source);
  std::vector<wchar_t> name(kDialogNameLength, L'\0');
  lstrcpynW(name.data(), vistelo::fileNamePart(source).c_str() + 1, kDialogNameLength);
  // The filter list ends in two zeros; its one pattern is empty.
  static const wchar_t kFilter[] = L"Source format\0\0\0";
  OPENFILENAMEW dialog = saveDialogFor(host_.hostWindow(), kFilter, name.data(), folder.c_str());
  dialog.lpstrTitle = message(move ? vistelo::kMsgMoveRenameFile : vistelo::kMsgCopyFile);
  dialog.lpstrDefExt = extension.empty() ? nullptr : extension.c_str();
  host_.enterNestedLoop();
  const BOOL chosen = GetSaveFileNameW(&dialog);
  host_.leaveNestedLoop();
  if (!chosen || host_.closing()) return;
  const std::wstring target = name.data();
  // A name past the limit is refused whole, never cut to fit; onto itself a copy would
  // destroy the file it reads and a move would do nothing.
  if (target.size() > vistelo::kLongestPath || vistelo::samePath(source, target)) {
    showMessage(withPath(move ? vistelo::kMsgMoveRenameFailed : vistelo::kMsgCopyFailed, target).c_str(),
                MB_ICONEXCLAMATION);
    return;
  }
  vistelo::ExhibitEntry entry;
  if (move) {
    host_.letGoOfCurrentFile();
    // The dialog asked before replacing a file of that name.
    std::wstring moved = target;
    if (moveOnDisk(source, moved, vistelo::Placing::kReplace) != vistelo::PlaceResult::kDone) {
      showMessage(withPath(vistelo::kMsgMoveRenameFailed, source).c_str(), MB_ICONEXCLAMATION);
      if (!host_.closing()) host_.showCurrent(true);
      return;
    }
    const bool read = entryFromFile(target, entry);
    vistelo::placeMovedEntry(exhibit_, walkChanges_, current, target, read ? &entry : nullptr);
    host_.showCurrent(true);
    return;
  }
  std::wstring copied = target;
  if (copyOnDisk(source, copied, vistelo::Placing::kReplace) != vistelo::PlaceResult::kDone) {
    showMessage(withPath(vistelo::kMsgCopyFailed, target).c_str(), MB_ICONEXCLAMATION);
    return;
  }
  if (vistelo::copyNeedsEntry(exhibit_, target) && entryFromFile(target, entry))
    vistelo::placeCopiedEntry(exhibit_, current, entry);
  host_.showCurrent(true);
}
