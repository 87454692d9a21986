"""Times the window behaviours under Wine and Xvfb:

- F11 to fullscreen: from F11 on a 12-megapixel JPEG (shown windowed) until the screen
  shows it fitted to the whole screen, and F11 back until the window is as it was (the
  JPEG is decoded again at the scale the screen needs; the window shows the picture it
  has, stretched, meanwhile);
- memory (peak and private resident) windowed, fullscreen, and at 100 % in fullscreen
  (the JPEG decoded whole), each two seconds after the step;
- a scroll step: Right Arrow on a 6000 x 4000 picture shown at 100 %, until the view has
  moved (one copy from the picture on screen, never a rescale).

    window_times.py [RUNS] [EXE ...]      (RUNS default 5; EXE defaults to $VISTELO_EXE)

Uses VISTELO_DRIVER and VISTELO_WINEPREFIX, and the pictures of picture_times.py.
"""

import os
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
from picture_times import colour_of, make_pictures, memory_of  # noqa: E402

VK_F11, VK_RIGHT, VK_EQUALS = 0x7A, 0x27, 0xBB
STRIPES = 60


def stripe_colour(i):
    return ((20 + 7 * i) % 256, (250 - 3 * i) % 256, (60 * i) % 256)


def stripes_picture():
    path = os.path.join(tempfile.gettempdir(), "vistelo-bench-stripes", "stripes.png")
    if not os.path.exists(path):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        command = ["convert"]
        for i in range(STRIPES):
            command += ["-size", "100x4000", "xc:#%02X%02X%02X" % stripe_colour(i)]
        subprocess.run(command + ["+append", path + ".part.png"], check=True)
        os.replace(path + ".part.png", path)
    return path


def report(name, times):
    print("  %-38s median %7.1f ms   min %7.1f ms   max %7.1f ms   (%d runs)"
          % (name, statistics.median(times) * 1000, min(times) * 1000, max(times) * 1000, len(times)))


def pixel(session, x, y):
    return session.call("pixel %d %d -1 0 0" % (x, y))["rgb"]


def wait_pixel(session, x, y, rgb, tolerance=40, timeout=30):
    reply = session.call("pixel %d %d %d %d %d" % (x, y, rgb, tolerance, timeout * 1000), timeout + 30)
    if not reply["matched"]:
        raise harness.HarnessError("pixel %d,%d stayed 0x%06x, wanted 0x%06x" % (x, y, reply["rgb"], rgb))


def measure(exe, runs):
    photo = make_pictures(os.environ.get("VISTELO_BENCH_DIR", "/tmp/vistelo-bench"))[0]
    stripes = stripes_picture()
    into, back, steps = [], [], []
    memory = {"windowed": [], "fullscreen": [], "100 % in fullscreen": []}
    with harness.Session(exe=exe) as s:
        metrics = s.metrics()
        width, height = metrics["cxscreen"], metrics["cyscreen"]
        for run in range(runs + 1):
            s.start(args=[harness.windows_path(photo)], folder=s.new_folder())
            windowed = tuple(s.info()["rect"])
            time.sleep(2)
            # Inside the picture's coloured middle in fullscreen, outside it in the window.
            x, y = width // 4 + 6, height // 2
            began = time.monotonic()
            s.key(VK_F11)
            wait_pixel(s, x, y, colour_of(0))
            entered = time.monotonic() - began
            began = time.monotonic()
            s.key(VK_F11)
            harness.wait_until(lambda: tuple(s.info()["rect"]), windowed, timeout=30, interval=0.005)
            left = time.monotonic() - began
            if run:  # the first run warms the caches
                into.append(entered)
                back.append(left)
                pid = s.program.proc.pid
                time.sleep(2)
                memory["windowed"].append(memory_of(pid))
                s.key(VK_F11)
                wait_pixel(s, x, y, colour_of(0))
                time.sleep(2)
                memory["fullscreen"].append(memory_of(pid))
                s.key(VK_EQUALS)
                time.sleep(2)
                memory["100 % in fullscreen"].append(memory_of(pid))
            s.close_main()

        s.start(args=[harness.windows_path(stripes)], folder=s.new_folder())
        s.key(VK_EQUALS)
        harness.wait_until(lambda: s.status_texts()[2], "\t100%", timeout=30)
        time.sleep(1)
        info = s.info()
        probe_x, probe_y = info["origin"][0] + 40, info["origin"][1] + 40
        for _ in range(runs * 4):
            before = pixel(s, probe_x, probe_y)
            began = time.monotonic()
            s.key(VK_RIGHT)
            harness.wait_until(lambda: pixel(s, probe_x, probe_y) != before, True, timeout=10, interval=0.001)
            steps.append(time.monotonic() - began)
        s.close_main()
    print(exe)
    report("F11 to the picture filling the screen", into)
    report("F11 back to the window", back)
    report("Right Arrow on 6000 x 4000 at 100 %", steps)
    for name, values in memory.items():
        values = [v for v in values if v[0] is not None]
        if values:
            print("  %-38s peak resident %6.0f MiB   private resident %6.0f MiB"
                  % ("memory " + name, statistics.median(v[0] for v in values),
                     statistics.median(v[1] for v in values)))


def main(runs, exes):
    harness.prepare_prefix(harness.env_path("VISTELO_WINEPREFIX"))
    for exe in exes:
        measure(exe, runs)
    return 0


if __name__ == "__main__":
    count = int(sys.argv[1]) if len(sys.argv) > 1 else 5
    programs = [os.path.abspath(p) for p in sys.argv[2:]] or [harness.env_path("VISTELO_EXE")]
    sys.exit(main(count, programs))
