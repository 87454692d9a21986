r"""Takes the README's screenshots: the program run on the bundled samples under Wine on
a virtual display, each picture cut to what it shows.

    readme_screenshots.py [OUTPUT_FOLDER]      (default: docs/ of the repository)

Uses the environment of the end-to-end tests (VISTELO_EXE, VISTELO_DRIVER,
VISTELO_WINEPREFIX). The samples are copied into the prefix's drive C as a user would
keep them, C:\Users\Public\Pictures\Holiday, so the pictures show that folder rather
than where the repository happens to lie; the copy is removed afterwards. Writes
window.png, menu.png, fullscreen.png, transition.png and catalog.png.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
# Where the pictures seem to live, and the picture the window shots open on.
HOLIDAY = ("users", "Public", "Pictures", "Holiday")  # in drive_c, as Wine names the folders
HOLIDAY_WINDOWS = r"C:\Users\Public\Pictures\Holiday"
FIRST_PICTURE = "Harbour at dusk.jpg"
VK_NEXT, VK_F11, VK_ESCAPE = 0x22, 0x7A, 0x1B
WM_CONTEXTMENU = 0x007B


def cut(shot, rect, target, margin=0):
    left, top, right, bottom = rect
    left, top = max(0, left - margin), max(0, top - margin)
    width, height = right - left + margin, bottom - top + margin
    subprocess.run(["convert", shot, "-crop", "%dx%d+%d+%d" % (width, height, left, top), "+repage", target],
                   check=True, timeout=60)


def holiday_folder(prefix):
    """The samples copied to the Holiday folder of the prefix's drive C."""
    folder = os.path.join(prefix, "drive_c", *HOLIDAY)
    shutil.rmtree(folder, ignore_errors=True)
    shutil.copytree(os.path.join(ROOT, "samples"), folder)
    return folder


def main(out):
    os.makedirs(out, exist_ok=True)
    work = tempfile.mkdtemp(prefix="vistelo-shots-")
    shot = os.path.join(work, "screen.png")
    folder = holiday_folder(harness.env_path("VISTELO_WINEPREFIX"))
    samples = HOLIDAY_WINDOWS
    first = HOLIDAY_WINDOWS + "\\" + FIRST_PICTURE
    try:
        with harness.Session() as s:
            # The window on a sample, and its menu.
            s.start(args=[first], files={"vistelo.ini": harness.settings_bytes([])})
            time.sleep(1.0)
            s.screenshot(shot)
            window = s.info()["rect"]
            cut(shot, window, os.path.join(out, "window.png"))
            s.cursor(0, 0)
            x, y = window[0] + 40, window[1] + 60
            s.post(WM_CONTEXTMENU, int(s.program.hwnd, 16), (y << 16) | x)
            menus = s.popups(timeout=5)
            time.sleep(0.5)
            s.screenshot(shot)
            if menus:
                l, t, r, b = menus[0]["rect"]
                cut(shot, (min(l, window[0]), min(t, window[1]), max(r, window[2]), max(b, window[3])),
                    os.path.join(out, "menu.png"))
                s.key(VK_ESCAPE, hwnd=menus[0]["hwnd"])
            # Fullscreen with the file name.
            s.post(harness.WM_COMMAND, 1012)
            time.sleep(1.5)
            s.screenshot(os.path.join(out, "fullscreen.png"))
            s.close_main()

            # A dissolve from the harbour to the tree caught half way, slowed down, in a
            # window that keeps its size.
            lines = ["[Transitions]", "transitions=TRUE", "overlap=TRUE"]
            lines += ["%d=%s" % (n + 1, "TRUE" if n == 13 else "FALSE") for n in range(15)]
            lines += ["[Tweak Transitions]", "dissolve latency=200"]
            lines += ["[Image]", "wrap=FALSE", "[Position]", "left=180", "top=120", "right=836", "bottom=580"]
            s.start(args=[first], files={"vistelo.ini": harness.settings_bytes(lines)})
            time.sleep(1.0)
            window = s.info()["rect"]
            s.key(VK_NEXT)
            time.sleep(0.3)
            s.screenshot(shot)
            cut(shot, s.info()["rect"], os.path.join(out, "transition.png"))
            s.close_main()

            # The catalog.
            s.start(args=[samples], files={"vistelo.ini": harness.settings_bytes([])})
            time.sleep(1.0)
            s.key(ord("C"))
            box = s.dialog(timeout=10, owner=0)
            time.sleep(1.5)
            s.screenshot(shot)
            if box:
                cut(shot, s.info(box["hwnd"])["rect"], os.path.join(out, "catalog.png"))
            s.close_main()
    finally:
        shutil.rmtree(work, ignore_errors=True)
        shutil.rmtree(folder, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main(os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else os.path.join(ROOT, "docs")))
