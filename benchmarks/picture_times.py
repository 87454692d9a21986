"""Times showing big pictures in the running program under Wine and Xvfb, against a
bare GDI+ program that only decodes and paints the same file (first_picture_baseline.exe,
built beside Vistelo.exe), in the same run:

- start to first picture: from starting the process to the picture's colour at the
  centre of the screen, for Vistelo and for the baseline;
- next picture: from Page Down to the next picture's colour on screen (and back with
  Page Up);
- repaint: from uncovering the window (a window of the driver's laid over it, then
  taken away) to the picture on screen again; the composed view is only copied;
- memory: peak resident and private resident memory of each process while it shows
  the picture.

    picture_times.py [RUNS]        (default 5)

The pictures are 12-megapixel JPEGs (4000 x 3000) made once with ImageMagick into
$VISTELO_BENCH_DIR (default /tmp/vistelo-bench): a fractal landscape with a large
block of one colour in the middle, so that one pixel tells which picture is shown.
Uses the environment of the end-to-end tests (VISTELO_EXE, VISTELO_DRIVER,
VISTELO_WINEPREFIX, VISTELO_WINE).
"""

import os
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
import harness  # noqa: E402

VK_PRIOR, VK_NEXT = 0x21, 0x22
# Named so that the exhibit shows the magenta one first.
PICTURES = (("1-magenta.jpg", "#FF00FF", 0xFF00FF), ("2-cyan.jpg", "#00FFFF", 0x00FFFF))
TOLERANCE = 48


def make_pictures(folder):
    os.makedirs(folder, exist_ok=True)
    for name, colour, _ in PICTURES:
        path = os.path.join(folder, name)
        if os.path.exists(path):
            continue
        subprocess.run(["convert", "-seed", "7", "-size", "1000x750", "plasma:fractal", "-resize", "4000x3000!",
                        "-attenuate", "0.4", "+noise", "Gaussian", "-fill", colour,
                        "-draw", "rectangle 1000,750 3000,2250", "-quality", "90", "jpg:" + path + ".part"], check=True)
        os.replace(path + ".part", path)
    return [os.path.join(folder, name) for name, _, _ in PICTURES]


def memory_of(pid):
    """(peak resident, private resident) in MiB of a Linux process, or (None, None)."""
    values = {}
    try:
        with open("/proc/%d/status" % pid) as f:
            for line in f:
                key, _, rest = line.partition(":")
                if key in ("VmHWM", "RssAnon"):
                    values[key] = int(rest.split()[0]) / 1024.0
    except OSError:
        return None, None
    return values.get("VmHWM"), values.get("RssAnon")


class Bench:
    def __init__(self, session, pictures):
        self.s = session
        self.pictures = pictures
        metrics = session.metrics()
        self.screen = (metrics["cxscreen"], metrics["cyscreen"])
        self.centre = (self.screen[0] // 2, self.screen[1] // 2)

    def wait_colour(self, rgb, timeout=60):
        x, y = self.centre
        reply = self.s.call("pixel %d %d %d %d %d" % (x, y, rgb, TOLERANCE, timeout * 1000), timeout + 30)
        if not reply["matched"]:
            raise harness.HarnessError("screen centre stayed 0x%06x, wanted 0x%06x" % (reply["rgb"], rgb))

    def vistelo_start(self):
        folder = self.s.new_folder()
        began = time.monotonic()
        self.s.start(args=[harness.windows_path(os.path.dirname(self.pictures[0]))], folder=folder, wait_window=False)
        self.wait_colour(PICTURES[0][2])
        elapsed = time.monotonic() - began
        self.s.main_window()
        return elapsed

    def baseline_start(self, baseline):
        began = time.monotonic()
        proc = harness._spawn([harness.WINE, baseline, harness.windows_path(self.pictures[0])], env=self.s.env,
                              stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            self.wait_colour(PICTURES[0][2])
            elapsed = time.monotonic() - began
            memory = memory_of(proc.pid)
        finally:
            harness.kill_group(proc)
            proc.wait(10)
        self.wait_colour(0x000000)  # gone from the screen
        return elapsed, memory

    def step(self, vk, rgb):
        began = time.monotonic()
        self.s.key(vk)
        self.wait_colour(rgb)
        return time.monotonic() - began

    def repaint(self):
        self.s.call("cover 0 0 %d %d" % self.screen)
        self.wait_colour(0x000000)
        began = time.monotonic()
        self.s.call("uncover")
        self.wait_colour(PICTURES[0][2])
        return time.monotonic() - began


def report(name, times):
    print("%-34s median %7.0f ms   min %7.0f ms   max %7.0f ms   (%d runs)"
          % (name, statistics.median(times) * 1000, min(times) * 1000, max(times) * 1000, len(times)))


def main(runs):
    pictures = make_pictures(os.environ.get("VISTELO_BENCH_DIR", "/tmp/vistelo-bench"))
    harness.prepare_prefix(harness.env_path("VISTELO_WINEPREFIX"))
    baseline = os.path.join(os.path.dirname(harness.env_path("VISTELO_EXE")), "first_picture_baseline.exe")
    starts, baseline_starts, nexts, backs, repaints = [], [], [], [], []
    memory = baseline_memory = (None, None)
    with harness.Session() as session:
        bench = Bench(session, pictures)
        # A first run of each warms the wineserver and the file cache.
        bench.baseline_start(baseline)
        bench.vistelo_start()
        session.close_main()
        for _ in range(runs):
            elapsed, baseline_memory = bench.baseline_start(baseline)
            baseline_starts.append(elapsed)
            starts.append(bench.vistelo_start())
            memory = memory_of(session.program.proc.pid)
            for _ in range(2):
                nexts.append(bench.step(VK_NEXT, PICTURES[1][2]))
                backs.append(bench.step(VK_PRIOR, PICTURES[0][2]))
            repaints.append(bench.repaint())
            session.close_main()
            bench.wait_colour(0x000000)
    report("start to picture: Vistelo", starts)
    report("start to picture: GDI+ baseline", baseline_starts)
    print("%-34s %.2fx the baseline's median" % ("", statistics.median(starts) / statistics.median(baseline_starts)))
    report("Page Down to next picture", nexts)
    report("Page Up to previous picture", backs)
    report("repaint after uncovering", repaints)
    for name, (peak, private) in (("Vistelo", memory), ("GDI+ baseline", baseline_memory)):
        if peak is not None:
            print("%-34s peak resident %6.0f MiB   private resident %6.0f MiB" % ("memory: " + name, peak, private))
    return 0


if __name__ == "__main__":
    sys.exit(main(int(sys.argv[1]) if len(sys.argv) > 1 else 5))
