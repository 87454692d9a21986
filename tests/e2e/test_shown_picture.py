"""Commands act on the picture on screen, and nothing of the asynchronous show loses or
blames a sound file: keys posted together over a slow picture ask about, and recycle,
the picture the caption and the screen show; an entry that fails while a question is
open takes no innocent entry with it; a zoom lock far beyond what can be prepared keeps
every picture; the slideshow at timer 0 goes on through auto refreshes.

Which picture is on screen is told by the caption and by a pixel of its own colour."""

import os
import shutil
import subprocess
import time
import unittest

import harness
from harness import WM_CLOSE, WM_COMMAND

CMD_NEXT, CMD_RECYCLE = 1051, 1431
IDOK, IDCANCEL, IDYES = 1, 2, 6

session = None


def setUpModule():
    global session
    session = harness.Session.for_module()


def rgb_value(c):
    return (c[0] << 16) | (c[1] << 8) | c[2]


def slow_png(path, rgb):
    """A PNG of one colour, large enough to take a while to decode (some 40 megapixels)
    and small on disk."""
    subprocess.run(["convert", "-size", "7000x6000", "xc:#%06X" % rgb_value(rgb), "-define", "png:compression-level=9",
                    path], check=True, timeout=120)


class ShownPictureTest(unittest.TestCase):
    def setUp(self):
        self.s = session
        self.addCleanup(session.stop)

    def start(self, files, settings=(), first="a.bmp", make=None):
        folder = self.s.new_folder(files)
        self.root = os.path.join(folder, "pictures")
        if make is not None:
            make(self.root)
        with open(os.path.join(folder, "vistelo.ini"), "wb") as f:
            f.write(harness.settings_bytes(list(settings)))
        self.s.start(args=[harness.windows_path(os.path.join(self.root, first))], folder=folder)
        return folder

    def caption_of(self, name):
        return harness.windows_path(os.path.join(self.root, name)) + " - Vistelo"

    def caption(self):
        """The window's title without the zoom the picture is drawn at."""
        return self.s.info()["caption"].split(" (Zoom: ")[0]

    def centre_colour(self, near_top=False):
        """The colour at the middle of the view, or near its top (where a message box
        centred on the window leaves the picture to be seen)."""
        info = self.s.info()
        x = info["origin"][0] + info["client"][2] // 2
        y = info["origin"][1] + (12 if near_top else (info["client"][3] - 20) // 2)
        return self.s.call("pixel %d %d -1 0 0" % (x, y))["rgb"]

    def wait_shown(self, name, rgb, timeout=15):
        wanted = self.caption_of(name)
        self.assertEqual(harness.wait_until(self.caption, wanted, timeout=timeout), wanted)
        self.assertEqual(harness.wait_until(self.centre_colour, rgb_value(rgb), timeout=5), rgb_value(rgb))

    def place(self):
        return (self.s.status_texts() or [""] * 6)[4]

    def question(self, timeout=20):
        """A message box of the program or the shell's own question, or None."""
        found = harness.wait_until(lambda: self.s.dialog(timeout=1, owner=0) is not None, True, timeout=timeout)
        return self.s.dialog(timeout=1, owner=0) if found else None

    def close(self):
        self.s.post(WM_CLOSE)
        self.assertEqual(self.s.wait_exit(30), 0)

    # ---- commands on the picture on screen

    PICTURES = {"pictures/a.bmp": harness.bmp_bytes(80, 60, (200, 30, 30)),
                "pictures/b.bmp": harness.bmp_bytes(80, 60, (30, 200, 30)),
                "pictures/d.bmp": harness.bmp_bytes(80, 60, (200, 200, 30))}
    SLOW = (30, 30, 200)

    def make_slow(self, root):
        slow_png(os.path.join(root, "c.png"), self.SLOW)

    def test_next_next_recycle_over_a_slow_picture_asks_about_the_picture_shown(self):
        self.start(self.PICTURES, make=self.make_slow)
        self.wait_shown("a.bmp", (200, 30, 30))
        for command in (CMD_NEXT, CMD_NEXT, CMD_RECYCLE):
            self.s.post(WM_COMMAND, command)
        box = self.question()
        self.assertIsNotNone(box, "no question")
        # The question, the caption and the screen name the same picture.
        c = harness.windows_path(os.path.join(self.root, "c.png"))
        self.assertIn("Recycle %s ?" % c, box["texts"])
        self.assertEqual(self.caption(), self.caption_of("c.png"))
        self.assertEqual(self.centre_colour(near_top=True), rgb_value(self.SLOW))
        self.s.press(box["hwnd"], IDCANCEL)
        self.assertTrue(self.s.window_gone(box["hwnd"], timeout=5))
        self.assertTrue(self.s.sync())
        self.assertTrue(os.path.exists(os.path.join(self.root, "c.png")))
        self.close()

    def test_without_confirmation_the_file_recycled_is_the_one_on_screen(self):
        self.start(self.PICTURES, settings=["[Shell]", "confirmdelete=FALSE"], make=self.make_slow)
        self.wait_shown("a.bmp", (200, 30, 30))
        for command in (CMD_NEXT, CMD_NEXT, CMD_RECYCLE):
            self.s.post(WM_COMMAND, command)
        # The shell asks a question of its own before the file goes (under Wine); by then
        # the picture going is on screen.
        box = self.question()
        if box is not None:
            self.assertEqual(self.caption(), self.caption_of("c.png"))
            self.assertEqual(self.centre_colour(near_top=True), rgb_value(self.SLOW))
            self.s.press(box["hwnd"], IDYES)
        c = os.path.join(self.root, "c.png")
        self.assertEqual(harness.wait_until(lambda: os.path.exists(c), False, timeout=10), False)
        for name in ("a.bmp", "b.bmp", "d.bmp"):
            self.assertTrue(os.path.exists(os.path.join(self.root, name)), name)
        # The entry after it is shown.
        self.wait_shown("d.bmp", (200, 200, 30))
        self.assertEqual(self.place(), "\t3/3")
        self.close()

    def test_an_entry_failing_during_the_question_takes_no_other_entry_with_it(self):
        files = dict(self.PICTURES)
        files["pictures/c.jpg"] = b"not a picture"
        self.start(files, first="b.bmp")
        self.wait_shown("b.bmp", (30, 200, 30))
        self.assertEqual(harness.wait_until(self.place, "\t2/4", timeout=5), "\t2/4")
        self.s.post(WM_COMMAND, CMD_RECYCLE)
        box = self.question()
        self.assertIsNotNone(box, "no question")
        b = harness.windows_path(os.path.join(self.root, "b.bmp"))
        self.assertIn("Recycle %s ?" % b, box["texts"])
        # A step arrives while the question is open: to c.jpg, which does not load.
        self.s.post(WM_COMMAND, CMD_NEXT)
        self.assertTrue(self.s.sync(hwnd=box["hwnd"]))
        time.sleep(0.5)
        self.s.press(box["hwnd"], IDOK)
        self.assertTrue(self.s.window_gone(box["hwnd"], timeout=5))
        shell = self.question(timeout=5)
        if shell is not None:
            self.s.press(shell["hwnd"], IDYES)
        self.assertEqual(harness.wait_until(lambda: os.path.exists(os.path.join(self.root, "b.bmp")), False,
                                            timeout=10), False)
        # b has left the list (and the broken c, unless the step went past it before it was
        # tried); a and d are both still there.
        self.assertTrue(harness.wait_until(lambda: self.place()[-2:] in ("/2", "/3"), True, timeout=10),
                        self.place())
        seen = {self.caption()}
        for _ in range(3):
            self.s.post(WM_COMMAND, CMD_NEXT)
            self.assertTrue(self.s.sync())
            time.sleep(0.5)
            seen.add(self.caption())
        self.assertNotIn(self.caption_of("b.bmp"), seen)
        self.assertTrue({self.caption_of("a.bmp"), self.caption_of("d.bmp")} <= seen, seen)
        self.close()

    # ---- resource limits are not broken files

    def test_a_zoom_lock_beyond_what_can_be_prepared_keeps_every_picture(self):
        def make(root):
            for i, colour in enumerate(("#C03030", "#30C030", "#3030C0")):
                subprocess.run(["convert", "-size", "4000x3000", "xc:" + colour, "-quality", "50",
                                os.path.join(root, "p%d.jpg" % i)], check=True, timeout=120)
        self.start({"pictures/": b""}, settings=["[Image]", "zoom=400"], first="p0.jpg", make=make)
        self.assertEqual(harness.wait_until(self.caption, self.caption_of("p0.jpg"), timeout=30),
                         self.caption_of("p0.jpg"))
        for i in (1, 2, 0):
            self.s.post(WM_COMMAND, CMD_NEXT)
            self.assertEqual(harness.wait_until(self.caption, self.caption_of("p%d.jpg" % i), timeout=60),
                             self.caption_of("p%d.jpg" % i))
            self.assertEqual(self.place(), "\t%d/3" % (i + 1))
        # The zoom asked for is the one the status bar shows.
        self.assertTrue(self.s.status_texts()[2].endswith("400%"), self.s.status_texts())
        self.assertIsNone(self.s.read_file("errors.log"))
        self.close()

    # ---- the slideshow through auto refreshes

    def test_the_slideshow_at_timer_0_keeps_moving_through_auto_refreshes(self):
        files = {"pictures/p%d.bmp" % i: harness.bmp_bytes(40, 30, (40 * i, 200 - 30 * i, 90)) for i in range(6)}
        # Files that are no pictures make each walk list a little longer.
        files.update({"pictures/note%03d.txt" % i: b"" for i in range(300)})
        self.start(files, settings=["[Slideshow]", "slide=TRUE", "timer=0", "[Tweak]", "autorefresh latency=0",
                                    "[Folder]", "autorefresh=TRUE"], first="p0.bmp")
        self.assertEqual(harness.wait_until(lambda: self.place()[-2:], "/6", timeout=10), "/6")

        def moving():
            first = self.caption()
            return harness.wait_until(lambda: self.caption() != first, True, timeout=3)

        new = self.s.path(os.path.join("pictures", "p0.bmp"))
        for i in range(20):
            shutil.copy(new, os.path.join(self.root, "new%02d.bmp" % i))
            count = "/%d" % (7 + i)
            self.assertEqual(harness.wait_until(lambda: self.place()[-len(count):], count, timeout=10), count,
                             "refresh %d did not come" % (i + 1))
            self.assertTrue(moving(), "the slideshow stopped after refresh %d: %r" % (i + 1, self.s.status_texts()))
        self.close()


if __name__ == "__main__":
    unittest.main()
