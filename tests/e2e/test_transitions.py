"""Transitions and the collage on screen: an effect ends on exactly the view a plain
copy gives; while it runs it shows a blend over the old picture (Overlap on) or over
the background colour (Overlap off); with no effect enabled the new view comes at
once; collage tiles pile up and a resize clears them."""

import os
import subprocess
import unittest

import harness

VK_NEXT, WM_KEYDOWN = 0x22, 0x100

session = None

RED, BLUE = (0xE0, 0x10, 0x10), (0x10, 0x10, 0xE0)


def setUpModule():
    global session
    session = harness.Session.for_module()



def flag(on):
    return "TRUE" if on else "FALSE"


def transition_settings(enabled, latency=0, overlap=True, extra=()):
    keys = ["%d=%s" % (n + 1, flag(n in enabled)) for n in range(15)]
    return harness.settings_bytes(["[Transitions]", "transitions=TRUE", "overlap=" + flag(overlap)] + keys +
                    ["[Tweak Transitions]"] +
                    ["%s=%d" % (k, latency) for k in ("shutter latency", "wipe latency", "slide latency",
                                                        "quadrant slide latency", "quadrant wipe latency",
                                                        "dissolve latency", "crossfade latency")] + list(extra))


def rgb_value(rgb):
    return (rgb[0] << 16) | (rgb[1] << 8) | rgb[2]


def patterned(path, size, first, second):
    """A picture whose every row and column differs, so a missed strip shows."""
    subprocess.run(["convert", "-size", size, "gradient:%s-%s" % (first, second), "-rotate", "30",
                    "-resize", size + "!", "-type", "TrueColor", "BMP3:" + path],
                   check=True, timeout=60)


class TransitionTest(unittest.TestCase):
    def setUp(self):
        self.s = session
        self.addCleanup(session.stop)

    def start_on_first(self, files, folder_files=None):
        folder = self.s.new_folder(files)
        root = os.path.join(folder, "pictures")
        for name, make in (folder_files or {}).items():
            make(os.path.join(root, name))
        first = harness.windows_path(os.path.join(root, sorted(os.listdir(root))[0]))
        self.s.start(args=[first], folder=folder)
        self.wait_caption(first)
        return root

    def wait_caption(self, path):
        wanted = path + " - Vistelo"
        self.assertEqual(harness.wait_until(lambda: self.s.info()["caption"], wanted, timeout=10), wanted)

    def client_pixels(self):
        """The client area above the status bar as raw RGB bytes from a screenshot."""
        info = self.s.info()
        x, y = info["origin"]
        width, height = info["client"][2], info["client"][3] - 40
        shot = self.s.screenshot()
        return subprocess.run(["convert", shot, "-crop", "%dx%d+%d+%d" % (width, height, x, y), "+repage",
                               "-depth", "8", "rgb:-"], capture_output=True, check=True, timeout=60).stdout

    def next_view(self, files, root_files):
        root = self.start_on_first(files, root_files)
        second = harness.windows_path(os.path.join(root, sorted(os.listdir(root))[1]))
        self.s.key(VK_NEXT)
        self.wait_caption(second)
        self.s.sync()
        pixels = self.client_pixels()
        self.s.post(harness.WM_CLOSE)
        self.assertEqual(self.s.wait_exit(30), 0)
        return pixels

    def test_each_effect_ends_on_the_plain_view(self):
        pictures = {"a.bmp": lambda p: patterned(p, "301x203", "yellow", "navy"),
                    "b.bmp": lambda p: patterned(p, "301x203", "red", "teal")}
        plain = self.next_view({"pictures/": b""}, pictures)
        self.assertGreater(len(plain), 0)
        # Shutters Left, Wipe Up/Down, Horizontal Slide, Quadrant Peel, Dissolve, Crossfade.
        for effect in (1, 7, 8, 12, 13, 14):
            with self.subTest(effect=effect):
                files = {"vistelo.ini": transition_settings({effect}), "pictures/": b""}
                self.assertEqual(self.next_view(files, pictures), plain)

    def mid_crossfade_colour(self, overlap):
        files = {"vistelo.ini": transition_settings({14}, latency=2000, overlap=overlap),
                 "pictures/a.bmp": harness.bmp_bytes(200, 150, RED),
                 "pictures/b.bmp": harness.bmp_bytes(200, 150, BLUE)}
        root = self.start_on_first(files)
        info = self.s.info()
        x, y = info["origin"][0] + 100, info["origin"][1] + 75
        self.s.post(WM_KEYDOWN, VK_NEXT)
        # Blue comes in over four seconds; halfway, the screen shows a blend.
        mixed = self.s.call("pixel %d %d %d 40 6000" % (x, y, rgb_value((0x78, 0x10, 0x78) if overlap
                                                                        else (0x00, 0x10, 0x78))))
        self.wait_caption(harness.windows_path(os.path.join(root, "b.bmp")))
        done = self.s.call("pixel %d %d %d 8 3000" % (x, y, rgb_value(BLUE)))
        self.assertTrue(done["matched"], "0x%06x at the end" % done["rgb"])
        self.s.post(harness.WM_CLOSE)
        self.assertEqual(self.s.wait_exit(30), 0)
        return mixed

    def test_crossfade_blends_over_the_old_picture_with_overlap(self):
        mixed = self.mid_crossfade_colour(overlap=True)
        self.assertTrue(mixed["matched"], "0x%06x never red and blue" % mixed["rgb"])

    def test_crossfade_blends_over_the_background_without_overlap(self):
        mixed = self.mid_crossfade_colour(overlap=False)
        self.assertTrue(mixed["matched"], "0x%06x never black and blue" % mixed["rgb"])

    def test_no_enabled_effect_copies_the_view_at_once(self):
        files = {"vistelo.ini": transition_settings(set(), latency=2000),
                 "pictures/a.bmp": harness.bmp_bytes(200, 150, RED),
                 "pictures/b.bmp": harness.bmp_bytes(200, 150, BLUE)}
        root = self.start_on_first(files)
        info = self.s.info()
        x, y = info["origin"][0] + 100, info["origin"][1] + 75
        self.s.key(VK_NEXT)
        self.wait_caption(harness.windows_path(os.path.join(root, "b.bmp")))
        # The first look already finds the new picture: nothing faded or slid in.
        seen = self.s.call("pixel %d %d %d 8 0" % (x, y, rgb_value(BLUE)))
        self.assertTrue(seen["matched"], "0x%06x" % seen["rgb"])
        self.s.post(harness.WM_CLOSE)
        self.assertEqual(self.s.wait_exit(30), 0)


class CollageTest(unittest.TestCase):
    def setUp(self):
        self.s = session
        self.addCleanup(session.stop)

    def colours(self):
        info = self.s.info()
        x, y = info["origin"]
        width, height = info["client"][2], info["client"][3] - 40
        shot = self.s.screenshot()
        out = subprocess.run(["convert", shot, "-crop", "%dx%d+%d+%d" % (width, height, x, y), "+repage",
                              "-format", "%c", "histogram:info:"],
                             capture_output=True, text=True, check=True, timeout=60).stdout
        return out

    def test_tiles_pile_up_and_a_resize_clears_them(self):
        lines = ["[Image]", "collage=TRUE", "wrap=FALSE", "[Position]", "left=100", "top=100", "right=600", "bottom=500"]
        files = {"vistelo.ini": harness.settings_bytes(lines),
                 "pictures/a.bmp": harness.bmp_bytes(60, 40, RED),
                 "pictures/b.bmp": harness.bmp_bytes(60, 40, BLUE)}
        folder = self.s.new_folder(files)
        root = os.path.join(folder, "pictures")
        first = harness.windows_path(os.path.join(root, "a.bmp"))
        self.s.start(args=[first], folder=folder)
        self.assertEqual(harness.wait_until(lambda: self.s.info()["caption"], first + " - Vistelo", timeout=10),
                         first + " - Vistelo")
        red, blue = "#E01010", "#1010E0"
        self.assertTrue(harness.wait_until(lambda: red in self.colours(), True, timeout=5), "no red tile")
        self.s.key(VK_NEXT)
        second = harness.windows_path(os.path.join(root, "b.bmp"))
        harness.wait_until(lambda: self.s.info()["caption"], second + " - Vistelo", timeout=10)
        self.s.sync()
        both = self.colours()
        self.assertIn(red, both)
        self.assertIn(blue, both)
        self.assertEqual(self.s.status_texts()[3].strip(), "Collage")
        left, top, right, bottom = self.s.info()["rect"]
        self.s.move(left, top, right - left + 40, bottom - top + 30)
        self.s.sync()
        after = harness.wait_until(lambda: red not in self.colours(), True, timeout=5)
        self.assertTrue(after, "the old tiles stay after a resize")
        self.assertIn(blue, self.colours())
        self.s.post(harness.WM_CLOSE)
        self.assertEqual(self.s.wait_exit(30), 0)


if __name__ == "__main__":
    unittest.main()
