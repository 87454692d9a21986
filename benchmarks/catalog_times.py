"""Times the catalog on 10,000 pictures under Wine and Xvfb. The pictures are hard links
to four 12-megapixel JPEGs (4000 x 3000), two of them carrying an embedded Exif
thumbnail (160 x 120) and two without, so the disk holds only four files; each has its
own colour in the middle, which its thumbnail shows.

- open: from pressing C in the viewer to the catalog window;
- first screen: from pressing C until every cell in view shows its thumbnail;
- answering while scrolling: Page Down thirty times, then End, each followed by a sent
  message; the slowest answer, and the time until the cells at the end are all drawn;
- memory: private resident memory of the process before the catalog and after each
  visit (the thumbnail cache is bounded at 64 MB);
- the same for a second visit (Esc, then C again), when the cache is warm.

Against the bare GDI+ program of the same run (first_picture_baseline.exe): its time
from start to one of the same 12-megapixel pictures on screen, which is about what a
thumbnail decoded in full on the window's thread would hold the window for.

    catalog_times.py [RUNS] [EXE ...]     (RUNS default 3; EXE defaults to $VISTELO_EXE)

Uses VISTELO_DRIVER, VISTELO_WINEPREFIX and VISTELO_WINE like the end-to-end tests.
"""

import os
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
import harness  # noqa: E402
from picture_times import memory_of  # noqa: E402
from test_catalog import exif_with_thumbnail  # noqa: E402

PICTURES = 10000
COLOURS = (0xD02020, 0x20B020, 0x2040D0, 0xD0B020)
VK_ESCAPE, VK_NEXT, VK_END = 0x1B, 0x22, 0x23
WHITE = 0xFFFFFF


def make_originals(root):
    paths = []
    for i, colour in enumerate(COLOURS):
        path = os.path.join(root, "original%d.jpg" % i)
        paths.append(path)
        if os.path.exists(path):
            continue
        fill = "#%06X" % colour
        subprocess.run(["convert", "-seed", str(11 + i), "-size", "1000x750", "plasma:fractal", "-resize", "4000x3000!",
                        "-fill", fill, "-draw", "rectangle 800,600 3200,2400", "-quality", "90",
                        "jpg:" + path + ".part"], check=True)
        if i % 2 == 0:
            thumbnail = subprocess.run(["convert", "jpg:" + path + ".part", "-resize", "160x120!", "-strip",
                                        "-quality", "80", "jpg:-"], check=True, capture_output=True).stdout
            with open(path + ".part", "rb") as f:
                jpeg = f.read()
            with open(path + ".part", "wb") as f:
                f.write(jpeg[:2] + exif_with_thumbnail(thumbnail) + jpeg[2:])
        os.replace(path + ".part", path)
    return paths


def picture_folder():
    root = os.environ.get("VISTELO_BENCH_DIR", os.path.join(tempfile.gettempdir(), "vistelo-bench"))
    originals = make_originals(root)
    folder = os.path.join(root, "catalog")
    done = os.path.join(root, "catalog.made")
    if not os.path.exists(done):
        os.makedirs(folder, exist_ok=True)
        for i in range(PICTURES):
            target = os.path.join(folder, "p%05d.jpg" % i)
            if not os.path.exists(target):
                os.link(originals[i % len(originals)], target)
        open(done, "w").close()
    return folder, originals


def report(name, values, unit="ms"):
    print("  %-46s median %7.0f %s   min %7.0f   max %7.0f   (%d)"
          % (name, statistics.median(values), unit, min(values), max(values), len(values)))


class CatalogBench:
    def __init__(self, session, folder):
        self.s = session
        self.title = harness.windows_path(folder) + " - Vistelo Catalog"
        self.catalog = self.list_view = None

    def count(self):
        parts = self.s.status_texts() or [""] * 5
        text = parts[4].strip()
        return int(text.split("/")[1]) if "/" in text else -1

    def open(self):
        began = time.monotonic()
        self.s.key(ord("C"))
        while True:
            box = self.s.dialog(timeout=1, owner=0, caption=self.title)
            if box:
                break
            if time.monotonic() - began > 60:
                raise harness.HarnessError("no catalog")
        opened = time.monotonic() - began
        self.catalog = box["hwnd"]
        children = self.s.call("children %s" % self.catalog)["children"]
        self.list_view = [c["hwnd"] for c in children if c["class"].lower() == "syslistview32"][0]
        return began, opened

    def cells_in_view(self, first, count):
        """Centres of the cells of items first.. that lie wholly inside the list."""
        info = self.s.info(self.list_view)
        left, top, right, bottom = info["rect"]
        rects = self.s.call("items %s %d %d" % (self.list_view, first, count))["rects"]
        return [((l + r) // 2, (t + b) // 2) for (l, t, r, b) in rects
                if l >= left and r <= right and t >= top and b <= bottom]

    def wait_drawn(self, cells, timeout=120):
        """Until no cell centre shows the background any more."""
        began = time.monotonic()
        waiting = list(cells)
        while waiting:
            waiting = [(x, y) for (x, y) in waiting if self.s.call("pixel %d %d -1 0 0" % (x, y))["rgb"] == WHITE]
            if time.monotonic() - began > timeout:
                raise harness.HarnessError("%d cells never drawn" % len(waiting))
        return time.monotonic()

    def answer(self):
        began = time.monotonic()
        if not self.s.sync(self.catalog):
            raise harness.HarnessError("the catalog did not answer")
        return (time.monotonic() - began) * 1000

    def visit(self, results, prefix):
        began, opened = self.open()
        results[prefix + "open"].append(opened * 1000)
        drawn = self.wait_drawn(self.cells_in_view(0, 60))
        results[prefix + "first screen"].append((drawn - began) * 1000)
        slowest = 0.0
        for _ in range(30):
            self.s.key(VK_NEXT, hwnd=self.list_view)
            slowest = max(slowest, self.answer())
        self.s.key(VK_END, hwnd=self.list_view)
        end_began = time.monotonic()
        slowest = max(slowest, self.answer())
        # The cells at the end, once the list has scrolled there.
        cells = []
        while not cells:
            cells = self.cells_in_view(PICTURES - 60, 60)
            if time.monotonic() - end_began > 30:
                raise harness.HarnessError("the list never scrolled to its end")
        while True:
            slowest = max(slowest, self.answer())
            waiting = [c for c in cells if self.s.call("pixel %d %d -1 0 0" % c)["rgb"] == WHITE]
            if not waiting:
                break
            if time.monotonic() - end_began > 120:
                raise harness.HarnessError("the end was never drawn")
        results[prefix + "end drawn"].append((time.monotonic() - end_began) * 1000)
        results[prefix + "slowest answer"].append(slowest)
        self.s.key(VK_ESCAPE, hwnd=self.list_view)
        self.s.window_gone(self.catalog, timeout=20)


def linux_pid_of():
    out = subprocess.run(["pgrep", "-n", "-f", "Vistelo.exe"], capture_output=True, text=True).stdout.split()
    return int(out[0]) if out else None


def measure(exe, runs, baseline_times):
    folder, originals = picture_folder()
    results = {k: [] for k in ("open", "first screen", "end drawn", "slowest answer",
                               "again: open", "again: first screen", "again: end drawn", "again: slowest answer")}
    memory = []
    with harness.Session(exe=exe) as s:
        for _ in range(runs):
            bench = CatalogBench(s, folder)
            s.start(args=[harness.windows_path(folder)])
            harness.wait_until(bench.count, PICTURES, timeout=300, interval=0.5)
            pid = linux_pid_of()
            before = memory_of(pid)[1] if pid else None
            bench.visit(results, "")
            after = memory_of(pid)[1] if pid else None
            bench.visit(results, "again: ")
            again = memory_of(pid)[1] if pid else None
            memory.append((before, after, again))
            s.close_main(30)
        baseline = os.path.join(os.path.dirname(exe), "first_picture_baseline.exe")
        for _ in range(runs):
            began = time.monotonic()
            proc = harness._spawn([harness.WINE, baseline, harness.windows_path(originals[1])], env=s.env,
                                  stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            try:
                centre = (s.metrics()["cxscreen"] // 2, s.metrics()["cyscreen"] // 2)
                reply = s.call("pixel %d %d %d 40 60000" % (centre + (COLOURS[1],)), 90)
                if reply["matched"]:
                    baseline_times.append((time.monotonic() - began) * 1000)
            finally:
                harness.kill_group(proc)
                proc.wait(10)
    print(exe)
    for name, values in results.items():
        if values:
            report(name, values)
    for before, after, again in memory:
        if None not in (before, after, again):
            print("  private memory: %.0f MiB before the catalog, %.0f MiB after the first visit, %.0f MiB after "
                  "the second" % (before, after, again))


def main():
    runs = int(sys.argv[1]) if len(sys.argv) > 1 else 3
    exes = sys.argv[2:] or [harness.env_path("VISTELO_EXE")]
    baseline_times = []
    for exe in exes:
        measure(os.path.abspath(exe), runs, baseline_times)
    if baseline_times:
        report("GDI+ baseline: start to one such picture", baseline_times)


if __name__ == "__main__":
    main()
