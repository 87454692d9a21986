"""JPEGs decoded at the size the view needs: a 12-megapixel camera-like JPEG stands
upright with its colours, and a view that needs more pixels (fullscreen, 100 %) is
decoded again at its own scale, so it shows detail that a smaller decode, stretched,
would have lost."""

import os
import struct
import subprocess
import unittest

import harness

VK_EQUALS = 0xBB
VK_F11 = 0x7A
WM_KEYDOWN = 0x100

session = None


def setUpModule():
    global session
    session = harness.Session.for_module()


def exif_segment(orientation):
    """An APP1 Exif block, little-endian, whose one IFD0 entry is the orientation."""
    tiff = b"II*\0" + struct.pack("<I", 8) + struct.pack("<H", 1)
    tiff += struct.pack("<HHIHH", 0x0112, 3, 1, orientation, 0) + struct.pack("<I", 0)
    payload = b"Exif\0\0" + tiff
    return b"\xff\xe1" + struct.pack(">H", len(payload) + 2) + payload


def with_exif(path, orientation):
    with open(path, "rb") as f:
        jpeg = f.read()
    with open(path, "wb") as f:
        f.write(jpeg[:2] + exif_segment(orientation) + jpeg[2:])


def stripes_pgm(path, width, height):
    """Grey stripes across the whole picture: the top half 4 pixels black and 4 white,
    the bottom half 1 and 1."""
    top = bytes(0 if x % 8 < 4 else 255 for x in range(width))
    bottom = bytes(0 if x % 2 == 0 else 255 for x in range(width))
    with open(path, "wb") as f:
        f.write(b"P5\n%d %d\n255\n" % (width, height))
        f.write(top * (height // 2) + bottom * (height - height // 2))


class JpegTest(unittest.TestCase):
    def setUp(self):
        self.s = session
        self.addCleanup(session.stop)

    def rgb(self, x, y):
        return self.s.call("pixel %d %d -1 0 0" % (x, y))["rgb"]

    def test_a_12_megapixel_jpeg_stands_upright_in_its_colours(self):
        # Red, green, blue and yellow quadrants, stored a quarter turn to the left with
        # orientation 6 (turn right to stand up), as a camera held upright writes it.
        folder = self.s.new_folder()
        path = os.path.join(folder, "camera.jpg")
        subprocess.run(["convert", "(", "-size", "2000x1500", "xc:red", "xc:lime", "+append", ")",
                        "(", "-size", "2000x1500", "xc:blue", "xc:yellow", "+append", ")", "-append",
                        "-rotate", "-90", "-sampling-factor", "2x2", "-quality", "90", path],
                       check=True, timeout=120)
        with_exif(path, 6)
        self.s.start(args=[harness.windows_path(path)], folder=folder)
        wanted = harness.windows_path(path) + " - Vistelo"
        caption = harness.wait_until(lambda: self.s.info()["caption"][:len(wanted)], wanted, timeout=20)
        self.assertEqual(caption, wanted)
        info = self.s.info()
        width, height = info["client"][2], info["client"][3]
        status = self.s.status_texts()
        self.assertIn("\t4000x3000x24\t", "".join(status))
        # Landscape, in the picture's shape (the status bar below it).
        self.assertGreater(width, height)
        x0, y0 = info["origin"]
        picture_height = width * 3 // 4
        wanted_colours = (0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00)
        for (fx, fy), colour in zip(((1, 1), (3, 1), (1, 3), (3, 3)), wanted_colours):
            reply = self.s.call("pixel %d %d %d 24 5000" % (x0 + fx * width // 4, y0 + fy * picture_height // 4, colour))
            self.assertTrue(reply["matched"], "at %d/4, %d/4: 0x%06x" % (fx, fy, reply["rgb"]))
        self.s.post(harness.WM_CLOSE)
        self.assertEqual(self.s.wait_exit(30), 0)

    def test_fullscreen_and_100_percent_show_the_detail_of_their_own_scale(self):
        metrics = self.s.metrics()
        screen_width, screen_height = metrics["cxscreen"], metrics["cyscreen"]
        folder = self.s.new_folder()
        os.makedirs(os.path.join(folder, "pictures"))
        pgm = os.path.join(folder, "stripes.pgm")
        path = os.path.join(folder, "pictures", "stripes.jpg")
        # Four times the screen: fullscreen needs a quarter of it, exactly.
        stripes_pgm(pgm, 4 * screen_width, 4 * screen_height)
        subprocess.run(["convert", pgm, "-quality", "95", path], check=True, timeout=120)
        os.remove(pgm)
        # A small window without Wrap: the picture first needs only an eighth.
        settings = harness.settings_bytes(["[Image]", "wrap=0", "[Position]", "left=40", "top=40", "right=360",
                                           "bottom=280"])
        with open(os.path.join(folder, "vistelo.ini"), "wb") as f:
            f.write(settings)
        self.s.start(args=[harness.windows_path(path)], folder=folder)
        wanted = harness.windows_path(path) + " - Vistelo"
        self.assertEqual(harness.wait_until(lambda: self.s.info()["caption"][:len(wanted)], wanted, timeout=20),
                         wanted)

        def alternates(y, centre=screen_width // 2):
            # Neighbouring columns far apart in brightness, at a few places along the row.
            for x in (centre - 40, centre, centre + 41):
                a, b = self.rgb(x, y) & 0xFF, self.rgb(x + 1, y) & 0xFF
                if abs(a - b) < 128:
                    return False
            return True

        # In the small window, an eighth of the stripes averages them to grey.
        info = self.s.info()
        x0, y0 = info["origin"]
        self.assertFalse(alternates(y0 + info["client"][3] // 4, x0 + info["client"][2] // 2))
        self.s.post(WM_KEYDOWN, VK_F11)
        screen = (0, 0, screen_width, screen_height)
        self.assertEqual(harness.wait_until(lambda: tuple(self.s.info()["rect"]), screen, timeout=10), screen)
        # Fullscreen, each screen column is one stripe of the top half.
        self.assertTrue(harness.wait_until(lambda: alternates(screen_height // 4), True, timeout=15))
        # 100 %: the middle of the picture at its own pixels; below the middle, stripes
        # of one pixel.
        self.s.key(VK_EQUALS)
        self.assertTrue(harness.wait_until(lambda: alternates(screen_height // 2 + 60), True, timeout=20))
        self.s.post(harness.WM_CLOSE)
        self.assertEqual(self.s.wait_exit(30), 0)


if __name__ == "__main__":
    unittest.main()
