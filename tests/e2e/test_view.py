"""The window around the picture: a picture larger than the screen is fitted into
the work area and the caption tells the zoom; a small one keeps its own size; Crop
takes frame and status bar away and leaves the picture alone on screen; Roam puts the
window somewhere else in the work area for every picture."""

import os
import unittest

import harness

session = None


def setUpModule():
    global session
    session = harness.Session.for_module()


class ViewTest(unittest.TestCase):
    def setUp(self):
        self.s = session
        self.addCleanup(session.stop)

    def show(self, width, height):
        folder = self.s.new_folder({"pictures/big.bmp": harness.bmp_bytes(width, height)})
        path = os.path.join(folder, "pictures", "big.bmp")
        self.s.start(args=[harness.windows_path(path)], folder=folder)
        prefix = harness.windows_path(path) + " - Vistelo"
        caption = harness.wait_until(lambda: self.s.info()["caption"][:len(prefix)], prefix, timeout=10)
        self.assertEqual(caption, prefix)
        return self.s.info()

    def test_large_picture_is_fitted_into_the_work_area(self):
        info = self.show(2000, 1500)
        work = self.s.metrics()["work"]
        left, top, right, bottom = info["rect"]
        self.assertGreaterEqual(left, work[0])
        self.assertGreaterEqual(top, work[1])
        self.assertLessEqual(right, work[2])
        self.assertLessEqual(bottom, work[3])
        # Fitted, the picture keeps its shape: 4:3 within a pixel.
        zoom = info["caption"].split(" (Zoom: ", 1)[1].rstrip(")")
        drawn_width, drawn_height = (int(v) for v in zoom.split(" x "))
        self.assertEqual(drawn_width, info["client"][2])
        self.assertLessEqual(abs(drawn_width * 3 - drawn_height * 4), 4)
        self.s.post(harness.WM_CLOSE)
        self.assertEqual(self.s.wait_exit(30), 0)

    def test_small_picture_keeps_its_size_and_the_caption_has_no_zoom(self):
        info = self.show(120, 90)
        self.assertEqual(info["client"][2], 120)
        self.assertNotIn("(Zoom:", info["caption"])
        self.s.post(harness.WM_CLOSE)
        self.assertEqual(self.s.wait_exit(30), 0)

    def test_crop_leaves_the_bare_picture_and_comes_back(self):
        self.show(120, 90)
        framed = harness.WS_CAPTION | harness.WS_THICKFRAME
        self.s.key(ord("P"))
        style = harness.wait_until(lambda: self.s.info()["style"] & framed, 0, timeout=5)
        self.assertEqual(style, 0)
        info = self.s.info()
        self.assertEqual(info["client"][2:], [120, 90])  # no status bar under it
        self.assertIsNone(self.s.status_texts())
        # The window's first pixel on screen is the picture's.
        x, y = info["origin"]
        seen = self.s.call("pixel %d %d %d 8 5000" % (x, y, 0x2080C0))
        self.assertTrue(seen["matched"], "pixel 0x%06x at %d,%d of %s" % (seen["rgb"], x, y, info))
        self.s.key(ord("P"))
        self.assertEqual(harness.wait_until(lambda: self.s.info()["style"] & framed, framed, timeout=5), framed)
        self.assertTrue(harness.wait_until(lambda: self.s.status_texts() is not None, True, timeout=5))
        self.s.post(harness.WM_CLOSE)
        self.assertEqual(self.s.wait_exit(30), 0)

    def test_roam_moves_the_window_to_random_places_in_the_work_area(self):
        folder = self.s.new_folder({"pictures/p%d.bmp" % i: harness.bmp_bytes(80, 60) for i in range(6)})
        root = os.path.join(folder, "pictures")
        self.s.start(args=["-roam", harness.windows_path(root)], folder=folder)
        work = self.s.metrics()["work"]
        places = set()
        for step in range(6):
            if step:
                self.s.send(harness.WM_COMMAND, 1051)  # Next
            left, top, right, bottom = self.s.info()["rect"]
            self.assertGreaterEqual(left, work[0])
            self.assertGreaterEqual(top, work[1])
            self.assertLessEqual(right, work[2])
            self.assertLessEqual(bottom, work[3])
            places.add((left, top))
        # Six random places of a small window on a whole screen: they are not all one.
        self.assertGreater(len(places), 1, places)
        self.s.post(harness.WM_CLOSE)
        self.assertEqual(self.s.wait_exit(30), 0)


if __name__ == "__main__":
    unittest.main()
