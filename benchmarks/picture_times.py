"""Times showing big pictures in the running program under Wine and Xvfb, against a
bare GDI+ program that only decodes and paints the same file (first_picture_baseline.exe,
built beside Vistelo.exe), in the same run:

- start to first picture: from starting the process to the picture's colour at the
  centre of the screen, for each program and for the baseline;
- Next after a pause: Page Down three seconds after a picture came on screen (time
  enough to prepare the next one), to the next picture's colour on screen;
- Previous after Next: Page Up right after that, back to the first picture;
- Next held down: twenty Page Downs at the keyboard's repeat rate (30 a second); the
  time from the first and from the last one until the twentieth picture from the
  start is on screen, and which pictures came on screen meanwhile;
- Go To a far picture then Previous: Go To (the number dialog) half the exhibit away, and
  Page Up as soon as that picture is on screen, to the picture before it on screen (it is
  being prepared ahead at that moment, behind the one after the far picture);
- repaint: from uncovering the window (a window of the driver's laid over it, then
  taken away) to the picture on screen again;
- memory: peak resident and private resident memory of each process at the end.

    picture_times.py [RUNS] [EXE ...]      (RUNS default 5; EXE defaults to $VISTELO_EXE)

Several programs (an older build and a newer one) are timed in the same run, each
against the same baseline. The pictures are 24 12-megapixel JPEGs (4000 x 3000) made
once with ImageMagick into $VISTELO_BENCH_DIR (default /tmp/vistelo-bench): a fractal
landscape with a large block of one colour in the middle, a different colour for each,
so that one pixel tells which picture is shown. Uses the environment of the end-to-end
tests (VISTELO_DRIVER, VISTELO_WINEPREFIX, VISTELO_WINE).
"""

import colorsys
import os
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
import harness  # noqa: E402

VK_PRIOR, VK_NEXT = 0x21, 0x22
CMD_GO_TO = 1148
NUMBER_EDIT = 202  # the number dialog's field
PICTURE_COUNT = 24
HELD_STEPS = 20
REPEAT_INTERVAL = 1 / 30
TOLERANCE = 40


def colour_of(index):
    r, g, b = colorsys.hsv_to_rgb(index / PICTURE_COUNT, 1.0, 1.0)
    return (int(r * 255) << 16) | (int(g * 255) << 8) | int(b * 255)


def make_pictures(folder):
    os.makedirs(folder, exist_ok=True)
    paths = []
    for i in range(PICTURE_COUNT):
        path = os.path.join(folder, "%02d.jpg" % i)
        paths.append(path)
        if os.path.exists(path):
            continue
        subprocess.run(["convert", "-seed", str(7 + i), "-size", "1000x750", "plasma:fractal", "-resize",
                        "4000x3000!", "-attenuate", "0.4", "+noise", "Gaussian", "-fill", "#%06X" % colour_of(i),
                        "-draw", "rectangle 1000,750 3000,2250", "-quality", "90", "jpg:" + path + ".part"],
                       check=True)
        os.replace(path + ".part", path)
    return paths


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
        self.wait_colour(colour_of(0))
        elapsed = time.monotonic() - began
        self.s.main_window()
        return elapsed

    def baseline_start(self, baseline):
        began = time.monotonic()
        proc = harness._spawn([harness.WINE, baseline, harness.windows_path(self.pictures[0])], env=self.s.env,
                              stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            self.wait_colour(colour_of(0))
            elapsed = time.monotonic() - began
            memory = memory_of(proc.pid)
        finally:
            harness.kill_group(proc)
            proc.wait(10)
        self.wait_colour(0x000000)  # gone from the screen
        return elapsed, memory

    def step(self, vk, index):
        began = time.monotonic()
        self.s.key(vk)
        self.wait_colour(colour_of(index))
        return time.monotonic() - began

    def shown_index(self):
        """The picture whose colour is at the centre of the screen now, or None."""
        x, y = self.centre
        rgb = self.s.call("pixel %d %d -1 0 0" % (x, y))["rgb"]
        for i in range(PICTURE_COUNT):
            c = colour_of(i)
            if all(abs(((rgb >> s) & 255) - ((c >> s) & 255)) <= TOLERANCE for s in (0, 8, 16)):
                return i
        return None

    def held(self, start):
        """Page Down held: HELD_STEPS presses at the repeat rate; the times from the first
        and from the last one to the picture HELD_STEPS further on, and the pictures seen
        on screen after each press."""
        seen = []
        first = due = time.monotonic()
        for _ in range(HELD_STEPS):
            due += REPEAT_INTERVAL
            self.s.key(VK_NEXT)
            index = self.shown_index()
            if index is not None and (not seen or seen[-1] != index):
                seen.append(index)
            time.sleep(max(0.0, due - time.monotonic()))
        last = time.monotonic()
        self.wait_colour(colour_of((start + HELD_STEPS) % PICTURE_COUNT))
        end = time.monotonic()
        return end - first, end - last, seen

    def go_to_then_previous(self, index):
        """Go To picture `index` through the number dialog; once it is on screen, Page Up.
        The time from the Page Up to the picture before it on screen."""
        self.s.post(harness.WM_COMMAND, CMD_GO_TO)
        box = self.s.dialog(timeout=10)
        if box is None:
            raise harness.HarnessError("the Go To dialog did not open")
        field = [c["hwnd"] for c in self.s.call("children %s" % box["hwnd"])["children"] if c["id"] == NUMBER_EDIT][0]
        self.s.set_text(field, str(index + 1))
        self.s.press(box["hwnd"], harness.IDOK)
        self.wait_colour(colour_of(index))
        began = time.monotonic()
        self.s.key(VK_PRIOR)
        self.wait_colour(colour_of(index - 1))
        return time.monotonic() - began

    def repaint(self, index):
        self.s.call("cover 0 0 %d %d" % self.screen)
        self.wait_colour(0x000000)
        began = time.monotonic()
        self.s.call("uncover")
        self.wait_colour(colour_of(index))
        return time.monotonic() - began


def report(name, times):
    print("  %-34s median %7.0f ms   min %7.0f ms   max %7.0f ms   (%d runs)"
          % (name, statistics.median(times) * 1000, min(times) * 1000, max(times) * 1000, len(times)))


def measure(exe, pictures, runs):
    baseline = os.path.join(os.path.dirname(harness.env_path("VISTELO_EXE")), "first_picture_baseline.exe")
    t = {k: [] for k in ("start", "baseline", "next", "previous", "held", "heldLast", "goto", "repaint")}
    memory = baseline_memory = (None, None)
    with harness.Session(exe=exe) as session:
        bench = Bench(session, pictures)
        # A first run of each warms the wineserver and the file cache.
        bench.baseline_start(baseline)
        bench.vistelo_start()
        session.close_main()
        for _ in range(runs):
            elapsed, baseline_memory = bench.baseline_start(baseline)
            t["baseline"].append(elapsed)
            t["start"].append(bench.vistelo_start())
            time.sleep(3)
            t["next"].append(bench.step(VK_NEXT, 1))
            t["previous"].append(bench.step(VK_PRIOR, 0))
            time.sleep(3)
            whole, tail, seen = bench.held(0)
            t["held"].append(whole)
            t["heldLast"].append(tail)
            t["repaint"].append(bench.repaint(HELD_STEPS % PICTURE_COUNT))
            time.sleep(3)
            far = (HELD_STEPS + PICTURE_COUNT // 2) % PICTURE_COUNT
            t["goto"].append(bench.go_to_then_previous(far if far > 0 else PICTURE_COUNT // 2))
            memory = memory_of(session.program.proc.pid)
            session.close_main()
            bench.wait_colour(0x000000)
    print(exe)
    report("start to picture", t["start"])
    report("start to picture: GDI+ baseline", t["baseline"])
    print("  %-34s %.2fx the baseline's median" % ("", statistics.median(t["start"]) / statistics.median(t["baseline"])))
    report("Next after a 3 s pause", t["next"])
    report("Previous after Next", t["previous"])
    report("Next held, first key to picture %d" % HELD_STEPS, t["held"])
    report("Next held, last key to picture %d" % HELD_STEPS, t["heldLast"])
    print("  %-34s %s, then %d" % ("Next held, pictures seen (last run)", seen, HELD_STEPS))
    report("Go To far, then Previous", t["goto"])
    report("repaint after uncovering", t["repaint"])
    for name, (peak, private) in (("Vistelo", memory), ("GDI+ baseline", baseline_memory)):
        if peak is not None:
            print("  %-34s peak resident %6.0f MiB   private resident %6.0f MiB" % ("memory: " + name, peak, private))


def main(runs, exes):
    pictures = make_pictures(os.environ.get("VISTELO_BENCH_DIR", "/tmp/vistelo-bench"))
    harness.prepare_prefix(harness.env_path("VISTELO_WINEPREFIX"))
    for exe in exes:
        measure(exe, pictures, runs)
    return 0


if __name__ == "__main__":
    count = int(sys.argv[1]) if len(sys.argv) > 1 else 5
    programs = [os.path.abspath(p) for p in sys.argv[2:]] or [harness.env_path("VISTELO_EXE")]
    sys.exit(main(count, programs))
