"""Room for huge pictures. The 32-bit program is linked large-address-aware: on a 64-bit
system it has 4 GB instead of 2, and shows, fitted, a PNG of 15,000 x 15,000 pixels
(900 MB decoded) that the same program without the flag cannot decode. (A picture of
1 GiB decoded is past what the 32-bit program can decode under Wine even with the flag:
the decoder holds the pixels twice on the way. The 64-bit program shows it.) A zoom lock
of 200 % over 24-megapixel JPEGs, with the pictures on either side prepared ahead,
logs nothing."""

import os
import shutil
import struct
import subprocess
import tempfile
import unittest
import zlib

import harness
import windows_programs

VK_NEXT = 0x22
LEFT, RIGHT = (0x20, 0x90, 0xD0), (0xD0, 0x60, 0x20)

session = None
fixtures = None


def setUpModule():
    global session, fixtures
    fixtures = tempfile.mkdtemp(prefix="vistelo-large-")
    unittest.addModuleCleanup(shutil.rmtree, fixtures, True)
    session = harness.Session.for_module()


def huge_png(width, height):
    """An RGBA PNG whose left half is LEFT and right half RIGHT. Every row is the same, so
    one compressed run of rows, ended by a full flush (after which nothing refers back
    into it), repeats: a file of about a megabyte, made in a second."""
    half = width // 2
    row = b"\0" + bytes(LEFT + (255,)) * half + bytes(RIGHT + (255,)) * (width - half)
    rows_per_run = 64
    run = row * rows_per_run
    packer = zlib.compressobj(6, zlib.DEFLATED, -15)
    packed_run = packer.compress(run) + packer.flush(zlib.Z_FULL_FLUSH)
    runs, rest = divmod(height, rows_per_run)
    tail = packer.compress(row * rest) + packer.flush(zlib.Z_FINISH)
    checksum = 1
    for _ in range(runs):
        checksum = zlib.adler32(run, checksum)
    checksum = zlib.adler32(row * rest, checksum)
    data = b"\x78\x9c" + packed_run * runs + tail + struct.pack(">I", checksum)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", data) + chunk(b"IEND", b"")


def rgb_value(c):
    return (c[0] << 16) | (c[1] << 8) | c[2]


class LargeAddressFlagTest(unittest.TestCase):
    def test_the_32_bit_program_is_large_address_aware_and_the_64_bit_one_is_x64(self):
        for arch, machine, flagged in (("i686", windows_programs.I386, True), ("x86_64", windows_programs.AMD64, None)):
            with self.subTest(arch=arch):
                with open(windows_programs.program(arch), "rb") as f:
                    found, characteristics = windows_programs.file_header(f.read())
                self.assertEqual(found, machine)
                if flagged:
                    self.assertTrue(characteristics & windows_programs.LARGE_ADDRESS_AWARE)


class HugePictureTest(unittest.TestCase):
    def setUp(self):
        self.s = session
        self.addCleanup(self.restore_program)
        self.exe = session.exe

    def restore_program(self):
        self.s.stop()
        self.s.exe = self.exe

    def start(self, program, files, args=()):
        self.s.exe = program
        folder = self.s.new_folder(files)
        self.root = os.path.join(folder, "pictures")
        self.s.start(args=list(args) + [harness.windows_path(self.root)], folder=folder)
        return folder

    def status(self):
        return self.s.status_texts() or [""] * 7

    def picture(self, size, name="huge.png"):
        path = os.path.join(fixtures, "%d.png" % size)
        if not os.path.exists(path):
            with open(path, "wb") as f:
                f.write(huge_png(size, size))
        with open(path, "rb") as f:
            return {"pictures/" + name: f.read()}

    def assert_shown_fitted(self, size):
        dimensions = "\t%dx%dx32" % (size, size)
        self.assertEqual(harness.wait_until(lambda: self.status()[1], dimensions, timeout=90, interval=0.25),
                         dimensions, "the picture did not show; errors.log: %r" % self.s.read_file("errors.log"))
        zoom = self.status()[2]
        self.assertTrue(zoom.endswith("%") and int(zoom.strip("\t%")) < 100, zoom)
        info = self.s.info()
        left, top = info["origin"]
        width, height = info["client"][2], info["client"][3] - 20
        for x, colour in ((left + width // 4, LEFT), (left + 3 * width // 4, RIGHT)):
            seen = self.s.call("pixel %d %d %d 8 5000" % (x, top + height // 2, rgb_value(colour)))
            self.assertTrue(seen["matched"], "0x%06x at x=%d, wanted 0x%06x" % (seen["rgb"], x, rgb_value(colour)))
        self.assertIsNone(self.s.read_file("errors.log"))
        self.assertEqual(self.s.close_main(60), 0)

    def test_the_32_bit_program_shows_a_picture_of_900_mb_that_it_cannot_without_the_flag(self):
        if not windows_programs.runs_32_bit():
            self.skipTest("this machine's Wine runs no 32-bit programs")
        program = windows_programs.program("i686")
        files = self.picture(15000)
        self.start(program, files)
        self.assert_shown_fitted(15000)

        with open(program, "rb") as f:
            files["Vistelo.exe"] = windows_programs.without_large_address_flag(f.read())
        self.start(program, files)
        self.assertTrue(harness.wait_until(lambda: self.s.exists("errors.log"), True, timeout=60),
                        "the picture did not fail without the flag")
        self.assertIn("huge.png", self.s.read_file("errors.log").decode("utf-16"))
        self.assertEqual(self.status()[1], "")

    def test_the_64_bit_program_shows_a_picture_of_1_gib(self):
        self.start(windows_programs.program("x86_64"), self.picture(16384))
        self.assert_shown_fitted(16384)


class ZoomLockTest(unittest.TestCase):
    def setUp(self):
        self.s = session
        self.addCleanup(session.stop)

    # Each picture at 200 % would be a bitmap of 384 MB, three of them with the ones
    # prepared ahead: past what even 4 GB hold once the imaging library's own copies are
    # counted. A picture enlarged beyond the program's size limits is prepared at its own
    # size and scaled only where it shows.
    def test_a_200_percent_zoom_lock_over_24_megapixel_jpegs_logs_nothing(self):
        if not windows_programs.runs_32_bit():
            self.skipTest("this machine's Wine runs no 32-bit programs")
        photo = os.path.join(fixtures, "photo.jpg")
        if not os.path.exists(photo):
            subprocess.run(["convert", "-size", "6000x4000", "gradient:#3060C0-#C06030", "-quality", "85", photo],
                           check=True, timeout=120)
        with open(photo, "rb") as f:
            data = f.read()
        count = 4
        folder = self.s.new_folder({"pictures/photo%d.jpg" % i: data for i in range(count)})
        self.s.start(args=["-z200", harness.windows_path(os.path.join(folder, "pictures"))], folder=folder)
        status = lambda: self.s.status_texts() or [""] * 7  # noqa: E731
        for i in range(count):
            wanted = ["\t6000x4000x24", "\t!200%", "\t%d/%d" % (i + 1, count)]
            got = harness.wait_until(lambda: [status()[1], status()[2], status()[4]], wanted, timeout=20, interval=0.25)
            self.assertEqual(got, wanted, "picture %d; errors.log: %r" % (i + 1, self.s.read_file("errors.log")))
            self.s.key(VK_NEXT)
        # The first comes round again, and the last pictures prepared ahead have had time.
        self.assertEqual(harness.wait_until(lambda: status()[4], "\t1/%d" % count, timeout=20), "\t1/%d" % count)
        self.assertIsNone(self.s.read_file("errors.log"))
        self.assertEqual(self.s.close_main(60), 0)


if __name__ == "__main__":
    unittest.main()
