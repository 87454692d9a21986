"""Times Paste (Ctrl+V) of a very large bitmap under Wine and Xvfb: another program puts
a 16384 x 4096 CF_DIB (32 bits a pixel, 256 MiB) on the clipboard, the program pastes it.
Reported: the window's slowest answer to a sent WM_NULL from the paste until the pasted
picture is on screen, the time until then, and the process's memory (private resident
before and after, and its peak resident).

    paste_times.py [RUNS] [EXE ...]     (RUNS default 3; EXE defaults to $VISTELO_EXE)

Uses VISTELO_DRIVER and VISTELO_WINEPREFIX.
"""

import os
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
import harness  # noqa: E402

WIDTH, HEIGHT, BITS = 16384, 4096, 32
PASTE = 1423
PASTED = "Clipboard_Image - Vistelo"


def memory_of(pid):
    """(peak resident, private resident) in MiB of a Linux process."""
    values = {}
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            key, _, rest = line.partition(":")
            if key in ("VmHWM", "RssAnon"):
                values[key] = int(rest.split()[0]) / 1024.0
    return values.get("VmHWM"), values.get("RssAnon")


def paste(s, folder):
    first = harness.windows_path(os.path.join(folder, "pictures", "a.bmp"))
    s.start(args=[first], folder=folder)
    harness.wait_until(lambda: s.info()["caption"], first + " - Vistelo", timeout=20)
    time.sleep(1)
    pid = s.program.proc.pid
    _, before = memory_of(pid)
    if not s.call("clipdib %d %d %d %d %d" % (WIDTH, HEIGHT, BITS, 0xE01010, 0x1010E0), 120)["ok"]:
        raise harness.HarnessError("the clipboard took no bitmap")
    slowest = 0.0
    began = time.monotonic()
    s.post(harness.WM_COMMAND, PASTE)
    while True:
        asked = time.monotonic()
        # A window that keeps a message waiting for seconds counts as hung, and a send
        # to it gives up at once: it is sent again until it is answered.
        while s.send(harness.WM_NULL, timeout_ms=60000) is None:
            if time.monotonic() - asked > 60:
                raise harness.HarnessError("the window did not answer")
            time.sleep(0.005)
        slowest = max(slowest, (time.monotonic() - asked) * 1000)
        if s.info()["caption"] == PASTED:
            break
        if time.monotonic() - began > 60:
            raise harness.HarnessError("nothing pasted within a minute")
        time.sleep(0.005)
    shown = (time.monotonic() - began) * 1000
    s.sync()
    time.sleep(1)
    peak, after = memory_of(pid)
    s.post(harness.WM_CLOSE)
    s.wait_exit(30)
    return slowest, shown, before, after, peak


def main():
    runs = int(sys.argv[1]) if len(sys.argv) > 1 else 3
    exes = sys.argv[2:] or [os.environ["VISTELO_EXE"]]
    for exe in exes:
        results = []
        with harness.Session(exe=exe) as s:
            for _ in range(runs):
                folder = s.new_folder({"pictures/a.bmp": harness.bmp_bytes(64, 48)})
                results.append(paste(s, folder))
        print("%s: paste of a %dx%d %d-bit CF_DIB, %d runs" % (exe, WIDTH, HEIGHT, BITS, runs))
        names = ("slowest answer (ms)", "pasted picture on screen (ms)", "private resident before (MiB)",
                 "private resident after (MiB)", "peak resident (MiB)")
        for i, name in enumerate(names):
            values = [r[i] for r in results]
            print("  %-32s median %8.1f   min %8.1f   max %8.1f" % (name, statistics.median(values), min(values),
                                                                      max(values)))


if __name__ == "__main__":
    main()
