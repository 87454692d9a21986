/*
 * Runs a folder walk on its own thread over the real disk and feeds the window through the batch
 * queue. The thread hands over partial batches while folders yield pictures, then one final batch
 * holding the base entries and everything found, sorted unless shuffled.
 */
#include "exhibit/scan_worker.h"

#include <memory>

#include "exhibit/shell_link.h"
#include "exhibit/sorting.h"

namespace {

vistelo::FileTime fromFiletime(const FILETIME& t) { return {t.dwLowDateTime, t.dwHighDateTime}; }

vistelo::FoundItem itemFrom(const WIN32_FIND_DATAW& data) {
  vistelo::FoundItem item;
  item.name = data.cFileName;
  item.attributes = data.dwFileAttributes;
  item.created = fromFiletime(data.ftCreationTime);
  item.modified = fromFiletime(data.ftLastWriteTime);
  item.accessed = fromFiletime(data.ftLastAccessTime);
  return item;
}

class DiskLister : public vistelo::FolderLister {
 public:
  // The shell link is opened once per lister; if that fails, every shortcut reads as unresolvable.
  DiskLister() { linkOpen_ = SUCCEEDED(link_.open()); }

  bool list(const std::wstring& folder, std::vector<vistelo::FoundItem>& items,
            const std::atomic<bool>& cancel) override {
    WIN32_FIND_DATAW data;
    // The basic level skips the short names nobody here needs.
    HANDLE find = FindFirstFileExW((folder + L"*").c_str(), FindExInfoBasic, &data, FindExSearchNameMatch, nullptr,
                                   FIND_FIRST_EX_LARGE_FETCH);
    if (find == INVALID_HANDLE_VALUE) return false;
    // A do-while, because the first item came with FindFirstFileExW. Cancellation is checked
    // before each further fetch, so a huge folder stops part way. Items are appended, not cleared.
    do {
      items.push_back(itemFrom(data));
    } while (!cancel.load(std::memory_order_relaxed) && FindNextFileW(find, &data));
    FindClose(find);
    return true;
  }

  bool resolveShortcut(const std::wstring& path, std::wstring& target, vistelo::FoundItem& targetData) override {
    if (!linkOpen_) return false;
    wchar_t buffer[MAX_PATH];
    // An empty target counts as a failure, like a failed resolve.
    if (FAILED(link_.resolve(path.c_str(), buffer, false)) || buffer[0] == 0) return false;
    target = buffer;
    targetData = itemFrom(link_.targetData);
    return true;
  }

 private:
  ShellLink link_;
  bool linkOpen_ = false;
};

// Entries for the window come in pieces no larger than this, and at least this often.
constexpr std::size_t kBatchEntries = 4096;
constexpr DWORD kBatchMilliseconds = 250;

}  // namespace

std::unique_ptr<vistelo::FolderLister> makeDiskLister() { return std::make_unique<DiskLister>(); }

bool ScanWorker::start(ScanJob job) {
  // The running thread reads job_, so it must have ended before job_ is replaced.
  cancelAndJoin();
  job_ = std::move(job);
  cancel_ = false;
  thread_ = CreateThread(nullptr, 0, run, this, 0, nullptr);
  return thread_ != nullptr;
}

void ScanWorker::cancelAndJoin() {
  if (thread_ == nullptr) return;
  cancel_ = true;
  WaitForSingleObject(thread_, INFINITE);
  CloseHandle(thread_);
  thread_ = nullptr;
}

DWORD WINAPI ScanWorker::run(void* self) {
  static_cast<ScanWorker*>(self)->walk();
  return 0;
}

bool ScanWorker::handOver(vistelo::ScanBatch&& batch) {
  batch.generation = job_.generation;
  batches_.push(std::move(batch));
  // A window that is gone takes nothing more; the queue is cleared at teardown.
  return PostMessageW(job_.window, WM_SCAN_BATCH, 0, 0) != FALSE;
}

void ScanWorker::walk() {
  std::unique_ptr<vistelo::FolderLister> lister = makeDiskLister();
  vistelo::FolderWalk folderWalk(*lister, job_.rules, job_.roots, &cancel_);
  std::vector<vistelo::ExhibitEntry> found;
  std::size_t handedOver = 0;
  DWORD lastHandOver = GetTickCount();
  while (!cancel_ && folderWalk.listNextFolder(found)) {
    // `found` grows across folders; handedOver counts the entries already sent, so only the tail
    // goes in a batch.
    const std::size_t waiting = found.size() - handedOver;
    if (waiting == 0) continue;
    // The first pictures go at once: the window is waiting for them.
    if (handedOver == 0 || waiting >= kBatchEntries || GetTickCount() - lastHandOver >= kBatchMilliseconds) {
      vistelo::ScanBatch batch;
      batch.entries.assign(found.begin() + static_cast<std::ptrdiff_t>(handedOver), found.end());
      // Returning here ends the walk without a final batch.
      if (!handOver(std::move(batch))) return;
      handedOver = found.size();
      lastHandOver = GetTickCount();
    }
  }
  if (cancel_) return;

  vistelo::ScanBatch whole;
  whole.final = true;
  // The final list starts with the job's base entries, then every picture found, including those
  // already sent in partial batches.
  whole.entries = std::move(job_.base);
  whole.entries.insert(whole.entries.end(), std::make_move_iterator(found.begin()),
                       std::make_move_iterator(found.end()));
  // A shuffle needs the window's random generator, so it happens there.
  if (job_.sort != 2 &&
      !vistelo::sortEntriesUnlessCancelled(whole.entries, job_.sortby, job_.sortcase, job_.sort == 1, cancel_))
    return;
  handOver(std::move(whole));
}
