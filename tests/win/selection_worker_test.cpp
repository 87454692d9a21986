// The worker of the catalog's operations on a selection: every file moved into the
// archive under a free name with its line in the log, failures told file by file, and
// a cancel that leaves each file either moved and logged or where it was.
#include "catalog/selection_worker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "config/file_io_win.h"
#include "config/text_codec.h"
#include "temp_folder.h"
#include "test_pictures.h"

namespace {

using test_pictures::bmp;

// Writes a 4x4 bitmap of the given colour; it uses EXPECT rather than ASSERT, so a failed write
// does not stop the test. It returns the path so it can be used inline.
std::wstring write(const std::wstring& path, std::uint32_t colour = 0x2080C0) {
  EXPECT_TRUE(writeFileSafely(path, bmp(4, 4, colour)));
  return path;
}

// Any failure of GetFileAttributesW counts as absent, so a path that cannot be read looks the same
// as one that is gone.
bool exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// The log's lines, read as the program writes it: UTF-16LE after its byte-order mark.
std::vector<std::wstring> logLines(const std::wstring& path) {
  vistelo::Bytes bytes;
  std::vector<std::wstring> lines;
  // Reads at most 1 << 24 bytes (16 MiB); a file shorter than the 2-byte byte-order mark gives no
  // lines.
  if (!readWholeFile(path, bytes, 1 << 24) || bytes.size() < 2) return lines;
  std::wstring text;
  // Starts at byte 2 to skip the byte-order mark, and puts each pair together low byte first; an
  // odd byte left at the end is dropped.
  for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) text.push_back(static_cast<wchar_t>(bytes[i] | bytes[i + 1] << 8));
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = text.find(L"\r\n", start);
    // Only lines ended by CRLF are returned; a last line with no CRLF after it is left out.
    if (end == std::wstring::npos) break;
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// Runs the job to its end with a window of the test's own; every outcome, in order.
std::vector<vistelo::SelectionOutcome> runToEnd(SelectionWorker& worker, const SelectionJob& job,
                                                bool cancelAtOnce = false) {
  // A message-only window (HWND_MESSAGE) is enough to receive what the worker posts, and it is
  // never shown.
  HWND window = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  std::vector<vistelo::SelectionOutcome> all;
  EXPECT_TRUE(worker.start(window, job));
  // Cancelling straight after start, before any outcome is taken, lets a test check what a cancel
  // leaves behind.
  if (cancelAtOnce) worker.cancel();
  bool ended = false;
  // The unsigned subtraction GetTickCount() - began stays correct even when the tick count wraps;
  // after 60 seconds the loop gives up and the EXPECT on ended fails.
  for (const DWORD began = GetTickCount(); !ended && GetTickCount() - began < 60000;) {
    MSG message;
    // The notices are only drained; the outcomes themselves come from take on every pass, whether
    // or not a message arrived.
    while (PeekMessageW(&message, window, WM_SELECTION_OUTCOMES, WM_SELECTION_OUTCOMES, PM_REMOVE)) {
    }
    std::vector<vistelo::SelectionOutcome> some;
    worker.take(some, 7, ended);  // a few at a time, as the window does
    all.insert(all.end(), some.begin(), some.end());
    // When nothing came, the loop sleeps up to 20 ms or until a message is posted, so it does not
    // spin.
    if (some.empty() && !ended) MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_POSTMESSAGE);
  }
  EXPECT_TRUE(ended);
  DestroyWindow(window);
  return all;
}

class SelectionWorkerTest : public ::testing::Test {
 protected:
  // Both folders are made inside the temp folder, and the results of CreateDirectoryW are not
  // checked.
  void SetUp() override {
    pictures_ = folder_.file(L"pictures");
    archive_ = folder_.file(L"archive");
    CreateDirectoryW(pictures_.c_str(), nullptr);
    CreateDirectoryW(archive_.c_str(), nullptr);
  }
  SelectionJob archiveJob(const std::vector<std::wstring>& names) {
    SelectionJob job;
    job.task = vistelo::SelectionTask::kArchive;
    job.folder = archive_;
    // The log sits in the temp folder's root, beside the archive folder rather than inside it.
    job.logPath = folder_.file(L"archived.log");
    for (const std::wstring& name : names) job.items.push_back({pictures_ + L"\\" + name, {}, {}});
    return job;
  }
  TempFolder folder_;
  std::wstring pictures_;
  std::wstring archive_;
};

TEST_F(SelectionWorkerTest, ArchivesEachFileUnderAFreeNameWithItsLineInTheLog) {
  for (const wchar_t* name : {L"a.bmp", L"b.bmp", L"c.bmp"}) write(pictures_ + L"\\" + name);
  write(archive_ + L"\\a.bmp", 0x102030);  // kept: the moved one takes "-01"
  SelectionWorker worker;
  // The second b.bmp is gone by the time its turn comes: it fails, and is not logged.
  const std::vector<vistelo::SelectionOutcome> outcomes =
      runToEnd(worker, archiveJob({L"a.bmp", L"b.bmp", L"b.bmp", L"c.bmp"}));
  ASSERT_EQ(outcomes.size(), 4u);
  // The third item fails because the second one has already moved b.bmp out of the pictures
  // folder.
  const bool done[] = {true, true, false, true};
  for (std::size_t i = 0; i < outcomes.size(); ++i) {
    EXPECT_EQ(outcomes[i].done, done[i]) << i;
    EXPECT_FALSE(outcomes[i].logFailed) << i;
  }
  EXPECT_EQ(outcomes[3].item.path, pictures_ + L"\\c.bmp");
  for (const wchar_t* name : {L"a.bmp", L"a-01.bmp", L"b.bmp", L"c.bmp"}) EXPECT_TRUE(exists(archive_ + L"\\" + name));
  vistelo::Bytes kept;
  ASSERT_TRUE(readWholeFile(archive_ + L"\\a.bmp", kept, 1 << 20));
  EXPECT_EQ(kept, bmp(4, 4, 0x102030));
  const std::wstring arrow = L" -> " + archive_;
  // One line per file that was moved, written as the source path, " -> ", then the archive folder;
  // the failed second b.bmp gets no line.
  EXPECT_EQ(logLines(folder_.file(L"archived.log")),
            (std::vector<std::wstring>{pictures_ + L"\\a.bmp" + arrow, pictures_ + L"\\b.bmp" + arrow,
                                       pictures_ + L"\\c.bmp" + arrow}));
}

TEST_F(SelectionWorkerTest, ShortcutsThatCannotBeMadeFailOneByOne) {
  for (const wchar_t* name : {L"a.bmp", L"b.bmp"}) write(pictures_ + L"\\" + name);
  SelectionJob job;
  job.task = vistelo::SelectionTask::kFavorite;
  // The shortcut folder does not exist, so both shortcuts fail; the same worker then runs the job
  // again with a real folder.
  job.folder = folder_.file(L"no such folder");
  job.items = {{pictures_ + L"\\a.bmp", {}, {}}, {pictures_ + L"\\b.bmp", {}, {}}};
  SelectionWorker worker;
  const std::vector<vistelo::SelectionOutcome> failed = runToEnd(worker, job);
  ASSERT_EQ(failed.size(), 2u);
  EXPECT_FALSE(failed[0].done);
  EXPECT_FALSE(failed[1].done);
  job.folder = archive_;
  const std::vector<vistelo::SelectionOutcome> made = runToEnd(worker, job);
  ASSERT_EQ(made.size(), 2u);
  EXPECT_TRUE(made[0].done && made[1].done);
  // Each shortcut is named after its file with ".lnk" added.
  EXPECT_TRUE(exists(archive_ + L"\\a.bmp.lnk"));
  EXPECT_TRUE(exists(archive_ + L"\\b.bmp.lnk"));
}

TEST_F(SelectionWorkerTest, RecyclesAFewAtATimeAndAFileAlreadyGoneStopsNoOther) {
  std::vector<std::wstring> names;
  for (int i = 0; i < 40; ++i) {
    names.push_back(L"r" + std::to_wstring(100 + i) + L".bmp");
    // r103.bmp is never written, yet its outcome is still expected to be done, and the files after
    // it are still recycled.
    if (i != 3) write(pictures_ + L"\\" + names.back());
  }
  SelectionJob job;
  job.task = vistelo::SelectionTask::kRecycle;
  for (const std::wstring& name : names) job.items.push_back({pictures_ + L"\\" + name, {}, {}});
  SelectionWorker worker;
  const std::vector<vistelo::SelectionOutcome> outcomes = runToEnd(worker, job);
  ASSERT_EQ(outcomes.size(), names.size());
  for (std::size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(outcomes[i].item.path, pictures_ + L"\\" + names[i]);
    EXPECT_TRUE(outcomes[i].done) << names[i];
    EXPECT_FALSE(exists(pictures_ + L"\\" + names[i])) << names[i];
  }
}

TEST_F(SelectionWorkerTest, ACancelLeavesEachFileMovedAndLoggedOrWhereItWas) {
  std::vector<std::wstring> names;
  for (int i = 0; i < 300; ++i) {
    names.push_back(L"p" + std::to_wstring(1000 + i) + L".bmp");
    write(pictures_ + L"\\" + names.back());
  }
  SelectionWorker worker;
  // With 300 files and a cancel issued at once, the worker is expected to stop before reaching the
  // last file.
  const std::vector<vistelo::SelectionOutcome> outcomes = runToEnd(worker, archiveJob(names), true);
  EXPECT_LT(outcomes.size(), names.size()) << "the cancel was not seen";
  std::vector<std::wstring> logged = logLines(folder_.file(L"archived.log"));
  std::sort(logged.begin(), logged.end());
  std::vector<std::wstring> moved;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const bool inArchive = exists(archive_ + L"\\" + names[i]);
    // Each file must be in exactly one of the two folders, neither lost nor copied.
    EXPECT_NE(inArchive, exists(pictures_ + L"\\" + names[i])) << names[i];
    if (inArchive) {
      moved.push_back(pictures_ + L"\\" + names[i] + L" -> " + archive_);
      // Every file the worker did is among the outcomes taken.
      EXPECT_LT(i, outcomes.size()) << names[i];
    }
  }
  std::sort(moved.begin(), moved.end());
  // Both lists are sorted before they are compared, so the log must hold exactly one line for each
  // moved file and no other line.
  EXPECT_EQ(logged, moved);
}

}  // namespace
