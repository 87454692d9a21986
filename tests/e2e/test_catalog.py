"""The catalog, as a user sees and keeps it: each picture's colour in its cell, an
EXIF-turned one right way up, a shortcut marked "*"; Enter returns the focused picture
to the viewer; Ctrl+A then Delete recycles everything after one confirmation; archiving
a selection logs each file moved and replaces nothing; the window's place is kept
across runs and a too-small one ignored; the window answers while the thumbnails of
hundreds of large pictures are still being made."""

import os
import re
import struct
import subprocess
import time
import unittest

import harness
from test_orientation import exif_segment

VK_RETURN, VK_ESCAPE, VK_END, VK_LEFT, VK_UP, VK_RIGHT = 0x0D, 0x1B, 0x23, 0x25, 0x26, 0x27
VK_F1, VK_F4, VK_TAB = 0x70, 0x73, 0x09
VK_DELETE, VK_F8, VK_F9 = 0x2E, 0x77, 0x78
IDOK, IDYES = 1, 6

RED, LIME, BLUE, YELLOW = (0xE0, 0x10, 0x10), (0x10, 0xE0, 0x10), (0x10, 0x10, 0xE0), (0xF0, 0xF0, 0x10)

session = None


def setUpModule():
    global session
    session = harness.Session.for_module()



def turned_jpeg(path):
    """A JPEG stored turned a quarter (EXIF orientation 6): upright it is 100 x 200,
    red above blue."""
    subprocess.run(["convert", "-size", "100x100", "xc:#E01010", "xc:#1010E0", "-append",
                    "-rotate", "-90", "-strip", "-quality", "95", path], check=True, timeout=60)
    with open(path, "rb") as f:
        jpeg = f.read()
    with open(path, "wb") as f:
        f.write(jpeg[:2] + exif_segment(6) + jpeg[2:])


def exif_with_thumbnail(thumbnail):
    """An APP1 Exif block, little-endian: IFD0 with the orientation (1), IFD1 pointing
    at the embedded JPEG `thumbnail`, which follows it."""
    ifd0 = struct.pack("<H", 1) + struct.pack("<HHIHH", 0x0112, 3, 1, 1, 0)
    ifd1_offset = 8 + len(ifd0) + 4
    data_offset = ifd1_offset + 2 + 2 * 12 + 4
    ifd1 = struct.pack("<H", 2) + struct.pack("<HHII", 0x0201, 4, 1, data_offset)
    ifd1 += struct.pack("<HHII", 0x0202, 4, 1, len(thumbnail)) + struct.pack("<I", 0)
    tiff = b"II*\0" + struct.pack("<I", 8) + ifd0 + struct.pack("<I", ifd1_offset) + ifd1 + thumbnail
    payload = b"Exif\0\0" + tiff
    return b"\xff\xe1" + struct.pack(">H", len(payload) + 2) + payload


def jpeg_bytes(size, colour):
    return subprocess.run(["convert", "-size", size, "xc:" + colour, "-strip", "-quality", "90", "jpg:-"],
                          check=True, capture_output=True, timeout=60).stdout


def rgb_of(value):
    return ((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF)


class CatalogTest(unittest.TestCase):
    def setUp(self):
        self.s = session
        self.addCleanup(session.stop)

    def start(self, files, lines_for=lambda local: [], first=None):
        self.folder = self.s.new_folder(files)
        with open(self.local("vistelo.ini"), "wb") as f:
            f.write(harness.settings_bytes(lines_for(lambda *parts: harness.windows_path(self.local(*parts)))))
        target = self.local("pictures", first) if first else self.local("pictures")
        self.s.start(args=[harness.windows_path(target)], folder=self.folder)

    def local(self, *parts):
        return os.path.join(self.folder, *parts)

    def open_catalog(self):
        """Presses C and waits for the catalog; returns (window, list view)."""
        title = harness.windows_path(self.local("pictures")) + " - Vistelo Catalog"
        self.s.key(ord("C"))
        box = harness.wait_until(lambda: self.s.dialog(timeout=1, owner=0, caption=title) is not None, True, 10)
        self.assertTrue(box, "no catalog window")
        catalog = self.s.dialog(timeout=1, owner=0, caption=title)["hwnd"]
        children = self.s.call("children %s" % catalog)["children"]
        lists = [c["hwnd"] for c in children if c["class"].lower() == "syslistview32"]
        self.assertEqual(len(lists), 1)
        return catalog, lists[0]

    def items(self, list_view, first=0, count=0):
        return self.s.call("items %s %d %d" % (list_view, first, count))

    def status(self, catalog):
        return self.s.status_texts(hwnd=catalog)

    def colour_at(self, x, y, wanted, timeout_ms=10000):
        value = (wanted[0] << 16) | (wanted[1] << 8) | wanted[2]
        reply = self.s.call("pixel %d %d %d %d %d" % (x, y, value, 60, timeout_ms), timeout_ms / 1000 + 30)
        return reply["matched"], rgb_of(reply["rgb"])

    def finish(self):
        self.s.post(harness.WM_CLOSE)
        self.assertEqual(self.s.wait_exit(30), 0)

    def test_thumbnails_show_each_picture_upright_and_enter_returns_the_focused_one(self):
        files = {"pictures/a.bmp": harness.bmp_bytes(60, 40, RED),
                 "pictures/b.png": harness.bmp_bytes(40, 60, LIME),
                 "elsewhere/target.bmp": harness.bmp_bytes(30, 30, YELLOW)}
        folder = self.s.new_folder(files)
        turned_jpeg(os.path.join(folder, "pictures", "c.jpg"))
        self.s.call("shortcut %s|%s" % (harness.windows_path(os.path.join(folder, "elsewhere", "target.bmp")),
                                        harness.windows_path(os.path.join(folder, "pictures", "link.lnk"))))
        # Reading a picture for its thumbnail is no access: its access time stays. (The
        # viewer reads the first picture and those beside it; c.jpg only the catalog.)
        turned = os.path.join(folder, "pictures", "c.jpg")
        old_access = 1000000000
        os.utime(turned, (old_access, os.stat(turned).st_mtime))
        self.folder = folder
        self.s.start(args=[harness.windows_path(self.local("pictures"))], folder=folder)
        catalog, list_view = self.open_catalog()

        listing = self.items(list_view, 0, 4)
        self.assertEqual(listing["count"], 4)
        self.assertEqual(listing["selected"], [0])
        names = []
        for i in range(4):
            part = harness.wait_until(lambda: self.status(catalog)[1], "\t%d/4" % (i + 1), timeout=5)
            self.assertEqual(part, "\t%d/4" % (i + 1))
            names.append(self.status(catalog)[2].rsplit("\\", 1)[-1])
            if i < 3:
                self.s.key(VK_RIGHT, hwnd=list_view)
        self.assertEqual(names, ["a.bmp", "b.png", "c.jpg", "link.lnk"])

        rects = dict(zip(names, listing["rects"]))
        for name, colour in (("a.bmp", RED), ("b.png", LIME), ("link.lnk", YELLOW)):
            left, top, right, bottom = rects[name]
            matched, got = self.colour_at((left + right) // 2, (top + bottom) // 2, colour)
            self.assertTrue(matched, "%s shows %s" % (name, got))
        # Upright the turned picture is tall: red in its upper half, blue in the lower.
        left, top, right, bottom = rects["c.jpg"]
        middle, cell_top = (left + right) // 2, top + max(0, (bottom - top - 100) // 2)
        for y, colour in ((cell_top + 20, RED), (cell_top + 80, BLUE)):
            matched, got = self.colour_at(middle, y, colour)
            self.assertTrue(matched, "c.jpg at %d shows %s" % (y, got))
        # Beside its cell a tall thumbnail leaves the background.
        matched, got = self.colour_at(middle - 40, cell_top + 50, (255, 255, 255), timeout_ms=500)
        self.assertTrue(matched, "c.jpg is not fitted upright: %s" % (got,))
        self.s.screenshot(os.path.join(os.path.dirname(folder), "catalog.png"))
        self.assertEqual(int(os.stat(turned).st_atime), old_access)

        # Back to c.jpg, and Enter shows it in the viewer.
        self.s.key(VK_LEFT, hwnd=list_view)
        self.assertEqual(harness.wait_until(lambda: self.status(catalog)[1], "\t3/4", timeout=5), "\t3/4")
        self.s.key(VK_RETURN, hwnd=list_view)
        self.assertTrue(self.s.window_gone(catalog, timeout=10))
        wanted = harness.windows_path(os.path.join(folder, "pictures", "c.jpg")) + " - Vistelo"
        self.assertEqual(harness.wait_until(lambda: self.s.info()["caption"], wanted, timeout=10), wanted)
        self.assertTrue(self.s.info()["style"] & harness.WS_VISIBLE)
        self.finish()

    def test_an_embedded_exif_thumbnail_stands_for_the_picture_when_large_enough(self):
        # The picture is red, its embedded thumbnail lime: the cell tells which was read.
        # A thumbnail smaller than the cell is not used.
        large = jpeg_bytes("400x300", "#E01010")
        # An embedded thumbnail that does not decode falls back to the picture; broken and
        # empty files leave their cells empty and the catalog at work.
        files = {"pictures/big.jpg": large[:2] + exif_with_thumbnail(jpeg_bytes("160x120", "#10E010")) + large[2:],
                 "pictures/bad_thumbnail.jpg": large[:2] + exif_with_thumbnail(b"\xff\xd8" + b"\0" * 200) + large[2:],
                 "pictures/empty.jpg": b"",
                 "pictures/small.jpg": large[:2] + exif_with_thumbnail(jpeg_bytes("40x30", "#10E010")) + large[2:],
                 "pictures/truncated.jpg": large[:60]}
        self.start(files, first="big.jpg")
        catalog, list_view = self.open_catalog()
        listing = self.items(list_view, 0, 5)
        self.assertEqual(listing["count"], 5)
        wanted = {0: RED, 1: LIME, 3: RED}  # bad_thumbnail, big, small in name order
        for index, colour in wanted.items():
            left, top, right, bottom = listing["rects"][index]
            matched, got = self.colour_at((left + right) // 2, (top + bottom) // 2, colour)
            self.assertTrue(matched, "item %d shows %s" % (index, got))
        for index in (2, 4):  # empty, truncated
            left, top, right, bottom = listing["rects"][index]
            matched, got = self.colour_at((left + right) // 2, (top + bottom) // 2, (255, 255, 255), timeout_ms=500)
            self.assertTrue(matched, "item %d shows %s" % (index, got))
        self.assertTrue(self.s.sync(catalog))
        self.finish()

    def test_tab_jumps_a_folder_and_typing_a_letter_finds_a_name(self):
        files = {"pictures/a.bmp": harness.bmp_bytes(20, 20, RED), "pictures/b.bmp": harness.bmp_bytes(20, 20, LIME),
                 "pictures/sub/c.bmp": harness.bmp_bytes(20, 20, BLUE)}
        self.start(files)
        catalog, list_view = self.open_catalog()
        position = lambda: self.status(catalog)[1]
        self.assertEqual(position(), "\t1/3")
        self.s.key(VK_TAB, hwnd=list_view)
        self.assertEqual(harness.wait_until(position, "\t3/3", timeout=5), "\t3/3")
        self.s.key(VK_TAB, "shift", hwnd=list_view)
        self.assertEqual(harness.wait_until(position, "\t1/3", timeout=5), "\t1/3")
        self.s.key(ord("B"), hwnd=list_view)
        self.assertEqual(harness.wait_until(position, "\t2/3", timeout=5), "\t2/3")
        self.assertEqual(self.items(list_view)["selected"], [1])
        # Alt+F4 is the catalog's Exit: the program ends.
        self.s.key(VK_F4, "alt", hwnd=list_view)
        self.assertEqual(self.s.wait_exit(30), 0)

    def test_a_drop_goes_to_the_folder_of_the_thumbnail_under_it(self):
        # Wine's shell folders take a drop without carrying it out, so what is checked
        # is the folder the catalog hands it to, which it names in its status bar.
        files = {"pictures/a.bmp": harness.bmp_bytes(20, 20, RED), "pictures/deep/c.bmp": harness.bmp_bytes(20, 20, BLUE),
                 "incoming/new.bmp": harness.bmp_bytes(20, 20, LIME)}
        self.start(files)
        catalog, list_view = self.open_catalog()
        incoming = harness.windows_path(self.local("incoming", "new.bmp"))
        left, top, right, bottom = self.items(list_view, 0, 2)["rects"][1]  # deep\c.bmp
        reply = self.s.call("dropfiles %d %d %s" % ((left + right) // 2, (top + bottom) // 2, incoming), 60)
        self.assertEqual(reply["result"], 0x40100, reply)  # DRAGDROP_S_DROP
        self.assertEqual(self.status(catalog)[2], harness.windows_path(self.local("pictures", "deep")))
        # Below the thumbnails, the folder the exhibit was built from.
        list_rect = self.s.info(list_view)["rect"]
        reply = self.s.call("dropfiles %d %d %s" % (list_rect[0] + 20, list_rect[3] - 20, incoming), 60)
        self.assertEqual(reply["result"], 0x40100, reply)
        self.assertEqual(self.status(catalog)[2], harness.windows_path(self.local("pictures")))
        self.assertTrue(self.s.sync(catalog))
        self.finish()

    def test_select_all_then_delete_recycles_after_one_confirmation(self):
        files = {"pictures/%s.bmp" % n: harness.bmp_bytes(20, 20, RED) for n in "abc"}
        self.start(files, lambda local: ["[Shell]", "confirmdelete=TRUE"])
        catalog, list_view = self.open_catalog()
        self.s.key(ord("A"), "ctrl", hwnd=list_view)
        self.assertEqual(harness.wait_until(lambda: self.items(list_view)["selected"], [0, 1, 2], timeout=5),
                         [0, 1, 2])
        self.s.key(VK_DELETE, hwnd=list_view)
        question = self.s.dialog(timeout=10, owner=catalog, caption="Vistelo Catalog")
        self.assertIsNotNone(question, "no confirmation")
        self.assertIn("Recycle selected images?", question["texts"])
        self.s.press(question["hwnd"], IDOK)
        self.assertTrue(self.s.window_gone(question["hwnd"], timeout=5))
        # The shell may ask its own question; ours is never asked twice.
        deadline = time.monotonic() + 15
        while any(os.path.exists(self.local("pictures", n + ".bmp")) for n in "abc"):
            self.assertLess(time.monotonic(), deadline, "the files were not recycled")
            box = self.s.dialog(timeout=1, owner=0)
            if box and box["hwnd"] != catalog:
                self.assertNotEqual(box["caption"], "Vistelo Catalog", "asked a second time")
                self.s.press(box["hwnd"], IDYES)
        # Auto refresh brings the list in line: nothing is left.
        self.assertEqual(harness.wait_until(lambda: self.items(list_view)["count"], 0, timeout=10), 0)
        self.assertEqual(harness.wait_until(lambda: self.status(catalog)[1], "", timeout=5), "")
        self.finish()

    def test_archiving_a_selection_moves_logs_and_replaces_nothing(self):
        kept = harness.bmp_bytes(20, 20, BLUE)
        files = {"pictures/a.bmp": harness.bmp_bytes(20, 20, RED), "pictures/b.bmp": harness.bmp_bytes(20, 20, LIME),
                 "archive/a.bmp": kept}
        self.start(files, lambda local: ["[Portable]", "archive=" + local("archive"),
                                         "[Shell]", "confirmarchive=FALSE", "archivelog=TRUE"])
        catalog, list_view = self.open_catalog()
        self.s.key(ord("A"), "ctrl", hwnd=list_view)
        self.assertEqual(harness.wait_until(lambda: self.items(list_view)["selected"], [0, 1], timeout=5), [0, 1])
        self.s.key(VK_F9, hwnd=list_view)
        archive = self.local("archive")
        self.assertTrue(harness.wait_until(lambda: os.path.exists(os.path.join(archive, "b.bmp")), True, 10))
        with open(os.path.join(archive, "a.bmp"), "rb") as f:
            self.assertEqual(f.read(), kept)
        self.assertTrue(os.path.exists(os.path.join(archive, "a-01.bmp")))
        log = "".join(harness.windows_path(self.local("pictures", n)) + " -> " + harness.windows_path(archive) + "\r\n"
                      for n in ("a.bmp", "b.bmp"))
        # Each line is written once its file is in the archive.
        wanted = b"\xff\xfe" + log.encode("utf-16-le")
        self.assertEqual(harness.wait_until(lambda: self.s.read_file("archived.log"), wanted, timeout=10), wanted)
        self.assertEqual(harness.wait_until(lambda: self.items(list_view)["count"], 0, timeout=10), 0)
        self.finish()

    def test_favorites_over_a_selection_report_every_failure_in_one_message(self):
        # The favorites folder is not there: no shortcut can be made.
        files = {"pictures/p%02d.bmp" % i: harness.bmp_bytes(8, 8, RED) for i in range(40)}
        self.start(files, lambda local: ["[Portable]", "favorites=" + local("gone", "favorites")])
        catalog, list_view = self.open_catalog()
        self.s.key(ord("A"), "ctrl", hwnd=list_view)
        self.assertEqual(harness.wait_until(lambda: len(self.items(list_view)["selected"]), 40, timeout=5), 40)
        self.s.key(VK_F8, hwnd=list_view)
        box = self.s.dialog(timeout=20, owner=catalog, caption="Vistelo Catalog")
        self.assertIsNotNone(box, "no report")
        text = "\n".join(box["texts"])
        self.assertIn("Create shortcut failed", text)
        self.assertIn(harness.windows_path(self.local("pictures", "p00.bmp")), text)
        self.assertIn("40/40", text)
        self.s.press(box["hwnd"], IDOK)
        self.assertTrue(self.s.window_gone(box["hwnd"], timeout=5))
        self.assertIsNone(self.s.dialog(timeout=2, owner=catalog), "a second message")
        self.assertTrue(self.s.sync(catalog))
        self.assertEqual(self.items(list_view)["count"], 40)
        self.finish()

    def archive_many(self, count):
        """A folder of `count` pictures and an archive; the catalog open with all of them
        selected. Returns (catalog, list view, pictures folder, archive folder)."""
        self.folder = self.s.new_folder({"archive/": b""})
        pictures = self.local("pictures")
        os.makedirs(pictures)
        original = self.local("original.bmp")
        with open(original, "wb") as f:
            f.write(harness.bmp_bytes(8, 8, BLUE))
        for i in range(count):
            os.link(original, os.path.join(pictures, "p%05d.bmp" % i))
        with open(self.local("vistelo.ini"), "wb") as f:
            f.write(harness.settings_bytes(["[Portable]", "archive=" + harness.windows_path(self.local("archive")),
                                            "[Shell]", "confirmarchive=FALSE", "archivelog=TRUE"]))
        self.s.start(args=[harness.windows_path(pictures)], folder=self.folder)
        catalog, list_view = self.open_catalog()
        self.assertEqual(harness.wait_until(lambda: self.items(list_view)["count"], count, timeout=30), count)
        self.s.key(ord("A"), "ctrl", hwnd=list_view)
        self.assertEqual(harness.wait_until(lambda: self.status(catalog)[2].endswith("items selected)"), True, 10),
                         True)
        return catalog, list_view, pictures, self.local("archive")

    def assert_nothing_lost(self, count, pictures, archive):
        """Every picture is in its folder or in the archive, and each one moved has its
        line in the log."""
        moved = sorted(os.listdir(archive))
        left = sorted(os.listdir(pictures))
        self.assertEqual(sorted(moved + left), ["p%05d.bmp" % i for i in range(count)])
        log = (self.s.read_file("archived.log") or b"\xff\xfe")[2:].decode("utf-16-le")
        lines = [line for line in log.split("\r\n") if line]
        suffix = " -> " + harness.windows_path(archive)
        self.assertEqual(sorted(lines), sorted(harness.windows_path(os.path.join(pictures, name)) + suffix
                                               for name in moved))
        return moved, left

    def test_esc_during_an_archive_of_many_stops_it_cleanly_and_closes_the_catalog(self):
        catalog, list_view, pictures, archive = self.archive_many(2000)
        self.s.key(VK_F9, hwnd=list_view)
        # It runs on: the catalog answers, and shows how far it has come.
        self.assertTrue(harness.wait_until(lambda: self.status(catalog)[2].startswith("Archive "), True, 10))
        self.assertTrue(self.s.sync(catalog))
        self.s.key(VK_ESCAPE, hwnd=list_view)
        self.assertTrue(self.s.window_gone(catalog, timeout=20))
        self.assertTrue(self.s.sync())
        self.assertTrue(self.s.program.running())
        self.assert_nothing_lost(2000, pictures, archive)
        self.finish()

    def test_the_program_closed_during_an_archive_of_many_loses_nothing(self):
        catalog, list_view, pictures, archive = self.archive_many(1000)
        self.s.key(VK_F9, hwnd=list_view)
        self.assertTrue(harness.wait_until(lambda: self.status(catalog)[2].startswith("Archive "), True, 10))
        self.s.post(harness.WM_CLOSE)
        self.assertEqual(self.s.wait_exit(30), 0)
        self.assert_nothing_lost(1000, pictures, archive)

    def test_esc_while_a_rebuild_waits_for_its_first_pictures_closes_only_the_catalog(self):
        # The walk is breadth-first: it lists thousands of empty folders before it comes
        # to the level below them, where the pictures are, so the rebuild Ctrl+R starts
        # waits a while for them; Esc comes during that wait. It is the catalog's Close
        # (after the rebuild), never the main window's Exit.
        self.folder = self.s.new_folder({"vistelo.ini": harness.settings_bytes([])})
        for i in range(3000):
            os.makedirs(self.local("pictures", "d%04d" % i))
        for name, colour in (("a.bmp", RED), ("b.bmp", LIME)):
            os.makedirs(self.local("pictures", "d0000", name[0]))
            with open(self.local("pictures", "d0000", name[0], name), "wb") as f:
                f.write(harness.bmp_bytes(20, 20, colour))
        self.s.start(args=[harness.windows_path(self.local("pictures"))], folder=self.folder, timeout=60)
        catalog, list_view = self.open_catalog()
        self.s.key(ord("R"), "ctrl", hwnd=list_view)
        self.s.key(VK_ESCAPE, hwnd=list_view)
        self.assertTrue(self.s.window_gone(catalog, timeout=20), "the catalog did not close")
        self.assertTrue(self.s.program.running(), "Esc in the catalog ended the program")
        self.assertTrue(self.s.sync())
        self.assertTrue(harness.wait_until(lambda: bool(self.s.info()["style"] & harness.WS_VISIBLE), True, 10))
        self.assertTrue(self.s.program.running())
        self.finish()

    def test_launch_opens_the_catalog_and_exit_from_its_menu_ends_the_program(self):
        files = {"pictures/a.bmp": harness.bmp_bytes(20, 20, RED), "pictures/b.bmp": harness.bmp_bytes(20, 20, LIME)}
        self.folder = self.s.new_folder(files)
        with open(self.local("vistelo.ini"), "wb") as f:
            f.write(harness.settings_bytes(["[Catalog]", "launch=TRUE"]))
        self.s.start(args=[harness.windows_path(self.local("pictures"))], folder=self.folder, wait_window=False)
        title = harness.windows_path(self.local("pictures")) + " - Vistelo Catalog"
        box = self.s.dialog(timeout=20, owner=0, caption=title)
        self.assertIsNotNone(box, "the catalog did not open at start")
        catalog = box["hwnd"]
        list_view = [c["hwnd"] for c in self.s.call("children %s" % catalog)["children"]
                     if c["class"].lower() == "syslistview32"][0]
        self.assertEqual(self.status(catalog), ["\tF1", "\t1/2", harness.windows_path(self.local("pictures", "a.bmp"))])
        # F1 opens the catalog menu; Esc takes it away and leaves the catalog open.
        self.s.key(VK_F1, hwnd=list_view)
        self.assertTrue(self.s.popups(timeout=5, hwnd=catalog))
        self.s.key(VK_ESCAPE, hwnd=catalog)
        self.assertEqual(harness.wait_until(lambda: bool(self.s.popups(timeout=0, hwnd=catalog)), False, 5), False)
        self.assertTrue(self.s.sync(catalog))
        # Up from the top of the menu is its last item, Exit.
        self.s.key(VK_F1, hwnd=list_view)
        self.assertTrue(self.s.popups(timeout=5, hwnd=catalog))
        self.s.key(VK_UP, hwnd=catalog)
        self.s.key(VK_RETURN, hwnd=catalog)
        self.assertEqual(self.s.wait_exit(30), 0)

    def catalog_position(self):
        text = self.s.read_file("vistelo.ini").decode("utf-16")
        section = text.split("[Catalog Position]", 1)[1].split("[", 1)[0]
        return [int(re.search(r"^%s=(-?\d+)" % key, section, re.M).group(1))
                for key in ("left", "top", "right", "bottom")]

    def test_the_window_keeps_its_place_across_runs_and_a_too_small_place_is_ignored(self):
        files = {"pictures/a.bmp": harness.bmp_bytes(20, 20, RED)}
        self.start(files, lambda local: ["[Catalog Position]", "left=40", "top=50", "right=640", "bottom=450"])
        catalog, _ = self.open_catalog()
        self.assertEqual(self.s.info(catalog)["rect"], [40, 50, 640, 450])
        self.s.move(100, 120, 500, 380, hwnd=catalog)
        # Closing the program (as another copy of it does) while the catalog is open ends
        # the catalog first; its place is saved with the settings.
        self.finish()
        self.assertEqual(self.catalog_position(), [100, 120, 600, 500])

        self.start(files, lambda local: ["[Catalog Position]", "left=0", "top=0", "right=50", "bottom=400"])
        catalog, _ = self.open_catalog()
        left, top, right, bottom = self.s.info(catalog)["rect"]
        screen = self.s.metrics()
        self.assertGreater(right - left, 200)
        self.assertLessEqual(abs((left + right) - screen["cxscreen"]), 2, "not centred")
        self.finish()

    def test_the_window_answers_while_thumbnails_of_large_pictures_come(self):
        files = {"pictures/": b""}
        self.folder = self.s.new_folder(files)
        big = self.local("big.jpg")
        subprocess.run(["convert", "-size", "4000x3000", "gradient:#E01010-#1010E0", "-quality", "90", big],
                       check=True, timeout=120)
        for i in range(300):
            os.link(big, self.local("pictures", "p%03d.jpg" % i))
        with open(self.local("vistelo.ini"), "wb") as f:
            f.write(harness.settings_bytes([]))
        self.s.start(args=[harness.windows_path(self.local("pictures"))], folder=self.folder)
        catalog, list_view = self.open_catalog()
        self.assertEqual(self.items(list_view)["count"], 300)
        slowest = 0.0
        for step in range(12):
            if step == 4:
                self.s.key(VK_END, hwnd=list_view)
            began = time.monotonic()
            self.assertTrue(self.s.sync(catalog))
            slowest = max(slowest, time.monotonic() - began)
            time.sleep(0.25)
        self.assertLess(slowest, 1.0)
        # The end of the list is in view and its thumbnails come.
        last = self.items(list_view, 299, 1)["rects"][0]
        matched, got = self.colour_at((last[0] + last[2]) // 2, (last[1] + last[3]) // 2, (0x78, 0x10, 0x78),
                                      timeout_ms=30000)
        self.assertTrue(matched, "the last thumbnail shows %s" % (got,))
        self.finish()


if __name__ == "__main__":
    unittest.main()
