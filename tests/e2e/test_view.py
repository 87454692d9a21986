"""The window around the picture: a picture larger than the screen is fitted into
the work area and the caption tells the zoom; a small one keeps its own size; Crop
takes frame and status bar away and leaves the picture alone on screen; Roam puts the
window somewhere else in the work area for every picture."""

import os
import subprocess
import unittest

import harness

VK_F11, VK_LEFT, VK_RIGHT, VK_EQUALS = 0x7A, 0x25, 0x27, 0xBB
WM_KEYDOWN = 0x100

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

    def test_f11_fills_the_screen_and_gives_the_window_back(self):
        info = self.show(400, 300)
        windowed, style = tuple(info["rect"]), info["style"]
        metrics = self.s.metrics()
        for leave in ((VK_F11, ""), (ord("N"), "alt")):
            with self.subTest(leave=leave):
                # F11 goes to the window's queue: typed as real input right after the
                # window was hidden and shown for fullscreen, Wine now and then gives
                # the key to no window at all.
                self.s.post(WM_KEYDOWN, VK_F11)
                screen = (0, 0, metrics["cxscreen"], metrics["cyscreen"])
                self.assertEqual(harness.wait_until(lambda: tuple(self.s.info()["rect"]), screen, timeout=5), screen)
                self.assertEqual(self.s.info()["style"] & (harness.WS_CAPTION | harness.WS_THICKFRAME), 0)
                self.assertIsNone(self.s.status_texts())
                # The picture fills the middle of the screen on the background.
                centre = self.s.call("pixel %d %d %d 8 5000" % (screen[2] // 2, screen[3] // 2, 0x2080C0))
                self.assertTrue(centre["matched"], "0x%06x" % centre["rgb"])
                if leave[0] == VK_F11:
                    self.s.post(WM_KEYDOWN, VK_F11)
                    got = harness.wait_until(lambda: tuple(self.s.info()["rect"]), windowed, timeout=5)
                else:  # Alt+N sets the windowed mode: pressing it again is harmless
                    got = self.s.key_until(leave[0], leave[1], lambda: tuple(self.s.info()["rect"]), windowed)
                self.assertEqual(got, windowed)
                self.assertEqual(self.s.info()["style"], style)
                self.assertIsNotNone(self.s.status_texts())
        self.s.post(harness.WM_CLOSE)
        self.assertEqual(self.s.wait_exit(30), 0)

    def test_arrow_keys_scroll_a_large_picture(self):
        # Stripes 100 pixels wide, each of its own colour: the colour at a point of the
        # view tells which part of the picture is there.
        folder = self.s.new_folder()
        os.makedirs(os.path.join(folder, "pictures"))
        path = os.path.join(folder, "pictures", "stripes.png")
        stripes = ["xc:#%02X%02X%02X" % stripe_colour(i) for i in range(30)]
        command = ["convert"]
        for stripe in stripes:
            command += ["-size", "100x1200", stripe]
        subprocess.run(command + ["+append", path], check=True)
        self.s.start(args=[harness.windows_path(path)], folder=folder)
        self.s.key(VK_EQUALS)  # 100%: larger than the screen, its centre brought into view
        self.assertEqual(harness.wait_until(lambda: self.s.status_texts()[2], "\t100%", timeout=10), "\t100%")
        info = self.s.info()
        view_width = info["client"][2]
        scroll = (3000 - view_width) // 2
        y = info["origin"][1] + 50

        def stripe_at(view_x):
            reply = self.s.call("pixel %d %d -1 0 0" % (info["origin"][0] + view_x, y))
            return stripe_index(reply["rgb"])

        probe = 40
        self.assertEqual(harness.wait_until(lambda: stripe_at(probe), (scroll + probe) // 100, timeout=5),
                         (scroll + probe) // 100)
        for vk, mods, step in ((VK_RIGHT, "", 100), (VK_RIGHT, "shift", 200), (VK_LEFT, "ctrl", -500),
                               (VK_RIGHT, "alt", 1), (VK_LEFT, "ctrl", -500), (VK_LEFT, "ctrl", -500),
                               (VK_RIGHT, "ctrl", 500)):
            with self.subTest(vk=vk, mods=mods):
                scroll = min(max(scroll + step, 0), 3000 - view_width)
                self.s.key(vk, mods)
                wanted = (scroll + probe) // 100
                self.assertEqual(harness.wait_until(lambda: stripe_at(probe), wanted, timeout=5), wanted)
        self.s.post(harness.WM_CLOSE)
        self.assertEqual(self.s.wait_exit(30), 0)

    def test_a_saved_preset_comes_back(self):
        self.show(120, 90)
        self.s.move(100, 120, 500, 400)
        self.s.key(ord("3"), "alt")  # Save 3: the window as it is, and Wrap off
        self.s.move(300, 200)
        self.s.key(ord("3"))  # Restore 3
        rect = harness.wait_until(lambda: tuple(self.s.info()["rect"]), (100, 120, 600, 520), timeout=5)
        self.assertEqual(rect, (100, 120, 600, 520))
        self.s.post(harness.WM_COMMAND, 1501)  # Save Now
        saved = harness.wait_until(lambda: b"w\x00r\x00a\x00p\x00=\x00F" in (self.s.read_file("vistelo.ini") or b""),
                                   True, timeout=5)
        self.assertTrue(saved, "Wrap still on")
        self.s.post(harness.WM_CLOSE)
        self.assertEqual(self.s.wait_exit(30), 0)

    def test_stay_on_top_decorate_and_translucency_change_the_window_styles(self):
        WS_EX_TOPMOST, WS_EX_LAYERED = 0x8, 0x80000
        DECORATION = 0x00080000 | 0x00020000 | 0x00010000  # system menu, minimise and maximise boxes
        folder = self.s.new_folder({"pictures/p.bmp": harness.bmp_bytes(200, 150)})
        self.s.start(args=["-blend", "-b160", harness.windows_path(os.path.join(folder, "pictures", "p.bmp"))],
                     folder=folder)
        self.assertTrue(harness.wait_until(lambda: self.s.info()["visible"], True, timeout=10))
        exstyle = lambda: self.s.info()["exstyle"]
        self.assertTrue(exstyle() & WS_EX_LAYERED, "-blend left the window opaque")
        decorated = self.s.info()["style"] & DECORATION
        cases = [
            # what is done, what it changes, in which style
            ("Stay On Top", lambda: self.s.key(ord("T"), "alt"), "exstyle", WS_EX_TOPMOST),
            ("Decorate", lambda: self.s.send(harness.WM_COMMAND, 1305), "style", DECORATION),
        ]
        for name, toggle, which, bits in cases:
            with self.subTest(name):
                before = self.s.info()[which] & bits
                for wanted in (before ^ bits, before):
                    toggle()
                    got = harness.wait_until(lambda: self.s.info()[which] & bits, wanted, timeout=5)
                    self.assertEqual(got, wanted)
        self.assertEqual(self.s.info()["style"] & DECORATION, decorated)
        # Fullscreen and back keeps the window translucent.
        for _ in range(2):
            self.s.key(VK_F11)
            self.s.sync()
        self.assertTrue(harness.wait_until(lambda: exstyle() & WS_EX_LAYERED != 0, True, timeout=5))
        self.s.post(harness.WM_CLOSE)
        self.assertEqual(self.s.wait_exit(30), 0)


def stripe_colour(i):
    return (20 + 7 * i, 250 - 8 * i, (60 * i) % 256)


def stripe_index(rgb):
    for i in range(30):
        r, g, b = stripe_colour(i)
        if abs(((rgb >> 16) & 255) - r) <= 3 and abs(((rgb >> 8) & 255) - g) <= 3 and abs((rgb & 255) - b) <= 3:
            return i
    return None



if __name__ == "__main__":
    unittest.main()
