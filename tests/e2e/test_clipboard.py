"""The clipboard: a bitmap put there by another program shows after Ctrl+V as a picture
that is not a file (the file commands refuse it); Copy Image and Copy View put the
picture, or what the view shows of it, back on the clipboard."""

import os
import subprocess
import unittest

import harness

VK_NEXT, VK_F2 = 0x22, 0x71

session = None


def setUpModule():
    global session
    session = harness.Session.for_module()


class ClipboardTest(unittest.TestCase):
    def setUp(self):
        self.s = session
        self.addCleanup(session.stop)

    def test_paste_shows_a_bitmap_that_is_not_a_file_and_copies_give_it_back(self):
        folder = self.s.new_folder({"pictures/a.bmp": harness.bmp_bytes(40, 30, (0x20, 0x40, 0xC0))})
        path = os.path.join(folder, "pictures", "a.bmp")
        self.s.start(args=[harness.windows_path(path)], folder=folder)
        wanted = harness.windows_path(path) + " - Vistelo"
        self.assertEqual(harness.wait_until(lambda: self.s.info()["caption"], wanted, timeout=10), wanted)
        # Copy View of a picture smaller than the view: the whole picture.
        self.s.key(ord("C"), "ctrl")
        got = harness.wait_until(lambda: self.s.call("clipget")["width"] if self.s.call("clipget")["bitmap"] else 0,
                                 40, timeout=5)
        self.assertEqual(got, 40)
        clip = self.s.call("clipget")
        self.assertEqual((clip["height"], clip["rgb"], clip["rgb2"]), (30, 0x2040C0, 0x2040C0))

        self.assertTrue(self.s.call("clipput 120 90 %d" % 0xE01010)["ok"])
        self.s.key(ord("V"), "ctrl")
        pasted = "Clipboard_Image - Vistelo"
        self.assertEqual(harness.wait_until(lambda: self.s.info()["caption"], pasted, timeout=10), pasted)
        parts = self.s.status_texts()
        self.assertEqual((parts[0], parts[2], parts[4]), ("\tNot a file", "\t100%", "\t?/1"))
        info = self.s.info()
        centre = self.s.call("pixel %d %d %d 8 5000" % (info["origin"][0] + 60, info["origin"][1] + 45, 0xE01010))
        self.assertTrue(centre["matched"], "0x%06x" % centre["rgb"])
        # Move/Rename refuses it.
        self.s.key(VK_F2)
        box = self.s.dialog(timeout=5)
        self.assertIsNotNone(box)
        self.assertIn("Not a file", " ".join(box["texts"]))
        self.s.press(box["hwnd"], harness.IDOK)
        self.assertTrue(self.s.window_gone(box["hwnd"], timeout=5))
        # Copy Image gives the picture back as it is drawn.
        self.assertTrue(self.s.call("clipput 2 2 0")["ok"])
        self.s.key(ord("C"), "ctrl+shift")
        got = harness.wait_until(lambda: self.s.call("clipget")["width"], 120, timeout=5)
        self.assertEqual(got, 120)
        self.assertEqual(self.s.call("clipget")["rgb"], 0xE01010)
        # The next step shows the exhibit again.
        self.s.key(VK_NEXT)
        self.assertEqual(harness.wait_until(lambda: self.s.info()["caption"], wanted, timeout=10), wanted)
        self.s.post(harness.WM_CLOSE)
        self.assertEqual(self.s.wait_exit(30), 0)

    def test_save_as_writes_the_pasted_picture_as_shown(self):
        folder = self.s.new_folder({"pictures/a.bmp": harness.bmp_bytes(40, 30, (0x20, 0x40, 0xC0))})
        path = os.path.join(folder, "pictures", "a.bmp")
        self.s.start(args=[harness.windows_path(path)], folder=folder)
        wanted = harness.windows_path(path) + " - Vistelo"
        self.assertEqual(harness.wait_until(lambda: self.s.info()["caption"], wanted, timeout=10), wanted)
        self.assertTrue(self.s.call("clipput 120 90 %d" % 0xE01010)["ok"])
        self.s.key(ord("V"), "ctrl")
        pasted = "Clipboard_Image - Vistelo"
        self.assertEqual(harness.wait_until(lambda: self.s.info()["caption"], pasted, timeout=10), pasted)
        self.s.key(ord("S"), "ctrl")
        found = harness.wait_until(lambda: self.s.dialog(timeout=1, owner=0) is not None, True, timeout=10)
        self.assertTrue(found, "no save dialog")
        box = self.s.dialog(timeout=1, owner=0)
        fields = [c["hwnd"] for c in self.s.call("children %s" % box["hwnd"])["children"] if c["id"] in (0x47C, 0x480)]
        self.s.set_text(fields[0], harness.windows_path(os.path.join(folder, "pictures", "pasted")))
        self.s.press(box["hwnd"], harness.IDOK)
        saved = os.path.join(folder, "pictures", "pasted.jpg")
        self.assertTrue(harness.wait_until(lambda: os.path.exists(saved), True, timeout=10),
                        "nothing saved: %r" % self.s.dialog(timeout=1, owner=0))
        done = subprocess.run(["convert", saved, "-format", "%w %h %[fx:int(255*p{60,45}.r)]", "info:"],
                              capture_output=True, timeout=30, check=True)
        width, height, red = (int(v) for v in done.stdout.split())
        self.assertEqual((width, height), (120, 90))
        self.assertGreater(red, 0xC0)
        self.assertIsNone(self.s.dialog(timeout=1), "a message after the save")
        self.s.post(harness.WM_CLOSE)
        self.assertEqual(self.s.wait_exit(30), 0)


if __name__ == "__main__":
    unittest.main()
