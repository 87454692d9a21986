"""Times the catalog's operations on a whole selection under Wine and Xvfb, and how the
window answers meanwhile: Ctrl+A then F9 (Move To Archive, with the archive log) over
10,000 pictures, and Ctrl+A then Delete (Recycle) over 5,000. The pictures are hard
links to one small BMP; the archive is on the same disk. While the operation runs, a
message is sent to the catalog every 20 ms; the slowest answer is the window's worst
answer time (against the one before the operation, with nothing running). The run
ends when the folder is empty and the catalog lists nothing (looked at twice a second,
so the end is known to within half a second); then every picture is checked to be in
the archive with its line in the log.

    catalog_selection_times.py [RUNS] [EXE ...]   (RUNS default 1; EXE defaults to $VISTELO_EXE)

Uses VISTELO_DRIVER, VISTELO_WINEPREFIX and VISTELO_WINE like the end-to-end tests; the
recycle bin goes to a temporary folder of its own.
"""

import os
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
import harness  # noqa: E402

VK_DELETE, VK_F9 = 0x2E, 0x78
IDOK, IDYES = 1, 6


def answer_ms(session, hwnd):
    """Until the catalog answers a sent message. A window that has not answered for a
    few seconds counts as hung to the system, which then gives up at once: it is asked
    again until it answers."""
    began = time.monotonic()
    while session.send(harness.WM_NULL, hwnd=hwnd, timeout_ms=600000) is None:
        if time.monotonic() - began > 900:
            raise harness.HarnessError("the catalog did not answer")
        time.sleep(0.01)
    return (time.monotonic() - began) * 1000


class Run:
    def __init__(self, session, count, settings):
        self.s = session
        self.count = count
        self.folder = session.new_folder({"archive/": b""})
        self.pictures = os.path.join(self.folder, "pictures")
        self.archive = os.path.join(self.folder, "archive")
        os.makedirs(self.pictures)
        original = os.path.join(self.folder, "original.bmp")
        with open(original, "wb") as f:
            f.write(harness.bmp_bytes(16, 16))
        for i in range(count):
            os.link(original, os.path.join(self.pictures, "p%05d.bmp" % i))
        lines = ["[Portable]", "archive=" + harness.windows_path(self.archive)] + settings
        with open(os.path.join(self.folder, "vistelo.ini"), "wb") as f:
            f.write(harness.settings_bytes(lines))

    def open_catalog(self):
        s = self.s
        s.start(args=[harness.windows_path(self.pictures)], folder=self.folder, timeout=120)
        title = harness.windows_path(self.pictures) + " - Vistelo Catalog"
        s.key(ord("C"))
        box = None
        deadline = time.monotonic() + 60
        while box is None:
            box = s.dialog(timeout=1, owner=0, caption=title)
            if time.monotonic() > deadline:
                raise harness.HarnessError("no catalog")
        self.catalog = box["hwnd"]
        children = s.call("children %s" % self.catalog)["children"]
        self.list_view = [c["hwnd"] for c in children if c["class"].lower() == "syslistview32"][0]
        harness.wait_until(lambda: s.call("items %s 0 0" % self.list_view)["count"], self.count, timeout=120)
        s.key(ord("A"), "ctrl", hwnd=self.list_view)
        harness.wait_until(lambda: (s.status_texts(hwnd=self.catalog) or ["", "", ""])[2].endswith("selected)"),
                           True, timeout=30)

    def idle_answer(self):
        return max(answer_ms(self.s, self.catalog) for _ in range(20))

    def operate(self, key, confirm):
        """Presses the key, answers our one question when asked, then sends a message every
        20 ms until the folder is empty and the list too. (worst answer, seconds)"""
        s = self.s
        began = time.monotonic()
        s.key(key, hwnd=self.list_view)
        if confirm:
            question = s.dialog(timeout=30, owner=self.catalog, caption="Vistelo Catalog")
            if question is None:
                raise harness.HarnessError("no question")
            s.press(question["hwnd"], IDOK)
            began = time.monotonic()
        worst = 0.0
        looked = 0.0
        while True:
            worst = max(worst, answer_ms(s, self.catalog))
            # Whether it is over is looked at twice a second only: listing 10,000 files
            # takes a share of the machine of its own.
            if time.monotonic() - looked >= 0.5:
                looked = time.monotonic()
                # The shell's own question, where the shell is asked to recycle them all at once.
                box = s.dialog(timeout=0, owner=self.catalog)
                if box is not None and box["hwnd"] != self.catalog:
                    s.press(box["hwnd"], IDYES)
                if not os.listdir(self.pictures) and s.call("items %s 0 0" % self.list_view)["count"] == 0:
                    break
            if time.monotonic() - began > 900:
                raise harness.HarnessError("not done after 15 minutes")
            time.sleep(0.02)
        return worst, time.monotonic() - began

    def check_archive(self):
        moved = sorted(os.listdir(self.archive))
        wanted = ["p%05d.bmp" % i for i in range(self.count)]
        deadline = time.monotonic() + 30
        log = b""
        while time.monotonic() < deadline:
            log = self.s.read_file("archived.log") or b""
            if log.count("\r\n".encode("utf-16-le")) >= self.count:
                break
            time.sleep(0.2)
        lines = [line for line in log[2:].decode("utf-16-le").split("\r\n") if line]
        return moved == wanted and len(lines) == self.count and len(set(lines)) == self.count


def measure(exe, runs):
    print(exe)
    trash = tempfile.mkdtemp(prefix="vistelo-trash-")
    os.environ["XDG_DATA_HOME"] = trash  # Wine's recycle bin
    try:
        with harness.Session(exe=exe) as s:
            for _ in range(runs):
                run = Run(s, 10000, ["[Shell]", "confirmarchive=FALSE", "archivelog=TRUE"])
                run.open_catalog()
                idle = run.idle_answer()
                worst, took = run.operate(VK_F9, confirm=False)
                whole = run.check_archive()
                print("  archive 10,000: %6.1f s, worst answer %6.0f ms (idle: %4.0f ms); every file moved and "
                      "logged once: %s" % (took, worst, idle, whole))
                s.close_main(60)
                run = Run(s, 5000, ["[Shell]", "confirmdelete=TRUE"])
                run.open_catalog()
                idle = run.idle_answer()
                worst, took = run.operate(VK_DELETE, confirm=True)
                print("  recycle 5,000:  %6.1f s, worst answer %6.0f ms (idle: %4.0f ms)" % (took, worst, idle))
                s.close_main(60)
    finally:
        shutil.rmtree(trash, ignore_errors=True)


def main():
    runs = int(sys.argv[1]) if len(sys.argv) > 1 else 1
    for exe in sys.argv[2:] or [harness.env_path("VISTELO_EXE")]:
        measure(os.path.abspath(exe), runs)


if __name__ == "__main__":
    main()
