#pragma once
// The folder walk on a worker thread. The worker keeps its own list and hands the
// pictures to the window in batches through the window's queue: the first batch as
// soon as a folder has yielded pictures, more while it goes on, and at the end the whole
// list sorted. It never touches the exhibit the window shows.

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "exhibit/exhibit_entry.h"
#include "exhibit/folder_walk.h"
#include "exhibit/scan_batches.h"

// Posted to the main window when a batch is waiting in its queue; it carries nothing.
constexpr UINT WM_SCAN_BATCH = WM_USER + 20;

struct ScanJob {
  HWND window = nullptr;
  std::uint32_t generation = 0;
  std::vector<std::wstring> roots;
  vistelo::WalkRules rules;
  std::vector<vistelo::ExhibitEntry> base;  // entries kept from before (an appending build)
  int sort = 0;
  int sortby = 1;
  bool sortcase = false;
};

class ScanWorker {
 public:
  // The batches go to `batches`, which must outlive the worker.
  explicit ScanWorker(vistelo::ScanBatchQueue& batches) : batches_(batches) {}
  ~ScanWorker() { cancelAndJoin(); }
  ScanWorker(const ScanWorker&) = delete;
  ScanWorker& operator=(const ScanWorker&) = delete;

  // Starts the walk; false when the thread cannot be started.
  bool start(ScanJob job);
  // Stops a running walk and waits for its thread to end. The walk looks at the request
  // between directory entries and inside its final sort, so this returns at once.
  void cancelAndJoin();
  // The thread's handle while one was started and not yet joined, else null.
  HANDLE thread() const { return thread_; }

 private:
  static DWORD WINAPI run(void* self);
  void walk();
  bool handOver(vistelo::ScanBatch&& batch);

  vistelo::ScanBatchQueue& batches_;
  ScanJob job_;
  HANDLE thread_ = nullptr;
  std::atomic<bool> cancel_{false};
};

// Lists folders with the system's find calls and reads shortcuts with the shell.
std::unique_ptr<vistelo::FolderLister> makeDiskLister();
