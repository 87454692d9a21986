/*
 * Reads the clipboard's picture on a worker thread and hands each result to the window under its
 * paste number, announced by a WM_PASTE_READY post. The reader is given the called-off check so a
 * newer paste can end it.
 */
#include "view/paste_worker.h"

#include "app/worker_threads_win.h"
#include "view/clipboard_read.h"

namespace {

using Threads = vistelo::WorkerThreads<std::uint32_t, PasteResult>;

Threads::Rules pasteRules() {
  Threads::Rules rules;
  rules.work = [](const std::uint32_t& number, const Threads::CalledOff& calledOff) {
    // The job is the paste's number and goes back inside the result, so the window can tell which
    // paste answered.
    return PasteResult{number, readClipboardPicture(calledOff)};
  };
  rules.startThread = workerThreadStarter(false);
  rules.threadsWait = false;
  rules.noThread = [](const std::uint32_t& number) { return PasteResult{number, nullptr}; };
  return rules;
}

}  // namespace

PasteWorker::PasteWorker(HWND window) : threads_(pasteRules()) { threads_.tellTo(postsTo(window, WM_PASTE_READY)); }

void PasteWorker::submit(std::uint32_t number) {
  threads_.cancelAll();
  threads_.submit(number, number);
}
