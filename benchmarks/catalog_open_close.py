"""Times opening and closing the catalog over and over, under Wine and Xvfb, on an
exhibit of 10,000 small pictures (hard links to one JPEG): for each of 50 openings, the
time from pressing C in the viewer until the catalog window exists and has painted (it
answers a sent message, and again 50 ms later: a sent message is answered before a
paint, the second one after it), and the time from Esc in the catalog until it is gone
and the viewer answers.

    catalog_open_close.py [OPENINGS] [EXE ...]   (OPENINGS default 50; EXE defaults to $VISTELO_EXE)

Uses VISTELO_DRIVER, VISTELO_WINEPREFIX and VISTELO_WINE like the end-to-end tests;
VISTELO_BENCH_DIR keeps the pictures between runs.
"""

import os
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
import harness  # noqa: E402

PICTURES = 10000
VK_ESCAPE = 0x1B


def picture_folder():
    root = os.environ.get("VISTELO_BENCH_DIR", os.path.join(tempfile.gettempdir(), "vistelo-bench"))
    folder = os.path.join(root, "small10000")
    done = folder + ".made"
    if not os.path.exists(done):
        os.makedirs(folder, exist_ok=True)
        original = os.path.join(root, "small.jpg")
        subprocess.run(["convert", "-size", "320x240", "gradient:#D02020-#2040D0", "-quality", "85", original],
                       check=True)
        for i in range(PICTURES):
            target = os.path.join(folder, "p%05d.jpg" % i)
            if not os.path.exists(target):
                os.link(original, target)
        open(done, "w").close()
    return folder


def report(name, values, unit="ms"):
    ordered = sorted(values)
    print("  %-34s median %6.0f %s   90%% %6.0f   max %6.0f   (%d)"
          % (name, statistics.median(values), unit, ordered[int(len(ordered) * 0.9) - 1], max(values), len(values)))


def count_of(session):
    parts = session.status_texts() or [""] * 5
    text = parts[4].strip()
    return int(text.split("/")[1]) if "/" in text else -1


def measure(exe, openings):
    folder = picture_folder()
    title = harness.windows_path(folder) + " - Vistelo Catalog"
    opens, closes = [], []
    with harness.Session(exe=exe) as s:
        s.start(args=[harness.windows_path(folder)], files={"vistelo.ini": harness.settings_bytes([])})
        harness.wait_until(lambda: count_of(s), PICTURES, timeout=300, interval=0.5)
        for _ in range(openings):
            began = time.monotonic()
            s.key(ord("C"))
            box = None
            while box is None:
                box = s.dialog(timeout=0, owner=0, caption=title)
                if time.monotonic() - began > 30:
                    raise harness.HarnessError("no catalog")
            if not s.sync(box["hwnd"]):
                raise harness.HarnessError("the catalog did not answer")
            time.sleep(0.05)
            if not s.sync(box["hwnd"]):
                raise harness.HarnessError("the catalog did not answer")
            opens.append((time.monotonic() - began) * 1000 - 50)
            began = time.monotonic()
            s.key(VK_ESCAPE, hwnd=box["hwnd"])
            if not s.window_gone(box["hwnd"], timeout=30) or not s.sync():
                raise harness.HarnessError("the catalog did not close")
            closes.append((time.monotonic() - began) * 1000)
        s.close_main(30)
    print(exe)
    report("open (C until it has painted)", opens)
    report("close (Esc until the viewer answers)", closes)


def main():
    openings = int(sys.argv[1]) if len(sys.argv) > 1 else 50
    for exe in sys.argv[2:] or [harness.env_path("VISTELO_EXE")]:
        measure(os.path.abspath(exe), openings)


if __name__ == "__main__":
    main()
