"""Every picture Windows can open: with System Codecs on, a folder of a PNG, a TGA and a
DDS (the last two opened only by the system's decoders) lists three pictures, each shown
with its colour and named in the caption; with it off, one. The catalog shows the TGA's
thumbnail, and the Codec List names the decoders and the types they add."""

import os
import subprocess
import unittest

import harness

VK_NEXT = 0x22
WM_COMMAND = 0x0111
RED, LIME, BLUE = (0xE0, 0x10, 0x10), (0x10, 0xE0, 0x10), (0x10, 0x10, 0xE0)
SIZE = (160, 120)

session = None


def setUpModule():
    global session
    session = harness.Session.for_module()


def rgb_value(rgb):
    return (rgb[0] << 16) | (rgb[1] << 8) | rgb[2]


def rgb_of(value):
    return ((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF)


def make(path, rgb, *options):
    """A picture of one colour in the type the name says, made by ImageMagick."""
    colour = "#%02X%02X%02X" % rgb
    subprocess.run(["convert", "-size", "%dx%d" % SIZE, "xc:" + colour] + list(options) + [path],
                   check=True, timeout=60)


def three_types(folder):
    root = os.path.join(folder, "pictures")
    os.makedirs(root, exist_ok=True)
    make(os.path.join(root, "a.png"), RED)
    make(os.path.join(root, "b.tga"), LIME)
    make(os.path.join(root, "c.dds"), BLUE, "-define", "dds:compression=none")
    return root


class SystemCodecsTest(unittest.TestCase):
    def setUp(self):
        self.s = session
        self.addCleanup(session.stop)

    def centre_shows(self, rgb):
        info = self.s.info()
        x = info["origin"][0] + SIZE[0] // 2
        y = info["origin"][1] + SIZE[1] // 2
        reply = self.s.call("pixel %d %d %d 12 5000" % (x, y, rgb_value(rgb)))
        return reply["matched"], rgb_of(reply["rgb"])

    def shown(self, path, rgb, count, position):
        wanted = harness.windows_path(path) + " - Vistelo"
        self.assertEqual(harness.wait_until(lambda: self.s.info()["caption"], wanted, timeout=10), wanted)
        matched, got = self.centre_shows(rgb)
        self.assertTrue(matched, "%s shows %s" % (path, got))
        part = "\t%d/%d" % (position, count)
        self.assertEqual(harness.wait_until(lambda: self.s.status_texts()[4], part, timeout=5), part)

    def finish(self):
        self.s.post(harness.WM_CLOSE)
        self.assertEqual(self.s.wait_exit(30), 0)

    def test_a_folder_of_png_tga_and_dds_lists_three_with_the_switch_on_and_one_off(self):
        folder = self.s.new_folder()
        root = three_types(folder)
        first = os.path.join(root, "a.png")
        self.s.start(args=[harness.windows_path(first)], folder=folder)
        self.shown(first, RED, 3, 1)
        for position, (name, rgb) in enumerate((("b.tga", LIME), ("c.dds", BLUE)), start=2):
            self.s.key(VK_NEXT)
            self.shown(os.path.join(root, name), rgb, 3, position)
        self.finish()

        self.s.start(args=["-nosystem", harness.windows_path(first)], folder=folder)
        self.shown(first, RED, 1, 1)
        self.s.key(VK_NEXT)
        self.shown(first, RED, 1, 1)
        # The switch from the menu: on again, the folder is walked again with the others.
        self.s.post(WM_COMMAND, 1128)
        part = "\t1/3"
        self.assertEqual(harness.wait_until(lambda: self.s.status_texts()[4], part, timeout=10), part)
        self.finish()

    def test_the_catalog_shows_the_tga_thumbnail(self):
        folder = self.s.new_folder()
        root = three_types(folder)
        self.s.start(args=[harness.windows_path(os.path.join(root, "a.png"))], folder=folder)
        title = harness.windows_path(root) + " - Vistelo Catalog"
        self.s.key(ord("C"))
        self.assertTrue(harness.wait_until(lambda: self.s.dialog(timeout=1, owner=0, caption=title) is not None,
                                           True, 10), "no catalog window")
        catalog = self.s.dialog(timeout=1, owner=0, caption=title)["hwnd"]
        lists = [c["hwnd"] for c in self.s.call("children %s" % catalog)["children"]
                 if c["class"].lower() == "syslistview32"]
        listing = self.s.call("items %s 0 3" % lists[0])
        self.assertEqual(listing["count"], 3)
        for index, rgb in ((1, LIME), (2, BLUE)):
            left, top, right, bottom = listing["rects"][index]
            reply = self.s.call("pixel %d %d %d 40 10000" % ((left + right) // 2, (top + bottom) // 2, rgb_value(rgb)),
                                timeout=40)
            self.assertTrue(reply["matched"], "item %d shows %s" % (index, rgb_of(reply["rgb"])))
        self.s.post(harness.WM_CLOSE, hwnd=catalog)
        self.assertTrue(self.s.window_gone(catalog, timeout=10))
        self.finish()

    def test_the_codec_list_names_the_decoders_and_what_they_add(self):
        folder = self.s.new_folder({"pictures/a.bmp": harness.bmp_bytes(20, 20, RED)})
        self.s.start(args=[harness.windows_path(os.path.join(folder, "pictures"))], folder=folder)
        self.s.post(WM_COMMAND, 1129)
        box = self.s.dialog(timeout=10, caption="System Codecs")
        self.assertIsNotNone(box)
        texts = "\n".join(c["text"] for c in self.s.call("children %s" % box["hwnd"])["children"])
        self.assertIn(".tga", texts)
        self.assertIn(".dds", texts)
        self.assertIn("TGA", texts.upper())
        self.s.press(box["hwnd"], harness.IDOK)
        self.assertTrue(self.s.window_gone(box["hwnd"], timeout=10))
        self.finish()


if __name__ == "__main__":
    unittest.main()
