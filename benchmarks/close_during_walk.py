"""Times how soon the program ends when it is closed while a folder walk runs, under
Wine and Xvfb, over a tree of FILES files (default 100,000):

  waiting   the files are not pictures and come before the only picture, so the
            window is still waiting for the walk's first result when WM_CLOSE comes;
  walking   a picture comes first and the window is up, while the walk goes on
            through one folder of FILES empty ".jpg" files (and would then sort them).

For each it prints the time from WM_CLOSE to the end of the process (median and range
over RUNS runs), and how long the walk alone takes to find the first picture of the
waiting tree. Several programs can be given to compare them in the same run.

    close_during_walk.py [RUNS] [EXE ...]      (EXE defaults to $VISTELO_EXE)

Uses the environment of the end-to-end tests: VISTELO_DRIVER and VISTELO_WINEPREFIX.
The trees are made once under $TMPDIR and kept.
"""

import os
import statistics
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
import harness  # noqa: E402

FILES = int(os.environ.get("FILES", "100000"))
CLOSE_AFTER = 0.3  # seconds between the start (or the window) and WM_CLOSE


def make_trees():
    base = os.path.join(tempfile.gettempdir(), "vistelo-close-walks-%d" % FILES)
    waiting, walking = os.path.join(base, "waiting"), os.path.join(base, "walking")
    stamp = os.path.join(base, "ready")
    if not os.path.exists(stamp):
        os.makedirs(os.path.join(waiting, "a"), exist_ok=True)
        os.makedirs(os.path.join(waiting, "z"), exist_ok=True)
        for i in range(FILES):
            os.close(os.open(os.path.join(waiting, "a", "file%07d.txt" % i), os.O_CREAT | os.O_WRONLY))
        with open(os.path.join(waiting, "z", "pic.bmp"), "wb") as f:
            f.write(harness.bmp_bytes(64, 48))
        os.makedirs(os.path.join(walking, "big"), exist_ok=True)
        for i in range(FILES):
            os.close(os.open(os.path.join(walking, "big", "IMG_%07d.jpg" % i), os.O_CREAT | os.O_WRONLY))
        with open(os.path.join(walking, "first.bmp"), "wb") as f:
            f.write(harness.bmp_bytes(64, 48))
        open(stamp, "w").close()
    return waiting, walking


def close_time(session, tree, hidden):
    session.start(args=[harness.windows_path(tree)], wait_window=False)
    session.main_window(timeout=120, hidden=hidden)
    time.sleep(CLOSE_AFTER)
    began = time.monotonic()
    session.post(harness.WM_CLOSE)
    code = session.wait_exit(300)
    elapsed = time.monotonic() - began
    if code is None:
        raise harness.HarnessError("program did not end")
    return elapsed


def first_picture_time(session, tree):
    began = time.monotonic()
    session.start(args=[harness.windows_path(tree)], timeout=300)
    elapsed = time.monotonic() - began
    session.close_main(300)
    return elapsed


def report(name, times):
    print("  %-40s median %7.0f ms   min %7.0f ms   max %7.0f ms"
          % (name, statistics.median(times) * 1000, min(times) * 1000, max(times) * 1000))


def main(runs, exes):
    harness.prepare_prefix(harness.env_path("VISTELO_WINEPREFIX"))
    waiting, walking = make_trees()
    for exe in exes:
        print("%s (%d files, %d runs)" % (exe, FILES, runs))
        with harness.Session(exe=exe) as session:
            first_picture_time(session, walking)  # warms the file cache and the wineserver
            walk_alone = [first_picture_time(session, waiting) for _ in range(runs)]
            wait_close = [close_time(session, waiting, True) for _ in range(runs)]
            walk_close = [close_time(session, walking, False) for _ in range(runs)]
        report("start to first picture, waiting tree", walk_alone)
        report("WM_CLOSE to exit while waiting", wait_close)
        report("WM_CLOSE to exit while walking", walk_close)
    return 0


if __name__ == "__main__":
    count = int(sys.argv[1]) if len(sys.argv) > 1 else 5
    programs = sys.argv[2:] or [harness.env_path("VISTELO_EXE")]
    sys.exit(main(count, [os.path.abspath(p) for p in programs]))
