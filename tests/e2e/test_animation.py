"""Pictures that move: an animated GIF changes colour on screen at its frames' delays,
stops on the frame it shows when Animate is turned off (the status bar then shows the
frame after the zoom) and goes on when it is turned on again; a slideshow moves on
after its timer while an animation plays."""

import os
import subprocess
import unittest

import harness

RED, LIME, BLUE = (0xE0, 0x10, 0x10), (0x10, 0xE0, 0x10), (0x10, 0x10, 0xE0)
SIZE = (120, 90)
# The frames and their delays in milliseconds.
FRAMES = ((RED, 400), (LIME, 800), (BLUE, 200))
# How far a change on screen may lie from the file's delay under Wine and Xvfb.
TOLERANCE_MS = 80

session = None


def setUpModule():
    global session
    session = harness.Session.for_module()


def rgb_value(rgb):
    return (rgb[0] << 16) | (rgb[1] << 8) | rgb[2]


def nearest(value):
    rgb = ((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF)
    return min((RED, LIME, BLUE), key=lambda c: sum((a - b) ** 2 for a, b in zip(c, rgb)))


def make_animation(path, frames=FRAMES, options=()):
    """An animated GIF of whole frames of one colour each, made by ImageMagick; frames
    after the first are stored as the smallest rectangles that change (-layers optimize)."""
    args = ["convert", "-size", "%dx%d" % SIZE]
    for rgb, delay in frames:
        args += ["-delay", str(delay // 10), "xc:#%02X%02X%02X" % rgb]
    subprocess.run(args + ["-loop", "0"] + list(options) + [path], check=True, timeout=60)


def runs(changes):
    """The colours a tracked pixel showed, each with when it came: nearest colour,
    consecutive repeats merged."""
    out = []
    for ms, value in changes:
        colour = nearest(value)
        if not out or out[-1][0] != colour:
            out.append((colour, ms))
    return out


class AnimationTest(unittest.TestCase):
    def setUp(self):
        self.s = session
        self.addCleanup(session.stop)

    def start(self, args=(), files=None, frames=FRAMES, options=()):
        folder = self.s.new_folder(files)
        os.makedirs(os.path.join(folder, "pictures"), exist_ok=True)
        path = os.path.join(folder, "pictures", "moving.gif")
        make_animation(path, frames, options)
        self.s.start(args=list(args) + [harness.windows_path(path)], folder=folder)
        wanted = harness.windows_path(path) + " - Vistelo"
        self.assertEqual(harness.wait_until(lambda: self.s.info()["caption"], wanted, timeout=10), wanted)
        info = self.s.info()
        self.point = (info["origin"][0] + SIZE[0] // 2, info["origin"][1] + SIZE[1] // 2)
        return path

    def track(self, ms):
        return runs(self.s.call("track %d %d %d" % (self.point[0], self.point[1], ms), timeout=ms / 1000 + 30)["changes"])

    def finish(self):
        self.s.post(harness.WM_CLOSE)
        self.assertEqual(self.s.wait_exit(30), 0)

    def check_delays(self, seen):
        """Each whole frame seen lasted its delay."""
        delays = {rgb: delay for rgb, delay in FRAMES}
        order = [rgb for rgb, _ in FRAMES]
        checked = 0
        for (colour, began), (following, ended) in zip(seen[1:], seen[2:]):
            self.assertEqual(following, order[(order.index(colour) + 1) % len(order)], seen)
            self.assertLess(abs((ended - began) - delays[colour]), TOLERANCE_MS, seen)
            checked += 1
        self.assertGreaterEqual(checked, 3, seen)

    def test_frames_change_at_their_delays_with_their_disposals(self):
        for options in ((), ("-layers", "optimize")):
            with self.subTest(options=options):
                self.start(options=options)
                self.check_delays(self.track(3500))
                self.finish()

    def test_animate_off_stops_on_the_frame_shown_and_on_goes_on(self):
        self.start()
        self.track(600)
        self.s.key(ord("A"))
        # Stopped: one colour, and the status bar shows which frame after the zoom.
        def frame_part():
            text = self.s.status_texts()[2]
            return text if "/" in text else None
        harness.wait_until(lambda: frame_part() is not None, True, timeout=5)
        text = frame_part()
        self.assertTrue(text, self.s.status_texts())
        zoom, frame = text.strip("\t").split(" ")
        self.assertEqual(zoom, "100%")
        self.assertIn(frame, ("1/3", "2/3", "3/3"))
        still = self.track(1500)
        self.assertEqual(len(still), 1, still)
        self.assertEqual(still[0][0], FRAMES[int(frame.split("/")[0]) - 1][0])
        # On again: it goes on from that frame, and the status bar shows the zoom alone.
        self.s.key(ord("A"))
        self.assertEqual(harness.wait_until(lambda: self.s.status_texts()[2], "\t100%", timeout=5), "\t100%")
        self.check_delays(self.track(3000))
        self.finish()

    def test_started_without_animate_it_shows_the_first_frame_still(self):
        self.start(args=["-noanimate"])
        still = self.track(1200)
        self.assertEqual([colour for colour, _ in still], [RED], still)
        self.assertEqual(harness.wait_until(lambda: self.s.status_texts()[2], "\t100% 1/3", timeout=5), "\t100% 1/3")
        self.s.key(ord("A"))
        self.check_delays(self.track(3000))
        self.finish()

    def test_the_slideshow_moves_on_after_its_timer(self):
        path = self.start(args=["-slide", "-t1500"], files={"pictures/z.bmp": harness.bmp_bytes(40, 40, LIME)})
        other = harness.windows_path(os.path.join(os.path.dirname(path), "z.bmp")) + " - Vistelo"
        self.assertEqual(harness.wait_until(lambda: self.s.info()["caption"], other, timeout=6), other)
        self.finish()


if __name__ == "__main__":
    unittest.main()
