"""Pictures are prepared away from the window: it answers at once however slow or bad
the files are, steps land on the right picture however fast the keys come, a picture
prepared ahead is shown as it is on disk now, and the program ends at once even while a
picture takes seconds to decode.

Which picture is on screen is told by the caption and by a pixel of the picture's own
colour at the centre of the window's client area.
"""

import os
import struct
import subprocess
import time
import unittest

import harness
from harness import WM_CLOSE, WM_COMMAND, WM_NULL

VK_PRIOR, VK_NEXT = 0x21, 0x22
CMD_NEXT = 1051
EMPTY_FILES = 5000

session = None


def setUpModule():
    global session
    session = harness.Session.for_module()


def colour(i):
    return ((37 * i + 60) % 256, (91 * i + 20) % 256, (53 * i + 140) % 256)


def rgb_value(c):
    return (c[0] << 16) | (c[1] << 8) | c[2]


def jpeg_segments(data):
    """(marker, start, end) of each segment, a scan with its entropy-coded data."""
    i, segments = 2, []
    while i < len(data):
        marker = data[i + 1]
        if marker == 0xD9:
            segments.append((marker, i, i + 2))
            break
        end = i + 2 + struct.unpack(">H", data[i + 2:i + 4])[0]
        if marker == 0xDA:
            while not (data[end] == 0xFF and data[end + 1] != 0 and not 0xD0 <= data[end + 1] <= 0xD7):
                end += 1
        segments.append((marker, i, end))
        i = end
    return segments


def slow_jpeg(path, repeats):
    """A progressive JPEG of one flat colour whose last refinement scan comes `repeats`
    times more: every copy is decoded over the whole picture, so it takes seconds."""
    flat = path + ".flat.jpg"
    subprocess.run(["convert", "-size", "4000x3000", "xc:#3060C0", "-interlace", "JPEG", "-quality", "90", flat],
                   check=True)
    with open(flat, "rb") as f:
        data = f.read()
    os.remove(flat)
    scans = [s for s in jpeg_segments(data) if s[0] == 0xDA]
    refinements = [s for s in scans if data[s[1] + 4 + 2 * data[s[1] + 4] + 3] >> 4]
    _, start, end = refinements[-1]
    with open(path, "wb") as f:
        f.write(data[:end] + data[start:end] * repeats + data[end:])


class PreparingTest(unittest.TestCase):
    def setUp(self):
        self.s = session
        self.addCleanup(session.stop)

    def start(self, files, args=(), folder_name="pictures"):
        folder = self.s.new_folder(files)
        self.root = os.path.join(folder, folder_name)
        self.s.start(args=list(args) + [harness.windows_path(self.root)], folder=folder)
        return folder

    def caption_of(self, name):
        return harness.windows_path(os.path.join(self.root, name)) + " - Vistelo"

    def wait_shown(self, name, rgb, timeout=10):
        wanted = self.caption_of(name)
        got = harness.wait_until(lambda: self.s.info()["caption"][:len(wanted)], wanted, timeout=timeout)
        self.assertEqual(got, wanted)
        info = self.s.info()
        x = info["origin"][0] + info["client"][2] // 2
        y = info["origin"][1] + (info["client"][3] - 20) // 2
        seen = self.s.call("pixel %d %d %d 8 5000" % (x, y, rgb_value(rgb)))
        self.assertTrue(seen["matched"], "0x%06x at the centre, wanted 0x%06x" % (seen["rgb"], rgb_value(rgb)))

    def close(self):
        self.s.post(WM_CLOSE)
        self.assertEqual(self.s.wait_exit(15), 0)

    def test_a_long_run_of_empty_files_never_holds_the_window(self):
        files = {"pictures/a.bmp": harness.bmp_bytes(60, 40, colour(1)),
                 "pictures/z.bmp": harness.bmp_bytes(60, 40, colour(2))}
        files.update({"pictures/b%04d.jpg" % i: b"" for i in range(EMPTY_FILES)})
        self.start(files)
        self.wait_shown("a.bmp", colour(1))
        self.assertEqual(harness.wait_until(lambda: self.s.status_texts()[4], "\t1/%d" % (EMPTY_FILES + 2),
                                            timeout=20), "\t1/%d" % (EMPTY_FILES + 2))
        self.s.post(WM_COMMAND, CMD_NEXT)
        # Every one of them is tried, logged and removed, and the window answers throughout.
        slowest = 0.0
        deadline = time.monotonic() + 60
        while time.monotonic() < deadline:
            began = time.monotonic()
            self.assertIsNotNone(self.s.send(WM_NULL, timeout_ms=200), "the window did not answer within 200 ms")
            slowest = max(slowest, time.monotonic() - began)
            if self.s.status_texts()[4] == "\t2/2":
                break
        self.assertEqual(self.s.status_texts()[4], "\t2/2")
        self.wait_shown("z.bmp", colour(2))
        log = self.s.read_file("errors.log")
        self.assertEqual(log.count("\r\n".encode("utf-16-le")), EMPTY_FILES)
        self.close()

    def test_close_during_a_slow_decode_ends_at_once(self):
        folder = self.s.new_folder({"pictures/b.bmp": harness.bmp_bytes(60, 40, colour(3))})
        slow_jpeg(os.path.join(folder, "pictures", "a slow.jpg"), 700)
        self.root = os.path.join(folder, "pictures")
        # The window does not wait for its first picture for long.
        self.s.start(args=[harness.windows_path(self.root)], folder=folder, timeout=10)
        self.assertTrue(self.s.sync())
        self.s.post(WM_CLOSE)
        self.assertEqual(self.s.wait_exit(1.0), 0, "the close waited for the decode")
        saved = self.s.read_file("vistelo.ini")
        self.assertIsNotNone(saved, "settings not saved")

    def test_next_after_a_pause_shows_the_next_picture(self):
        self.start({"pictures/p%d.bmp" % i: harness.bmp_bytes(200, 150, colour(i)) for i in range(3)})
        self.wait_shown("p0.bmp", colour(0))
        time.sleep(1)  # time to prepare the next one
        self.s.key(VK_NEXT)
        self.wait_shown("p1.bmp", colour(1))
        self.s.key(VK_PRIOR)
        self.wait_shown("p0.bmp", colour(0))
        self.close()

    def test_steps_in_quick_succession_end_on_the_right_picture(self):
        count = 12
        self.start({"pictures/p%02d.bmp" % i: harness.bmp_bytes(200, 150, colour(i)) for i in range(count)})
        self.wait_shown("p00.bmp", colour(0))
        for vk in (VK_NEXT,) * 5 + (VK_PRIOR,) * 2 + (VK_NEXT,) * 3:
            self.s.key(vk)
        self.wait_shown("p06.bmp", colour(6))
        self.assertEqual(self.s.status_texts()[4], "\t7/%d" % count)
        self.close()

    def test_a_file_replaced_after_it_was_prepared_shows_its_new_content(self):
        folder = self.start({"pictures/p0.bmp": harness.bmp_bytes(200, 150, colour(0)),
                             "pictures/p1.bmp": harness.bmp_bytes(200, 150, colour(1))})
        self.wait_shown("p0.bmp", colour(0))
        time.sleep(1)  # p1 is prepared ahead meanwhile
        with open(os.path.join(folder, "pictures", "p1.bmp"), "wb") as f:
            f.write(harness.bmp_bytes(180, 150, colour(7)))
        self.s.key(VK_NEXT)
        self.wait_shown("p1.bmp", colour(7))
        self.close()

    def test_the_slideshow_goes_through_the_pictures(self):
        self.start({"pictures/p%d.bmp" % i: harness.bmp_bytes(200, 150, colour(i)) for i in range(4)},
                   args=["-slide", "-t1000"])
        for i in range(4):
            self.wait_shown("p%d.bmp" % i, colour(i))
        self.close()


if __name__ == "__main__":
    unittest.main()
