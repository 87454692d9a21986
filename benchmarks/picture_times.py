"""Times showing big pictures in the running program under Wine and Xvfb, against a
bare GDI+ program that only decodes and paints the same file (first_picture_baseline.exe,
built beside Vistelo.exe), in the same run:

- start to first picture: from starting the process to the picture's colour at the
  centre of the screen, for each program and for the baseline;
- Next after a pause: Page Down three seconds after a picture came on screen (time
  enough to prepare the next one), to the next picture's colour on screen;
- Previous after Next: Page Up right after that, back to the first picture;
- Next held down: ten Page Downs at the keyboard's repeat rate (30 a second); the
  time from the first and from the last one until the tenth picture from the start is
  on screen, and which pictures came on screen meanwhile;
- Go To a far picture then Previous: Go To (the number dialog) half the exhibit away, and
  Page Up as soon as that picture is on screen, to the picture before it on screen (it is
  being prepared ahead at that moment, behind the one after the far picture);
- start to a 24-megapixel picture (6000 x 4000);
- repaint: from uncovering the window (a window of the driver's laid over it, then
  taken away) to the picture on screen again;
- memory: peak resident and private resident memory of each process showing the first
  picture (one second after it came), and of the program at the end.

The same for two native Linux viewers on the same display as yardsticks, feh and nsxiv
(fullscreen, fitted; their Next is sent with xdotool, which types on the X display):
start to the 12- and the 24-megapixel picture, the ten Nexts, memory. The script
installs them with apt-get when they are missing (never the tests). Each figure of the
program is also given as a ratio to feh's.
    picture_times.py [RUNS] [EXE ...]      (RUNS default 5; EXE defaults to $VISTELO_EXE)

Several programs (an older build and a newer one) are timed in the same run, each
against the same baseline. The pictures are 24 12-megapixel JPEGs (4000 x 3000) made
once with ImageMagick into $VISTELO_BENCH_DIR (default /tmp/vistelo-bench): a fractal
landscape with a large block of one colour in the middle, a different colour for each,
so that one pixel tells which picture is shown. The display is 1920 x 1080
($VISTELO_BENCH_SCREEN=WxH for another). Uses the environment of the end-to-end tests
(VISTELO_DRIVER, VISTELO_WINEPREFIX, VISTELO_WINE).
"""

import colorsys
import os
import shutil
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
HELD_STEPS = 10
REPEAT_INTERVAL = 1 / 30
TOLERANCE = 40
BIG_COLOUR = 0x20E0A0  # the 24-megapixel picture's middle
YARDSTICKS = {
    # name: (command before the files, key for Next as xdotool names it)
    "feh": (["feh", "--fullscreen", "--auto-zoom", "--hide-pointer"], "Right"),
    # Without a window manager nsxiv's -f asks nobody: the window is given the screen.
    "nsxiv": (["nsxiv", "-s", "f", "-b", "-g", "{width}x{height}+0+0"], "n"),
}


def ensure_yardsticks():
    """feh, nsxiv and xdotool, installed with apt-get when missing (benchmarks only)."""
    missing = [p for p in ("feh", "nsxiv", "xdotool") if shutil.which(p) is None]
    if not missing:
        return
    sudo = [] if os.geteuid() == 0 else ["sudo"]
    env = dict(os.environ, DEBIAN_FRONTEND="noninteractive")
    subprocess.run(sudo + ["apt-get", "install", "-y", "-q", "--no-install-recommends"] + missing, check=True, env=env)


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


def make_big_picture(folder):
    """A 24-megapixel JPEG (6000 x 4000), alone in a folder beside the pictures' (inside
    it, it would join their exhibit)."""
    folder = folder.rstrip("/") + "-24mp"
    os.makedirs(folder, exist_ok=True)
    path = os.path.join(folder, "big.jpg")
    if not os.path.exists(path):
        subprocess.run(["convert", "-seed", "99", "-size", "1500x1000", "plasma:fractal", "-resize", "6000x4000!",
                        "-attenuate", "0.4", "+noise", "Gaussian", "-fill", "#%06X" % BIG_COLOUR,
                        "-draw", "rectangle 1500,1000 4500,3000", "-quality", "90", "jpg:" + path + ".part"],
                       check=True)
        os.replace(path + ".part", path)
    return path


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

    def vistelo_start(self, picture=None, colour=None):
        folder = self.s.new_folder()
        began = time.monotonic()
        shown = os.path.dirname(picture or self.pictures[0])
        self.s.start(args=[harness.windows_path(shown)], folder=folder, wait_window=False)
        self.wait_colour(colour_of(0) if colour is None else colour)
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

    def yardstick_start(self, name, files, colour):
        """Starts a native viewer on `files`; (process, seconds to the first picture)."""
        command, _ = YARDSTICKS[name]
        command = [c.format(width=self.screen[0], height=self.screen[1]) for c in command]
        env = dict(os.environ, DISPLAY=self.s.env["DISPLAY"])
        began = time.monotonic()
        proc = subprocess.Popen(command + files, env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL, start_new_session=True)
        self.wait_colour(colour)
        return proc, time.monotonic() - began

    def yardstick_burst(self, name, proc):
        """HELD_STEPS Nexts at the repeat rate, typed on the display; seconds from the
        last key to the final picture (feh skips keys that come while it is busy, so the
        final one is where it settles: no change at the centre for a second), and the
        index of that picture."""
        _, key = YARDSTICKS[name]
        env = dict(os.environ, DISPLAY=self.s.env["DISPLAY"])
        window = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(proc.pid)], env=env,
                                capture_output=True, text=True, timeout=30).stdout.split()
        if window:
            subprocess.run(["xdotool", "windowfocus", "--sync", window[-1]], env=env, timeout=30)
        x, y = self.centre
        began = time.monotonic()
        subprocess.run(["xdotool", "key", "--delay", str(int(REPEAT_INTERVAL * 1000))] + [key] * HELD_STEPS, env=env,
                       check=True, timeout=30)
        # xdotool waits after its last key too: the last one went at the start of that wait.
        last = min(time.monotonic(), began + (HELD_STEPS - 1) * REPEAT_INTERVAL)
        shown = self.s.call("pixel %d %d -1 0 0" % (x, y))["rgb"]
        changed = last
        while time.monotonic() - changed < 1.0:
            now = self.s.call("pixel %d %d -1 0 0" % (x, y))["rgb"]
            if now != shown:
                shown, changed = now, time.monotonic()
        return max(0.0, changed - last), self.shown_index()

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


def measure_yardstick(name, bench, pictures, big, runs):
    t = {k: [] for k in ("start", "start24", "heldLast", "final")}
    memory = []
    for run in range(runs + 1):  # the first run warms the file cache
        proc, elapsed = bench.yardstick_start(name, pictures, colour_of(0))
        time.sleep(1)
        if run:
            t["start"].append(elapsed)
            memory.append(memory_of(proc.pid))
        tail, final = bench.yardstick_burst(name, proc)
        if run:
            t["heldLast"].append(tail)
            t["final"].append(final)
        harness.kill_group(proc)
        proc.wait(10)
        bench.wait_colour(0x000000)
        proc, elapsed = bench.yardstick_start(name, [big], BIG_COLOUR)
        if run:
            t["start24"].append(elapsed)
        harness.kill_group(proc)
        proc.wait(10)
        bench.wait_colour(0x000000)
    return t, memory


def measure(exe, pictures, big, runs, others):
    """Times the program; `others` holds the yardsticks' figures, measured in the first
    program's session when it is still empty."""
    baseline = os.path.join(os.path.dirname(harness.env_path("VISTELO_EXE")), "first_picture_baseline.exe")
    t = {k: [] for k in ("start", "start24", "baseline", "next", "previous", "held", "heldLast", "goto", "repaint")}
    shown_memory = []
    memory = baseline_memory = (None, None)
    with harness.Session(exe=exe) as session:
        bench = Bench(session, pictures)
        if not others:
            for name in YARDSTICKS:
                others[name] = measure_yardstick(name, bench, pictures, big, runs)
        # A first run of each warms the wineserver and the file cache.
        bench.baseline_start(baseline)
        bench.vistelo_start()
        session.close_main()
        for _ in range(runs):
            elapsed, baseline_memory = bench.baseline_start(baseline)
            t["baseline"].append(elapsed)
            t["start"].append(bench.vistelo_start())
            time.sleep(1)
            shown_memory.append(memory_of(session.program.proc.pid))
            time.sleep(2)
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
            t["start24"].append(bench.vistelo_start(big, BIG_COLOUR))
            session.close_main()
            bench.wait_colour(0x000000)
    print(exe)
    report("start to picture", t["start"])
    report("start to picture: GDI+ baseline", t["baseline"])
    print("  %-34s %.2fx the baseline's median" % ("", statistics.median(t["start"]) / statistics.median(t["baseline"])))
    report("start to the 24-megapixel picture", t["start24"])
    report("Next after a 3 s pause", t["next"])
    report("Previous after Next", t["previous"])
    report("Next held, first key to picture %d" % HELD_STEPS, t["held"])
    report("Next held, last key to picture %d" % HELD_STEPS, t["heldLast"])
    print("  %-34s %s, then %d" % ("Next held, pictures seen (last run)", seen, HELD_STEPS))
    report("Go To far, then Previous", t["goto"])
    report("repaint after uncovering", t["repaint"])
    peak = statistics.median(m[0] for m in shown_memory)
    private = statistics.median(m[1] for m in shown_memory)
    print("  %-34s peak resident %6.0f MiB   private resident %6.0f MiB" % ("memory: showing the first", peak, private))
    for name, (end_peak, end_private) in (("Vistelo at the end", memory), ("GDI+ baseline", baseline_memory)):
        if end_peak is not None:
            print("  %-34s peak resident %6.0f MiB   private resident %6.0f MiB"
                  % ("memory: " + name, end_peak, end_private))
    for name, (times, their_memory) in others.items():
        print("%s (yardstick)" % name)
        report("start to picture", times["start"])
        report("start to the 24-megapixel picture", times["start24"])
        report("Next held, last key to the final picture", times["heldLast"])
        print("  %-34s %s" % ("Next held, final pictures", times["final"]))
        their_peak = statistics.median(m[0] for m in their_memory)
        their_private = statistics.median(m[1] for m in their_memory)
        print("  %-34s peak resident %6.0f MiB   private resident %6.0f MiB"
              % ("memory: showing the first", their_peak, their_private))
        print("  Vistelo against %s: start %.2fx, 24 MP %.2fx, last key %.2fx, peak %.2fx, private %.2fx"
              % (name, statistics.median(t["start"]) / statistics.median(times["start"]),
                 statistics.median(t["start24"]) / statistics.median(times["start24"]),
                 statistics.median(t["heldLast"]) / statistics.median(times["heldLast"]),
                 peak / their_peak, private / their_private))


def main(runs, exes):
    folder = os.environ.get("VISTELO_BENCH_DIR", "/tmp/vistelo-bench")
    pictures = make_pictures(folder)
    big = make_big_picture(folder)
    ensure_yardsticks()
    width, height = (int(v) for v in os.environ.get("VISTELO_BENCH_SCREEN", "1920x1080").split("x"))
    harness.SCREEN = (width, height, 24)
    harness.prepare_prefix(harness.env_path("VISTELO_WINEPREFIX"))
    others = {}
    for exe in exes:
        measure(exe, pictures, big, runs, others)
    return 0


if __name__ == "__main__":
    count = int(sys.argv[1]) if len(sys.argv) > 1 else 5
    programs = [os.path.abspath(p) for p in sys.argv[2:]] or [harness.env_path("VISTELO_EXE")]
    sys.exit(main(count, programs))
