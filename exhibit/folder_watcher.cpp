#include "exhibit/folder_watcher.h"

#include <atomic>

#include "config/file_io_win.h"
#include "exhibit/change_settling.h"

namespace {

// Creations, deletions and renames of files and folders; not content or attributes.
constexpr DWORD kNameChanges = FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME;
// How often the thread looks whether the path still names the folder it watches, and
// whether a folder that went away is back, besides what the notifications tell it (a
// share or a drive's root may tell nothing of their own renaming).
constexpr DWORD kLookWhileThereMilliseconds = 1000;
constexpr DWORD kLookWhileAwayMilliseconds = 500;

std::atomic<long> runningThreads{0};

HANDLE openNotification(const std::wstring& folder, bool subtree, DWORD filter) {
  return FindFirstChangeNotificationW(folder.c_str(), subtree ? TRUE : FALSE, filter);
}

// A change notification handle, closed with its holder.
class Notification {
 public:
  // Nothing is opened for an empty folder.
  Notification(FolderWatcher::Opener opener, const std::wstring& folder, bool subtree, DWORD filter) {
    if (!folder.empty()) handle_ = opener(folder, subtree, filter);
    if (handle_ == nullptr) handle_ = INVALID_HANDLE_VALUE;
  }
  ~Notification() {
    if (valid()) FindCloseChangeNotification(handle_);
  }
  Notification(const Notification&) = delete;
  Notification& operator=(const Notification&) = delete;

  bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE handle() const { return handle_; }

 private:
  HANDLE handle_ = INVALID_HANDLE_VALUE;
};

// What a path names: the volume and the file system's number of the folder, which a
// rename keeps and a folder made anew does not share.
struct FolderIdentity {
  DWORD volume = 0;
  DWORD indexHigh = 0;
  DWORD indexLow = 0;
  bool operator==(const FolderIdentity& o) const {
    return volume == o.volume && indexHigh == o.indexHigh && indexLow == o.indexLow;
  }
};

bool identityOf(const std::wstring& folder, FolderIdentity& identity) {
  HANDLE handle = CreateFileW(extendedPath(folder).c_str(), FILE_READ_ATTRIBUTES,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                              FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION information = {};
  // A folder deleted while the watcher's own handles keep it is on its way out: gone.
  FILE_STANDARD_INFO standard = {};
  const bool folderThere =
      GetFileInformationByHandle(handle, &information) && (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 &&
      !(GetFileInformationByHandleEx(handle, FileStandardInfo, &standard, sizeof standard) && standard.DeletePending);
  CloseHandle(handle);
  if (!folderThere) return false;
  identity = {information.dwVolumeSerialNumber, information.nFileIndexHigh, information.nFileIndexLow};
  return true;
}

// The nearest folder above `folder` that is there; empty when none is (or for a root).
std::wstring nearestFolderAbove(const std::wstring& folder) {
  std::wstring path = folder;
  for (;;) {
    while (!path.empty() && (path.back() == L'\\' || path.back() == L'/')) path.pop_back();
    const std::size_t cut = path.find_last_of(L"\\/");
    if (cut == std::wstring::npos) return std::wstring();
    path.resize(cut);
    // A drive's root keeps its backslash.
    const std::wstring candidate = path.size() == 2 && path[1] == L':' ? path + L"\\" : path;
    if (isFolder(candidate)) return candidate;
  }
}

}  // namespace

// Everything the thread uses: copied in at the start, and the stop event.
struct FolderWatcher::Watch {
  HWND window = nullptr;
  std::wstring folder;
  bool subfolders = false;
  std::uint32_t latency = 0;
  std::uint32_t generation = 0;
  Opener opener = nullptr;
  HANDLE stopEvent = nullptr;

  Watch() : stopEvent(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}
  ~Watch() {
    if (stopEvent != nullptr) CloseHandle(stopEvent);
  }
  Watch(const Watch&) = delete;
  Watch& operator=(const Watch&) = delete;

  void run();
};

void FolderWatcher::Watch::run() {
  vistelo::ChangeSettling settling;
  FolderIdentity identity;
  bool there = identityOf(folder, identity);
  for (;;) {
    // This round's notifications: the folder's own, while it is there, and that of the
    // nearest folder above, which tells of the folder's renaming, deletion or return.
    const Notification changes(opener, there ? folder : std::wstring(), subfolders, kNameChanges);
    const Notification aboveChanges(opener, nearestFolderAbove(folder), false, FILE_NOTIFY_CHANGE_DIR_NAME);
    HANDLE waits[3] = {stopEvent, nullptr, nullptr};
    DWORD count = 1;
    const DWORD ownSlot = changes.valid() ? count : 0;
    if (changes.valid()) waits[count++] = changes.handle();
    const DWORD aboveSlot = aboveChanges.valid() ? count : 0;
    if (aboveChanges.valid()) waits[count++] = aboveChanges.handle();

    bool watchAnew = false;
    while (!watchAnew) {
      const std::uint64_t now = GetTickCount64();
      DWORD timeout = there ? kLookWhileThereMilliseconds : kLookWhileAwayMilliseconds;
      const std::uint32_t settle = settling.waitFor(now);
      if (settle != vistelo::ChangeSettling::kForever && settle < timeout) timeout = settle;
      const DWORD woke = WaitForMultipleObjects(count, waits, FALSE, timeout);
      if (woke == WAIT_OBJECT_0 || woke == WAIT_FAILED) return;
      if (ownSlot != 0 && woke == WAIT_OBJECT_0 + ownSlot) {
        settling.changed(GetTickCount64());
        // A notification that cannot be re-armed (its folder went away) is made anew.
        if (!FindNextChangeNotification(changes.handle())) watchAnew = true;
        continue;
      }
      if (aboveSlot != 0 && woke == WAIT_OBJECT_0 + aboveSlot && !FindNextChangeNotification(aboveChanges.handle()))
        watchAnew = true;
      // Does the path still name the folder watched? Gone, back or made anew, it is news
      // and is watched anew.
      FolderIdentity seen;
      const bool seenThere = identityOf(folder, seen);
      if (seenThere != there || (seenThere && !(seen == identity))) {
        there = seenThere;
        identity = seen;
        settling.changed(GetTickCount64());
        watchAnew = true;
      }
      if (!settling.due(GetTickCount64())) continue;
      // The latency, cut short by a stop request.
      if (latency > 0 && WaitForSingleObject(stopEvent, latency) == WAIT_OBJECT_0) return;
      settling.rebuildAsked();
      if (WaitForSingleObject(stopEvent, 0) == WAIT_OBJECT_0) return;
      PostMessageW(window, WM_FOLDER_CHANGED, generation, 0);
    }
  }
}

FolderWatcher::FolderWatcher(Opener opener) : opener_(opener != nullptr ? opener : &openNotification) {}

long FolderWatcher::threadsRunning() { return runningThreads.load(); }

namespace {

DWORD WINAPI watchThread(void* parameter) {
  // The thread's own hold on the record; the FolderWatcher may let go of it first.
  std::shared_ptr<FolderWatcher::Watch> watch = *static_cast<std::shared_ptr<FolderWatcher::Watch>*>(parameter);
  delete static_cast<std::shared_ptr<FolderWatcher::Watch>*>(parameter);
  watch->run();
  watch.reset();
  --runningThreads;
  return 0;
}

}  // namespace

bool FolderWatcher::start(HWND window, const std::wstring& folder, bool subfolders, std::uint32_t latency,
                          std::uint32_t generation) {
  stop();
  auto watch = std::make_shared<Watch>();
  if (watch->stopEvent == nullptr) return false;
  watch->window = window;
  watch->folder = folder;
  watch->subfolders = subfolders;
  watch->latency = latency;
  watch->generation = generation;
  watch->opener = opener_;
  auto* handOver = new std::shared_ptr<Watch>(watch);
  ++runningThreads;
  thread_ = CreateThread(nullptr, 0, watchThread, handOver, 0, nullptr);
  if (thread_ == nullptr) {
    --runningThreads;
    delete handOver;
    return false;
  }
  watch_ = std::move(watch);
  return true;
}

bool FolderWatcher::stop(DWORD milliseconds) {
  bool ended = true;
  if (watch_ != nullptr) SetEvent(watch_->stopEvent);
  if (thread_ != nullptr) {
    ended = WaitForSingleObject(thread_, milliseconds) == WAIT_OBJECT_0;
    CloseHandle(thread_);
    thread_ = nullptr;
  }
  watch_.reset();
  return ended;
}
