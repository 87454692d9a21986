"""Pictures that move: an animated GIF changes colour on screen at its frames' delays,
stops on the frame it shows when Animate is turned off (the status bar then shows the
frame after the zoom; Copy Image takes that frame) and goes on when it is turned on
again; a slideshow moves on after its timer while an animation plays. Broken, giant and
ten-thousand-frame GIFs and TGAs neither crash the program nor hang it nor take much
memory."""

import os
import struct
import subprocess
import unittest

import harness

VK_NEXT = 0x22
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


def peak_memory_of(pid):
    """Peak resident MiB of a Linux process (the program under Wine), or None."""
    try:
        with open("/proc/%d/status" % pid) as f:
            for line in f:
                key, _, rest = line.partition(":")
                if key == "VmHWM":
                    return int(rest.split()[0]) / 1024.0
    except OSError:
        pass
    return None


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


def lzw_one_colour(pixels, index):
    """LZW data of `pixels` pixels of one colour index, in sub-blocks, with a clear code
    before every second pixel so that the codes stay 3 bits wide."""
    bits, count, data = 0, 0, bytearray()
    codes = []
    for i in range(pixels):
        if i % 2 == 0:
            codes.append(4)
        codes.append(index)
    codes.append(5)
    for code in codes:
        bits |= code << count
        count += 3
        while count >= 8:
            data.append(bits & 0xFF)
            bits >>= 8
            count -= 8
    if count:
        data.append(bits & 0xFF)
    out = b""
    for at in range(0, len(data), 255):
        chunk = data[at:at + 255]
        out += bytes([len(chunk)]) + bytes(chunk)
    return out + b"\0"


def tiny_gif(width, height, frames, loop=0):
    """A GIF written byte by byte: a four-colour table (red, lime, blue, white) and each
    frame one colour index over its rectangle (x, y, w, h, index, delay in hundredths,
    disposal)."""
    out = [b"GIF89a" + struct.pack("<HHBBB", width, height, 0x81, 0, 0),
           bytes(RED) + bytes(LIME) + bytes(BLUE) + b"\xff\xff\xff",
           b"\x21\xff\x0bNETSCAPE2.0\x03\x01" + struct.pack("<H", loop) + b"\0"]
    data = {}
    for x, y, w, h, index, delay, disposal in frames:
        if (w * h, index) not in data:
            data[(w * h, index)] = lzw_one_colour(w * h, index)
        out.append(b"\x21\xf9\x04" + bytes([(disposal & 7) << 2]) + struct.pack("<H", delay) + b"\0\0")
        out.append(b"\x2c" + struct.pack("<HHHHB", x, y, w, h, 0) + b"\x02" + data[(w * h, index)])
    out.append(b"\x3b")
    return b"".join(out)


def tga(width, height, rgb):
    """An uncompressed 24-bit Targa file of one colour."""
    header = struct.pack("<BBBHHBHHHHBB", 0, 0, 2, 0, 0, 0, 0, 0, width, height, 24, 0)
    return header + bytes((rgb[2], rgb[1], rgb[0])) * (width * height)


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
                self.check_delays(self.track(2500))
                self.finish()

    def moves(self, ms):
        """The colours shown over `ms`, which must be more than one."""
        seen = self.track(ms)
        self.assertGreaterEqual(len(seen), 2, seen)
        return seen

    def stopped_frame(self):
        """The frame the status bar shows after the zoom once Animate is off: (n, m)."""
        def frame_part():
            text = self.s.status_texts()[2]
            return text if "/" in text else None
        harness.wait_until(lambda: frame_part() is not None, True, timeout=5)
        text = frame_part()
        self.assertTrue(text, self.s.status_texts())
        zoom, frame = text.strip("\t").split(" ")
        self.assertEqual(zoom, "100%")
        shown, count = (int(n) for n in frame.split("/"))
        return shown, count

    def test_animate_stops_on_the_frame_shown_and_goes_on_and_copy_takes_that_frame(self):
        # Started with -noanimate: the first frame, still, and 1/3 after the zoom.
        self.start(args=["-noanimate"])
        still = self.track(800)
        self.assertEqual([colour for colour, _ in still], [RED], still)
        self.assertEqual(self.stopped_frame(), (1, 3))
        # A plays it: the status bar shows the zoom alone.
        self.s.key(ord("A"))
        self.assertEqual(harness.wait_until(lambda: self.s.status_texts()[2], "\t100%", timeout=5), "\t100%")
        self.moves(1000)
        # A again stops it on the frame shown, which the status bar names.
        self.s.key(ord("A"))
        frame, count = self.stopped_frame()
        self.assertEqual(count, 3)
        still = self.track(900)
        self.assertEqual(len(still), 1, still)
        self.assertEqual(still[0][0], FRAMES[frame - 1][0])
        # Copy Image takes that frame.
        self.s.key(ord("C"), "ctrl+shift")
        self.assertTrue(harness.wait_until(lambda: self.s.call("clipget").get("bitmap"), True, timeout=5))
        self.assertEqual(nearest(self.s.call("clipget")["rgb"]), still[0][0])
        # And A once more goes on from it.
        self.s.key(ord("A"))
        self.assertEqual(harness.wait_until(lambda: self.s.status_texts()[2], "\t100%", timeout=5), "\t100%")
        self.moves(1200)
        self.finish()


    def test_broken_huge_and_long_pictures_neither_crash_nor_hang_nor_take_much_memory(self):
        folder = self.s.new_folder()
        root = os.path.join(folder, "pictures")
        os.makedirs(root)
        make_animation(os.path.join(root, "a.gif"))
        with open(os.path.join(root, "a.gif"), "rb") as f:
            whole = f.read()
        blue = tga(16, 16, BLUE)
        pieces = {
            "b_cut.gif": whole[:len(whole) * 2 // 3],
            # The header and colour table alone: no frame.
            "c_none.gif": whole[:13 + 3 * (2 << (whole[10] & 7))] + b"\x3b",
            # The same frames on a screen of 65,535 x 65,535.
            "d_huge.gif": whole[:6] + struct.pack("<HH", 65535, 65535) + whole[10:],
            "e_many.gif": tiny_gif(8, 8, [(0, 0, 8, 8, i % 3, 0, 1 + i % 3) for i in range(10000)]),
            # A TGA that claims 65,535 x 65,535 pixels and holds 256; one cut in its pixels;
            # one of 0 x 0 pixels.
            "f_huge.tga": blue[:12] + struct.pack("<HH", 65535, 65535) + blue[16:],
            "g_cut.tga": blue[:18 + 3 * 16 * 5],
            "h_none.tga": tga(0, 0, BLUE),
        }
        for name, data in pieces.items():
            with open(os.path.join(root, name), "wb") as f:
                f.write(data)
        first = harness.windows_path(os.path.join(root, "a.gif"))
        self.s.start(args=[first], folder=folder)
        caption = lambda: self.s.info()["caption"]
        self.assertEqual(harness.wait_until(caption, first + " - Vistelo", timeout=10), first + " - Vistelo")
        shown = lambda: caption().rsplit("\\", 1)[-1].split(" - ")[0]
        seen = [shown()]
        # Through the whole list and round again: those that do not load are left out.
        for _ in range(len(pieces) + 1):
            before = shown()
            self.s.key(VK_NEXT)
            harness.wait_until(lambda: shown() != before, True, timeout=5)
            self.assertTrue(self.s.sync(), "the window does not answer")
            seen.append(shown())
        peak = peak_memory_of(self.s.program.proc.pid)
        # The long one plays, its frames made as they come; the giant screen shows its
        # first frame still; the broken ones are logged.
        self.assertIn("e_many.gif", seen)
        self.assertIn("d_huge.gif", seen)
        log = (self.s.read_file("errors.log") or b"")[2:].decode("utf-16-le")
        for name in ("b_cut.gif", "c_none.gif", "f_huge.tga", "h_none.tga"):
            self.assertIn(name, log)
            self.assertNotIn(name, seen)
        if peak is not None:
            self.assertLess(peak, 600, "peak resident MiB")
        self.finish()

    def test_the_slideshow_moves_on_after_its_timer(self):
        path = self.start(args=["-slide", "-t1500"], files={"pictures/z.bmp": harness.bmp_bytes(40, 40, LIME)})
        other = harness.windows_path(os.path.join(os.path.dirname(path), "z.bmp")) + " - Vistelo"
        self.assertEqual(harness.wait_until(lambda: self.s.info()["caption"], other, timeout=6), other)
        self.finish()


if __name__ == "__main__":
    unittest.main()
