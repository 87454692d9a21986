"""Shows that the catalog's memory is bounded by its thumbnail cache (64 MB) and does not
leak: the catalog is paged through an exhibit of 6,000 pictures, twice, with a pause on
each page for its thumbnails to be made; the process's private memory is read every
few pages. It grows while the cache fills (about 2,200 thumbnails of 100 x 75 pixels,
30 KB each, fill 64 MB) and then levels off, however many more are made; the second
pass, which makes every thumbnail again, ends where the first one did. The pictures
are hard links to one 320 x 240 JPEG (each path is a thumbnail of its own), so they
are made quickly.

    catalog_memory.py [EXE]    (EXE defaults to $VISTELO_EXE)

Uses VISTELO_DRIVER, VISTELO_WINEPREFIX and VISTELO_WINE like the end-to-end tests;
VISTELO_BENCH_DIR keeps the pictures between runs.
"""

import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
import harness  # noqa: E402

PICTURES = 6000
VK_NEXT, VK_HOME = 0x22, 0x24
THUMBNAIL_BYTES = 100 * 75 * 4 + 96  # pixels and bookkeeping, as the cache counts them
CACHE_BYTES = 64 * 1024 * 1024


def picture_folder():
    root = os.environ.get("VISTELO_BENCH_DIR", os.path.join(tempfile.gettempdir(), "vistelo-bench"))
    folder = os.path.join(root, "memory%d" % PICTURES)
    done = folder + ".made"
    if not os.path.exists(done):
        os.makedirs(folder, exist_ok=True)
        original = os.path.join(root, "memory.jpg")
        subprocess.run(["convert", "-size", "320x240", "plasma:fractal", "-quality", "85", original], check=True)
        for i in range(PICTURES):
            target = os.path.join(folder, "p%05d.jpg" % i)
            if not os.path.exists(target):
                os.link(original, target)
        open(done, "w").close()
    return folder


def linux_pid_of(marker):
    """The Linux process whose command line names the program's own folder."""
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/cmdline" % entry, "rb") as f:
                line = f.read().decode("utf-8", "replace")
        except OSError:
            continue
        if marker in line and "Vistelo.exe" in line:
            return int(entry)
    return None


def private_mib(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("RssAnon:"):
                return int(line.split()[1]) / 1024.0
    return None


def main():
    exe = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else harness.env_path("VISTELO_EXE"))
    folder = picture_folder()
    title = harness.windows_path(folder) + " - Vistelo Catalog"
    with harness.Session(exe=exe) as s:
        program = s.start(args=[harness.windows_path(folder)], files={"vistelo.ini": harness.settings_bytes([])})
        marker = os.path.basename(os.path.dirname(program.folder))
        pid = linux_pid_of(os.path.join(os.path.basename(s.root), marker))
        if pid is None:
            raise harness.HarnessError("the program's process was not found")
        deadline = time.monotonic() + 300
        while (s.status_texts() or [""] * 5)[4].strip() != "1/%d" % PICTURES:
            if time.monotonic() > deadline:
                raise harness.HarnessError("the exhibit was never complete")
            time.sleep(0.5)
        print(exe)
        print("  private memory before the catalog: %.0f MiB" % private_mib(pid))
        s.key(ord("C"))
        box = s.dialog(timeout=30, owner=0, caption=title)
        catalog = box["hwnd"]
        list_view = [c["hwnd"] for c in s.call("children %s" % catalog)["children"]
                     if c["class"].lower() == "syslistview32"][0]
        per_page = None
        for visit in (1, 2):
            s.key(VK_HOME, hwnd=list_view)
            page = 0
            began = time.monotonic()
            while True:
                time.sleep(0.3)
                s.sync(catalog)
                position = s.status_texts(hwnd=catalog)[1].strip()
                focused = int(position.split("/")[0]) if "/" in position else 0
                if page % 20 == 0:
                    made = min(focused, PICTURES)
                    print("  visit %d, item %5d: private memory %6.0f MiB (thumbnails so far this visit ~%3.0f MB)"
                          % (visit, focused, private_mib(pid), made * THUMBNAIL_BYTES / 1e6))
                if focused >= PICTURES:
                    break
                s.key(VK_NEXT, hwnd=list_view)
                page += 1
            if per_page is None and page:
                per_page = PICTURES / page
            print("  visit %d took %.0f s; private memory at its end %.0f MiB" % (visit, time.monotonic() - began,
                                                                                  private_mib(pid)))
        print("  the cache's bound: %.0f MiB of thumbnails (%d of them)" % (CACHE_BYTES / 1048576.0,
                                                                           CACHE_BYTES // THUMBNAIL_BYTES))
        s.close_main(60)


if __name__ == "__main__":
    main()
