"""Transitions and the collage on screen: an effect ends on exactly the view a plain
copy gives; while it runs it shows a blend over the old picture (Overlap on) or over
the background colour (Overlap off); with no effect enabled the new view comes at
once; collage tiles pile up and a resize clears them."""

import os
import subprocess
import time
import unittest

import harness

VK_PRIOR, VK_NEXT, VK_ESCAPE, WM_KEYDOWN = 0x21, 0x22, 0x1B, 0x100

session = None

RED, BLUE, GREEN = (0xE0, 0x10, 0x10), (0x10, 0x10, 0xE0), (0x10, 0xE0, 0x10)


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

    def next_view(self, files, root_files, wanted=None):
        """The view after Next; with `wanted`, once it shows that (the effect has run its
        course), or as it is after six seconds."""
        root = self.start_on_first(files, root_files)
        second = harness.windows_path(os.path.join(root, sorted(os.listdir(root))[1]))
        self.s.key(VK_NEXT)
        self.wait_caption(second)
        self.s.sync()
        pixels = self.client_pixels() if wanted is None else \
            harness.wait_until(self.client_pixels, wanted, timeout=6, interval=0.2)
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
                self.assertEqual(self.next_view(files, pictures, plain), plain)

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

    def start_long_crossfade(self, extra=(), pictures=3):
        """Red, blue (and green) pictures with a four-second crossfade; Next from the red
        one starts it. Returns the root and the screen point to look at."""
        files = {"vistelo.ini": transition_settings({14}, latency=2000, extra=extra),
                 "pictures/a.bmp": harness.bmp_bytes(200, 150, RED),
                 "pictures/b.bmp": harness.bmp_bytes(200, 150, BLUE),
                 "pictures/c.bmp": harness.bmp_bytes(200, 150, GREEN)}
        if pictures == 2:
            del files["pictures/c.bmp"]
        root = self.start_on_first(files)
        info = self.s.info()
        point = (info["origin"][0] + 100, info["origin"][1] + 75)
        return root, point

    def pixel(self, point, rgb, tolerance, ms):
        return self.s.call("pixel %d %d %d %d %d" % (point[0], point[1], rgb_value(rgb), tolerance, ms))

    def test_window_answers_during_an_effect_and_next_ends_it_at_once(self):
        root, point = self.start_long_crossfade()
        time.sleep(0.5)  # the blue picture is prepared ahead meanwhile
        self.s.post(WM_KEYDOWN, VK_NEXT)
        self.wait_caption(harness.windows_path(os.path.join(root, "b.bmp")))
        mixed = self.pixel(point, (0x78, 0x10, 0x78), 40, 3000)
        self.assertTrue(mixed["matched"], "0x%06x never red and blue" % mixed["rgb"])
        # The window answers at once all through the effect.
        for _ in range(10):
            self.assertIsNotNone(self.s.send(harness.WM_NULL, timeout_ms=100), "no answer within 100 ms")
            time.sleep(0.05)
        self.assertFalse(self.pixel(point, BLUE, 8, 0)["matched"], "the effect was over already")
        # Next ends it on the blue picture at once; the green one then comes in.
        self.s.post(WM_KEYDOWN, VK_NEXT)
        ended = self.pixel(point, BLUE, 0x18, 400)
        self.assertTrue(ended["matched"], "0x%06x: the effect did not end at once" % ended["rgb"])
        self.wait_caption(harness.windows_path(os.path.join(root, "c.bmp")))
        green = self.pixel(point, GREEN, 8, 8000)
        self.assertTrue(green["matched"], "0x%06x at the end" % green["rgb"])
        self.s.post(harness.WM_CLOSE)
        self.assertEqual(self.s.wait_exit(30), 0)

    def test_a_command_during_an_effect_ends_it_on_the_plain_picture(self):
        root, point = self.start_long_crossfade(pictures=2)
        time.sleep(0.5)
        self.s.post(WM_KEYDOWN, VK_NEXT)
        self.wait_caption(harness.windows_path(os.path.join(root, "b.bmp")))
        self.assertTrue(self.pixel(point, (0x78, 0x10, 0x78), 40, 3000)["matched"])
        # "Transitions" off: the effect ends on exactly the blue picture and stays so.
        self.s.post(harness.WM_COMMAND, 1250)
        self.assertTrue(self.pixel(point, BLUE, 0, 400)["matched"], "the effect did not end at once")
        time.sleep(0.5)
        self.assertTrue(self.pixel(point, BLUE, 0, 0)["matched"])
        # Esc during an effect ends the program without waiting for it.
        self.s.post(WM_KEYDOWN, VK_PRIOR)
        self.wait_caption(harness.windows_path(os.path.join(root, "a.bmp")))
        self.s.post(harness.WM_COMMAND, 1250)
        self.s.post(WM_KEYDOWN, VK_NEXT)
        self.wait_caption(harness.windows_path(os.path.join(root, "b.bmp")))
        self.s.post(WM_KEYDOWN, VK_ESCAPE)
        self.assertEqual(self.s.wait_exit(3), 0)

    def test_a_resize_during_an_effect_ends_it_on_the_new_layout(self):
        root, point = self.start_long_crossfade(pictures=2)
        time.sleep(0.5)
        self.s.post(WM_KEYDOWN, VK_NEXT)
        self.wait_caption(harness.windows_path(os.path.join(root, "b.bmp")))
        self.assertTrue(self.pixel(point, (0x78, 0x10, 0x78), 40, 3000)["matched"])
        left, top, right, bottom = self.s.info()["rect"]
        self.s.move(left, top, right - left + 80, bottom - top + 60)
        self.s.sync()
        # Only the blue picture and the black background: nothing of the blend is left.
        info = self.s.info()
        x, y = info["origin"]
        width, height = info["client"][2], info["client"][3] - 40
        shot = self.s.screenshot()
        out = subprocess.run(["convert", shot, "-crop", "%dx%d+%d+%d" % (width, height, x, y), "+repage",
                              "-format", "%c", "histogram:info:"],
                             capture_output=True, text=True, check=True, timeout=60).stdout
        colours = {line.split()[2] for line in out.splitlines() if line.strip()}
        self.assertLessEqual(colours, {"#1010E0", "#000000"}, out)
        self.s.post(harness.WM_CLOSE)
        self.assertEqual(self.s.wait_exit(30), 0)

    def test_slideshow_counts_from_the_end_of_the_effect(self):
        root, point = self.start_long_crossfade(extra=["[Slideshow]", "slide=TRUE", "timer=1000"])
        self.wait_caption(harness.windows_path(os.path.join(root, "b.bmp")))
        began = time.monotonic()
        self.wait_caption_within(harness.windows_path(os.path.join(root, "c.bmp")), 15)
        # Four seconds of crossfade, then the second of the timer: the clock waited.
        self.assertGreater(time.monotonic() - began, 4.5)
        self.s.post(harness.WM_CLOSE)
        self.assertEqual(self.s.wait_exit(30), 0)

    def wait_caption_within(self, path, timeout):
        wanted = path + " - Vistelo"
        self.assertEqual(harness.wait_until(lambda: self.s.info()["caption"], wanted, timeout=timeout), wanted)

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
