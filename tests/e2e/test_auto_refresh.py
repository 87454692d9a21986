"""Auto refresh: a picture copied into the watched folder joins the exhibit on its own
after the changes have settled, and with "...to last created" it is shown; one removed
leaves the list; a change of a picture's contents is no news."""

import os
import shutil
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

    def start(self, autofind):
        files = {"vistelo.ini": harness.settings_bytes(["[Tweak]", "autorefresh latency=50",
                                          "[Folder]", "autorefresh=TRUE", "autofindtype=%d" % autofind]),
                 "pictures/a.bmp": harness.bmp_bytes(40, 30, (200, 0, 0)),
                 "pictures/b.bmp": harness.bmp_bytes(40, 30, (0, 200, 0))}
        folder = self.s.new_folder(files)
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


if __name__ == "__main__":
    unittest.main()
