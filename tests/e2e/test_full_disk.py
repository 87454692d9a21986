"""Writing onto a full disk loses nothing. Each case mounts a small tmpfs disk of its
own (skipped where mounting is not allowed) and fills it up:

- Copy File and Move/Rename onto a file of that disk fail and leave the old file
  whole; Send Copy, Copy To Archive and Move To Archive leave no partial copy behind;
- the archive log takes a record whole or not at all, says when it could not, and the
  next record starts on a line of its own;
- the settings saved onto a full disk leave the old settings whole.
"""

import os
import shutil
import unittest

import harness
from small_disk import SmallDisk

VK_F2, VK_F8, VK_F9 = 0x71, 0x77, 0x78
IDOK, IDYES = 1, 6
CMD_SAVE_NOW = 1501

# Larger than the room left on the disk together with the file it is copied over.
PICTURE = harness.bmp_bytes(300, 200, (0x20, 0x80, 0xC0))
OLD = bytes(range(256)) * 390 + bytes(160)
ROOM = 32768

session = None


def setUpModule():
    global session
    session = harness.Session.for_module()


class FullDiskTest(unittest.TestCase):
    def setUp(self):
        self.s = session
        self.addCleanup(session.stop)

    def small_disk(self, size):
        disk = SmallDisk(self.s.root, size)

        def close():
            self.s.stop()  # nothing of the program may hold the disk
            disk.close()
        self.addCleanup(close)
        return disk

    def program_folder(self, files, on=None):
        """A program folder with `files`, on the disk `on` or, by default, beside the
        session's others."""
        if on is None:
            return self.s.new_folder(files)
        folder = os.path.join(on.path, "program")
        os.makedirs(folder)
        shutil.copy2(self.s.exe, folder)
        for name, content in files.items():
            target = os.path.join(folder, name)
            os.makedirs(target if name.endswith("/") else os.path.dirname(target), exist_ok=True)
            if not name.endswith("/"):
                with open(target, "wb") as f:
                    f.write(content)
        return folder

    def start(self, folder, first):
        self.s.start(args=[harness.windows_path(first)], folder=folder)
        wanted = harness.windows_path(first) + " - Vistelo"
        self.assertEqual(harness.wait_until(lambda: self.s.info()["caption"], wanted, timeout=10), wanted)

    def failure(self, text):
        """Waits for the program's failure box holding `text`, closes it, returns its texts."""
        box = self.s.dialog(timeout=15, caption="Vistelo")
        self.assertIsNotNone(box, "no message saying %r" % text)
        self.assertTrue(any(text in t for t in box["texts"]), box["texts"])
        self.s.press(box["hwnd"], IDOK)
        self.assertTrue(self.s.window_gone(box["hwnd"], timeout=5))
        return box["texts"]

    def save_dialog(self):
        found = harness.wait_until(lambda: self.s.dialog(timeout=1, owner=0) is not None, True, timeout=10)
        self.assertTrue(found, "no save dialog")
        return self.s.dialog(timeout=1, owner=0)

    def choose(self, path):
        """Types `path` into the save dialog and says Yes to replacing it."""
        box = self.save_dialog()
        children = self.s.call("children %s" % box["hwnd"])["children"]
        field = [c["hwnd"] for c in children if c["id"] in (0x47C, 0x480)][0]
        self.s.set_text(field, harness.windows_path(path))
        self.s.press(box["hwnd"], IDOK)

        def question():
            q = self.s.dialog(timeout=1, owner=0)
            return q if q and q["hwnd"] != box["hwnd"] and any(b["id"] == IDYES for b in q["buttons"]) else None
        self.assertTrue(harness.wait_until(lambda: question() is not None, True, timeout=10), "no overwrite question")
        self.s.press(question()["hwnd"], IDYES)

    def assert_bytes(self, path, expected):
        with open(path, "rb") as f:
            self.assertEqual(f.read(), expected, path)

    def test_copy_and_move_onto_a_file_of_a_full_disk_keep_it(self):
        disk = self.small_disk(1 << 20)
        out = os.path.join(disk.path, "out.jpg")
        with open(out, "wb") as f:
            f.write(OLD)
        disk.fill(leave=ROOM)
        folder = self.program_folder({"pictures/a.bmp": PICTURE})
        source = os.path.join(folder, "pictures", "a.bmp")
        self.start(folder, source)
        for keys, failed in (((ord("C"), "shift"), "Copy failed"), ((VK_F2, ""), "Move/Rename failed")):
            with self.subTest(failed):
                self.s.key(*keys)
                self.choose(out)
                self.failure(failed)
                self.assert_bytes(out, OLD)
                self.assertEqual(disk.names(), ["out.jpg"])
                self.assert_bytes(source, PICTURE)
        self.assertEqual(self.s.status_texts()[4], "\t1/1")
        # With room on the disk the move to it goes through: copied whole, then the
        # source removed.
        disk.unfill()
        self.s.key(VK_F2)
        self.choose(out)
        self.assertEqual(harness.wait_until(lambda: os.path.exists(source), False, timeout=10), False)
        self.assert_bytes(out, PICTURE)
        self.assertEqual(disk.names(), ["out.jpg"])

    def test_copies_and_archive_moves_onto_a_full_disk_leave_nothing_behind(self):
        disk = self.small_disk(1 << 20)
        for name in ("favorites", "archive", "desktop"):
            os.makedirs(os.path.join(disk.path, name))
        disk.fill(leave=ROOM)
        settings = harness.settings_bytes([
            "[Portable]", "favorites=" + harness.windows_path(os.path.join(disk.path, "favorites")),
            "archive=" + harness.windows_path(os.path.join(disk.path, "archive")),
            "[Tweak]", "desktop=" + harness.windows_path(os.path.join(disk.path, "desktop")),
            "[Shell]", "confirmarchive=FALSE", "[Settings]", "savesettings=FALSE"])
        folder = self.program_folder({"pictures/a.bmp": PICTURE, "vistelo.ini": settings})
        source = os.path.join(folder, "pictures", "a.bmp")
        self.start(folder, source)
        for keys, failed in (((VK_F8, "alt"), "Copy failed"), ((VK_F9, "alt"), "Copy failed"),
                             ((ord("D"), "alt"), "Copy failed"), ((VK_F9, ""), "Archive")):
            with self.subTest(keys=keys):
                self.s.key(*keys)
                self.failure(failed)
                for name in ("favorites", "archive", "desktop"):
                    self.assertEqual(disk.names(name), [], name)
                self.assert_bytes(source, PICTURE)
        self.assertFalse(os.path.exists(os.path.join(folder, "archived.log")))
        self.assertEqual(self.s.status_texts()[4], "\t1/1")

    def test_archive_log_records_stay_whole_across_a_full_disk(self):
        disk = self.small_disk(os.path.getsize(self.s.exe) + (512 << 10))
        folder = os.path.join(disk.path, "program")
        archive = os.path.join(folder, "archive")
        win = harness.windows_path

        def record(path):
            return win(path) + " -> " + win(archive) + "\r\n"
        # An old log whose last record was cut short before its line end, 100 bytes short
        # of filling its page: a new record fits only in part.
        text = "".join(record(os.path.join(folder, "old%02d.bmp" % n)) for n in range(10))
        cut = "Z:\\cut\\%s.bmp ->"
        text += cut % ("x" * ((4096 - 100 - 2) // 2 - len(text) - len(cut % "")))
        log = b"\xff\xfe" + text.encode("utf-16-le")
        self.assertEqual(len(log), 4096 - 100)
        settings = harness.settings_bytes(["[Portable]", "archive=" + win(archive), "[Shell]", "confirmarchive=FALSE",
                                           "[Settings]", "savesettings=FALSE"])
        self.program_folder({"pictures/x.bmp": PICTURE, "pictures/y.bmp": PICTURE, "archive/": b"",
                             "archived.log": log, "vistelo.ini": settings}, on=disk)
        x, y = os.path.join(folder, "pictures", "x.bmp"), os.path.join(folder, "pictures", "y.bmp")
        self.start(folder, x)
        disk.fill()
        # The move itself needs no room; the record does not fit and is taken back whole.
        self.s.key(VK_F9)
        texts = self.failure("Save failed")
        self.assertTrue(any(win(os.path.join(folder, "archived.log")) in t for t in texts), texts)
        self.assertTrue(os.path.exists(os.path.join(archive, "x.bmp")))
        self.assert_bytes(os.path.join(folder, "archived.log"), log)
        # With room again the next record is whole and on a line of its own.
        disk.unfill()
        self.s.key(VK_F9)
        self.assertEqual(harness.wait_until(lambda: os.path.exists(os.path.join(archive, "y.bmp")), True, timeout=10),
                         True)
        expected = log + ("\r\n" + record(y)).encode("utf-16-le")
        self.assertEqual(harness.wait_until(lambda: self.s.read_file("archived.log"), expected, timeout=5), expected)

    def test_settings_saved_onto_a_full_disk_stay_as_they_were(self):
        disk = self.small_disk(os.path.getsize(self.s.exe) + (512 << 10))
        old = harness.settings_bytes(["[Slideshow]", "timer=777"])
        folder = self.program_folder({"vistelo.ini": old, "sample.bmp": harness.bmp_bytes()}, on=disk)
        self.start(folder, os.path.join(folder, "sample.bmp"))
        disk.fill()
        self.s.post(harness.WM_COMMAND, CMD_SAVE_NOW)
        self.failure("Save failed")
        self.assert_bytes(os.path.join(folder, "vistelo.ini"), old)
        self.s.post(harness.WM_CLOSE)
        self.assertEqual(self.s.wait_exit(30), 0)
        self.assert_bytes(os.path.join(folder, "vistelo.ini"), old)
        self.assertEqual(disk.names("program"), sorted([os.path.basename(self.s.exe), "sample.bmp", "vistelo.ini"]))


if __name__ == "__main__":
    unittest.main()
