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

And against nsxiv's thumbnail mode as a yardstick, on 1,000 of the pictures without an
Exif thumbnail (hard links to the two such originals), with the program timed on the same
folder: cold (nsxiv with an empty thumbnail cache of its own), from the start to the
first twelve thumbnails made and, after End (G), to the last twelve; warm (nsxiv started
again on its cache, the program's second visit), to the first screen drawn. nsxiv's
thumbnails are told made by the files of its cache, and drawn by the colour at the
centres of its cells, found on the screen after the cold run. nsxiv and xdotool are
installed with apt-get when missing (never by the tests).

    catalog_times.py [RUNS] [EXE ...]     (RUNS default 3; EXE defaults to $VISTELO_EXE)

Uses VISTELO_DRIVER, VISTELO_WINEPREFIX and VISTELO_WINE like the end-to-end tests.
"""

import os
import shutil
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
PLAIN_PICTURES = 1000
NSXIV_FIRST = 12
COLOURS = (0xD02020, 0x20B020, 0x2040D0, 0xD0B020)
VK_ESCAPE, VK_NEXT, VK_END = 0x1B, 0x22, 0x23
WHITE = 0xFFFFFF


def make_originals(root):
    os.makedirs(root, exist_ok=True)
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


def plain_folder(originals):
    """PLAIN_PICTURES hard links to the originals that carry no Exif thumbnail."""
    root = os.path.dirname(originals[0])
    folder = os.path.join(root, "catalog-plain")
    done = os.path.join(root, "catalog-plain.made")
    if not os.path.exists(done):
        os.makedirs(folder, exist_ok=True)
        for i in range(PLAIN_PICTURES):
            target = os.path.join(folder, "p%05d.jpg" % i)
            if not os.path.exists(target):
                os.link(originals[1 + 2 * (i % 2)], target)
        open(done, "w").close()
    return folder


def report(name, values, unit="ms"):
    print("  %-46s median %7.0f %s   min %7.0f   max %7.0f   (%d)"
          % (name, statistics.median(values), unit, min(values), max(values), len(values)))


class CatalogBench:
    def __init__(self, session, folder):
        self.s = session
        self.title = harness.windows_path(folder) + " - Vistelo Catalog"
        self.catalog = self.list_view = None
        self.count_wanted = PICTURES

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
            cells = self.cells_in_view(self.count_wanted - 60, 60)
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


class NsxivBench:
    """nsxiv -t on the program's display, timed as described above."""

    def __init__(self, session, folder):
        self.s = session
        self.files = sorted(os.path.join(folder, f) for f in os.listdir(folder))
        self.env = dict(os.environ, DISPLAY=session.env["DISPLAY"])
        self.cache = tempfile.mkdtemp(prefix="nsxiv-cache-")
        self.env["XDG_CACHE_HOME"] = self.cache
        self.cells = None

    def cached(self, path):
        # Its cache mirrors the file's path; a name not ending in .jpg gets that added.
        mirrored = os.path.join(self.cache, "nsxiv") + os.path.realpath(path)
        return os.path.exists(mirrored) or os.path.exists(mirrored + ".jpg")

    def wait_cached(self, paths, began, timeout=300):
        while not all(self.cached(p) for p in paths):
            if time.monotonic() - began > timeout:
                raise harness.HarnessError("nsxiv made no thumbnails")
            time.sleep(0.005)
        return (time.monotonic() - began) * 1000

    def start(self):
        began = time.monotonic()
        proc = subprocess.Popen(["nsxiv", "-t", "-g", "640x480+0+0", "-b"] + self.files, env=self.env,
                                stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                start_new_session=True)
        return proc, began

    def stop(self, proc):
        harness.kill_group(proc)
        proc.wait(10)

    def find_cells(self):
        """Centres of the thumbnails on screen now: the middles of runs of their colours."""
        shot = self.s.screenshot()
        ppm = subprocess.run(["convert", shot, "-crop", "640x480+0+0", "ppm:-"], capture_output=True,
                             check=True).stdout
        header_end = 0
        for _ in range(3):  # "P6", the size, the largest value
            header_end = ppm.index(b"\n", header_end) + 1
        pixels = ppm[header_end:]
        wanted = [COLOURS[1], COLOURS[3]]
        cells = []
        for y in range(0, 480, 4):
            x = 0
            while x < 640:
                i = (y * 640 + x) * 3
                rgb = (pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2]
                if any(all(abs(((rgb >> s) & 255) - ((c >> s) & 255)) <= 30 for s in (0, 8, 16)) for c in wanted):
                    start = x
                    while x < 640 and (pixels[(y * 640 + x) * 3:(y * 640 + x) * 3 + 3] == pixels[i:i + 3]
                                       or x - start < 3):
                        x += 1
                    centre = (start + x) // 2
                    if not any(abs(cx - centre) < 20 and abs(cy - y) < 20 for cx, cy in cells):
                        cells.append((centre, y))
                x += 1
        return cells

    def visit_cold(self, results):
        proc, began = self.start()
        results["nsxiv cold: first %d" % NSXIV_FIRST].append(self.wait_cached(self.files[:NSXIV_FIRST], began))
        time.sleep(1)
        if self.cells is None:
            self.cells = self.find_cells()
        window = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(proc.pid)],
                                env=self.env, capture_output=True, text=True, timeout=30).stdout.split()
        if window:
            subprocess.run(["xdotool", "windowfocus", "--sync", window[-1]], env=self.env, timeout=30)
        end_began = time.monotonic()
        subprocess.run(["xdotool", "key", "G"], env=self.env, check=True, timeout=30)
        results["nsxiv cold: after End, last %d" % NSXIV_FIRST].append(
            self.wait_cached(self.files[-NSXIV_FIRST:], end_began))
        self.stop(proc)
        self.s.call("pixel 10 10 0 0 5000")

    def visit_warm(self, results):
        if not self.cells:
            return
        proc, began = self.start()
        waiting = list(self.cells)
        while waiting:
            waiting = [c for c in waiting if self.s.call("pixel %d %d -1 0 0" % c)["rgb"] in (0, 0xFFFFFF)]
            if time.monotonic() - began > 60:
                break
        results["nsxiv warm: first screen"].append((time.monotonic() - began) * 1000)
        self.stop(proc)

    def clear_cache(self):
        shutil.rmtree(os.path.join(self.cache, "nsxiv"), ignore_errors=True)


def ensure_nsxiv():
    missing = [p for p in ("nsxiv", "xdotool") if shutil.which(p) is None]
    if missing:
        sudo = [] if os.geteuid() == 0 else ["sudo"]
        subprocess.run(sudo + ["apt-get", "install", "-y", "-q", "--no-install-recommends"] + missing, check=True,
                       env=dict(os.environ, DEBIAN_FRONTEND="noninteractive"))


def linux_pid_of():
    out = subprocess.run(["pgrep", "-n", "-f", "Vistelo.exe"], capture_output=True, text=True).stdout.split()
    return int(out[0]) if out else None


def measure(exe, runs, baseline_times, nsxiv_results):
    folder, originals = picture_folder()
    plain = plain_folder(originals)
    results = {k: [] for k in ("open", "first screen", "end drawn", "slowest answer",
                               "again: open", "again: first screen", "again: end drawn", "again: slowest answer")}
    memory = []
    with harness.Session(exe=exe) as s:
        for count, pictures, prefix in ((PICTURES, folder, ""), (PLAIN_PICTURES, plain, "no Exif thumbnails: ")):
            for key in list(results):
                results.setdefault(prefix + key, [])
            for _ in range(runs):
                bench = CatalogBench(s, pictures)
                bench.count_wanted = count
                s.start(args=[harness.windows_path(pictures)])
                harness.wait_until(bench.count, count, timeout=300, interval=0.5)
                pid = linux_pid_of()
                before = memory_of(pid)[1] if pid else None
                bench.visit(results, prefix)
                after = memory_of(pid)[1] if pid else None
                bench.visit(results, prefix + "again: ")
                again = memory_of(pid)[1] if pid else None
                if not prefix:
                    memory.append((before, after, again))
                s.close_main(30)
        if not nsxiv_results:
            ensure_nsxiv()
            nsxiv = NsxivBench(s, plain)
            for key in ("nsxiv cold: first %d" % NSXIV_FIRST, "nsxiv cold: after End, last %d" % NSXIV_FIRST,
                        "nsxiv warm: first screen"):
                nsxiv_results[key] = []
            for _ in range(runs):
                nsxiv.clear_cache()
                try:
                    nsxiv.visit_cold(nsxiv_results)
                    nsxiv.visit_warm(nsxiv_results)
                except (harness.HarnessError, subprocess.SubprocessError, IndexError) as e:
                    print("nsxiv: %s" % e)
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
    nsxiv_results = {}
    for exe in exes:
        measure(os.path.abspath(exe), runs, baseline_times, nsxiv_results)
    if baseline_times:
        report("GDI+ baseline: start to one such picture", baseline_times)
    for name, values in nsxiv_results.items():
        if values:
            report(name, values)


if __name__ == "__main__":
    main()
