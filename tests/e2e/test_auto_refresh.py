"""Auto refresh: a picture copied into the watched folder joins the exhibit on its own
after the changes have settled, and with "...to last created" it is shown; one removed
leaves the list; a change of a picture's contents is no news; a refresh waiting for a
dialog outlives a file command meanwhile; the viewed folder is followed by its path
when it is renamed away or deleted and made again."""

import os
import shutil
import time
import unittest

import harness

session = None


def setUpModule():
    global session
    session = harness.Session.for_module()



class AutoRefreshTest(unittest.TestCase):
    def setUp(self):
        self.s = session
        self.addCleanup(session.stop)

    def start(self, autofind, settings=()):
        files = {"pictures/a.bmp": harness.bmp_bytes(40, 30, (200, 0, 0)),
                 "pictures/b.bmp": harness.bmp_bytes(40, 30, (0, 200, 0)),
                 "archive/": b""}
        folder = self.s.new_folder(files)
        self.folder = folder
        lines = ["[Tweak]", "autorefresh latency=50", "[Folder]", "autorefresh=TRUE", "autofindtype=%d" % autofind,
                 "[Portable]", "archive=" + harness.windows_path(os.path.join(folder, "archive"))]
        with open(os.path.join(folder, "vistelo.ini"), "wb") as f:
            f.write(harness.settings_bytes(lines + list(settings)))
        root = os.path.join(folder, "pictures")
        self.s.start(args=[harness.windows_path(root)], folder=folder)
        self.wait_place("1/2")
        return root

    def place(self):
        return (self.s.status_texts() or [""] * 5)[4]

    def wait_place(self, place, timeout=10):
        self.assertEqual(harness.wait_until(self.place, "\t" + place, timeout=timeout), "\t" + place)

    def test_a_new_picture_is_found_and_shown(self):
        root = self.start(autofind=1)
        new = os.path.join(root, "sub", "c.bmp")
        os.makedirs(os.path.dirname(new))
        with open(new + ".part", "wb") as f:
            f.write(harness.bmp_bytes(40, 30, (0, 0, 200)))
        os.replace(new + ".part", new)
        # The newest by creation is made current, whatever the sort order puts first.
        wanted = harness.windows_path(new) + " - Vistelo"
        self.assertEqual(harness.wait_until(lambda: self.s.info()["caption"], wanted, timeout=15), wanted)
        self.assertEqual(harness.wait_until(self.place, "\t3/3", timeout=5), "\t3/3")
        self.s.post(harness.WM_CLOSE)
        self.assertEqual(self.s.wait_exit(30), 0)

    def test_a_removed_picture_leaves_and_the_one_shown_stays(self):
        root = self.start(autofind=0)
        caption = self.s.info()["caption"]
        os.remove(os.path.join(root, "b.bmp"))
        self.wait_place("1/1", timeout=15)
        self.assertEqual(self.s.info()["caption"], caption)
        # Rewriting a picture in place changes no name: no refresh, nothing moves.
        with open(os.path.join(root, "a.bmp"), "wb") as f:
            f.write(harness.bmp_bytes(40, 30, (10, 10, 10)))
        shutil.copy(os.path.join(root, "a.bmp"), os.path.join(os.path.dirname(root), "elsewhere.bmp"))
        self.wait_place("1/1")
        self.s.post(harness.WM_CLOSE)
        self.assertEqual(self.s.wait_exit(30), 0)

    def add(self, path, rgb=(0, 0, 200)):
        with open(path + ".part", "wb") as f:
            f.write(harness.bmp_bytes(40, 30, rgb))
        os.replace(path + ".part", path)

    def wait_caption(self, path, timeout=15):
        wanted = harness.windows_path(path) + " - Vistelo"
        self.assertEqual(harness.wait_until(lambda: self.s.info()["caption"], wanted, timeout=timeout), wanted)

    def test_a_refresh_waiting_for_a_dialog_outlives_a_file_command_meanwhile(self):
        root = self.start(autofind=0, settings=["[Shell]", "confirmarchive=FALSE"])
        archive = os.path.join(self.folder, "archive")
        # The Timer dialog is open: a new picture's refresh waits for it.
        self.s.post(harness.WM_COMMAND, 1002)
        box = self.s.dialog(timeout=10)
        self.assertIsNotNone(box, "no Timer dialog")
        self.add(os.path.join(root, "c.bmp"))
        time.sleep(1.5)  # settled and told
        # Move To Archive meanwhile stops the watcher around its move and starts it again.
        self.s.post(harness.WM_COMMAND, 1161)
        self.assertTrue(harness.wait_until(lambda: os.path.exists(os.path.join(archive, "a.bmp")), True, 10))
        self.s.press(box["hwnd"], harness.IDCANCEL)
        self.assertTrue(self.s.window_gone(box["hwnd"], timeout=5))
        # The refresh that waited still comes: b and the new c.
        self.wait_place("1/2", timeout=15)
        self.s.post(harness.WM_CLOSE)
        self.assertEqual(self.s.wait_exit(30), 0)

    def test_the_viewed_folder_is_followed_when_renamed_away_or_deleted_and_made_again(self):
        root = self.start(autofind=1)
        os.rename(root, root + ".old")
        os.makedirs(root)
        self.add(os.path.join(root, "c.bmp"))
        self.wait_caption(os.path.join(root, "c.bmp"))
        self.wait_place("1/1")
        # New pictures keep coming in.
        self.add(os.path.join(root, "d.bmp"))
        self.wait_caption(os.path.join(root, "d.bmp"))
        self.wait_place("2/2")
        # Deleted and made again: the same, and refreshes go on after the first batch.
        shutil.rmtree(root)
        os.makedirs(root)
        self.add(os.path.join(root, "e.bmp"))
        self.wait_caption(os.path.join(root, "e.bmp"))
        self.wait_place("1/1")
        self.add(os.path.join(root, "f.bmp"))
        self.wait_caption(os.path.join(root, "f.bmp"))
        self.wait_place("2/2")
        self.s.post(harness.WM_CLOSE)
        self.assertEqual(self.s.wait_exit(30), 0)


if __name__ == "__main__":
    unittest.main()
