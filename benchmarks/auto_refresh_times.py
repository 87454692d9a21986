"""Times auto refresh on a folder of 10,000 pictures under Wine and Xvfb: from a new
picture landing in the watched folder to its entry in the exhibit (the status bar's
count), which holds the 200 ms the changes take to settle and the 200 ms latency; and
how long the window takes to answer a sent message while that rebuild runs.

    auto_refresh_times.py [RUNS] [EXE ...]     (RUNS default 5; EXE defaults to $VISTELO_EXE)

Uses VISTELO_DRIVER and VISTELO_WINEPREFIX.
"""

import os
import statistics
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
import harness  # noqa: E402

PICTURES = 10000


def picture_folder():
    root = os.path.join(tempfile.gettempdir(), "vistelo-bench-refresh")
    done = os.path.join(root, "made")
    if not os.path.exists(done):
        os.makedirs(os.path.join(root, "pictures"), exist_ok=True)
        picture = harness.bmp_bytes(16, 12)
        for i in range(PICTURES):
            with open(os.path.join(root, "pictures", "p%05d.bmp" % i), "wb") as f:
                f.write(picture)
        open(done, "w").close()
    return os.path.join(root, "pictures")


def count(session):
    parts = session.status_texts() or [""] * 5
    text = parts[4].strip()
    return int(text.split("/")[1]) if "/" in text else -1


def report(name, values, unit="ms"):
    print("  %-44s median %7.1f %s   min %7.1f   max %7.1f   (%d)"
          % (name, statistics.median(values), unit, min(values), max(values), len(values)))


def measure(exe, runs):
    pictures = picture_folder()
    settings = ("\ufeff[Folder]\r\nautorefresh=TRUE\r\n").encode("utf-16-le")
    found, answers = [], []
    with harness.Session(exe=exe) as s:
        s.start(args=[harness.windows_path(pictures)], files={"vistelo.ini": settings})
        harness.wait_until(lambda: count(s), PICTURES, timeout=120, interval=0.2)
        time.sleep(1)
        expected = PICTURES
        for run in range(runs):
            new = os.path.join(pictures, "new%03d.bmp" % run)
            with open(new + ".part", "wb") as f:
                f.write(harness.bmp_bytes(16, 12, (200, 0, 0)))
            began = time.monotonic()
            os.replace(new + ".part", new)
            expected += 1
            while True:
                asked = time.monotonic()
                s.sync()
                answers.append((time.monotonic() - asked) * 1000)
                if count(s) == expected:
                    break
                if time.monotonic() - began > 60:
                    raise harness.HarnessError("the new picture never joined the exhibit")
            found.append((time.monotonic() - began) * 1000)
            time.sleep(1)
        s.close_main()
        for run in range(runs):
            os.remove(os.path.join(pictures, "new%03d.bmp" % run))
    print(exe)
    report("new picture to its entry (10,000 pictures)", found)
    report("window answering a sent message meanwhile", answers)


def main(runs, exes):
    harness.prepare_prefix(harness.env_path("VISTELO_WINEPREFIX"))
    for exe in exes:
        measure(exe, runs)
    return 0


if __name__ == "__main__":
    runs = int(sys.argv[1]) if len(sys.argv) > 1 else 5
    exes = sys.argv[2:] or [harness.env_path("VISTELO_EXE")]
    sys.exit(main(runs, exes))
