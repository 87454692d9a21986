"""The program on a 144-DPI screen (150 %): what is sized in screen units is one and a
half times its 96-DPI size, while a picture at 100 % is one screen pixel per picture
pixel. The screen's DPI is the prefix's, set for this module alone (see harness.Session);
the 96-DPI figures to compare with are measured first, in a session of Wine's default."""

import os
import struct
import subprocess
import time
import unittest

import harness

HIGH_DPI = 144
RED, GREEN, BLUE, YELLOW, CYAN = (0xE0, 0x10, 0x10), (0x10, 0xC0, 0x10), (0x10, 0x10, 0xE0), \
    (0xE0, 0xE0, 0x10), (0x10, 0xE0, 0xE0)
FULLSCREEN = 1012

session = None
at_96 = {}


def framed_bmp(width, height, inside, frame):
    """A BMP of `inside` with a one-pixel `frame`: scaled by anything but 1, the frame
    is lost or doubled."""
    stride = (width * 3 + 3) & ~3
    rows = []
    for y in range(height):
        row = b""
        for x in range(width):
            rgb = frame if x in (0, width - 1) or y in (0, height - 1) else inside
            row += bytes((rgb[2], rgb[1], rgb[0]))
        rows.append(row + b"\0" * (stride - width * 3))
    pixels = b"".join(rows)  # bottom-up rows: symmetrical, so the order does not matter
    header = b"BM" + struct.pack("<IHHI", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    return header + info + pixels


def grab(s, rect):
    """The screen's pixels in rect (left, top, right, bottom): (width, rows of RGB tuples)."""
    left, top, right, bottom = rect
    width, height = right - left, bottom - top
    shot = s.screenshot()
    raw = subprocess.run(["convert", shot, "-crop", "%dx%d+%d+%d" % (width, height, left, top), "+repage",
                          "-depth", "8", "rgb:-"], capture_output=True, check=True, timeout=60).stdout
    os.remove(shot)
    return [[tuple(raw[(y * width + x) * 3:(y * width + x) * 3 + 3]) for x in range(width)] for y in range(height)]


def near(a, b, tolerance=40):
    return all(abs(p - q) <= tolerance for p, q in zip(a, b))


def box_of(rows, wanted, origin=(0, 0)):
    """The bounding box (left, top, right, bottom; screen coordinates) of the pixels for
    which wanted(rgb) holds, or None."""
    xs, ys = [], []
    for y, row in enumerate(rows):
        for x, rgb in enumerate(row):
            if wanted(rgb):
                xs.append(x)
                ys.append(y)
    if not xs:
        return None
    return (origin[0] + min(xs), origin[1] + min(ys), origin[0] + max(xs) + 1, origin[1] + max(ys) + 1)


def status_bar_height(s):
    bar = s.call("status %s" % s.program.hwnd)["hwnd"]
    rect = s.info(bar)["rect"]
    return rect[3] - rect[1]


def start_on(s, pictures, settings=()):
    files = {"pictures/" + name: data for name, data in pictures.items()}
    files["vistelo.ini"] = harness.settings_bytes(list(settings))
    folder = s.new_folder(files)
    first = harness.windows_path(os.path.join(folder, "pictures", sorted(pictures)[0]))
    s.start(args=[first], folder=folder)
    wanted = first + " - Vistelo"
    if harness.wait_until(lambda: s.info()["caption"], wanted, timeout=15) != wanted:
        raise AssertionError("the picture did not come: %s" % s.info()["caption"])
    s.sync()


def screen_name_height(s):
    """The height of the file name's text in fullscreen, drawn white over black."""
    start_on(s, {"a.bmp": harness.bmp_bytes(100, 100, BLUE)})
    s.post(harness.WM_COMMAND, FULLSCREEN)
    screen = s.metrics()

    def measure():
        rows = grab(s, (0, 0, screen["cxscreen"], 80))
        box = box_of(rows, lambda rgb: min(rgb) > 200)
        return None if box is None else box[3] - box[1]
    # The fullscreen view may take a moment to be painted.
    height = None
    deadline = time.monotonic() + 10
    while height is None and time.monotonic() < deadline:
        height = measure()
    s.close_main()
    return height


def measure_at_96():
    with harness.Session() as s:
        start_on(s, {"a.bmp": harness.bmp_bytes(300, 200, RED)})
        at_96["status"] = status_bar_height(s)
        at_96["edges"] = s.call("status %s" % s.program.hwnd)["edges"]
        s.close_main()
        at_96["name"] = screen_name_height(s)


def setUpModule():
    global session
    measure_at_96()
    session = harness.Session.for_module(dpi=HIGH_DPI)


class HighDpiTest(unittest.TestCase):
    def setUp(self):
        self.s = session
        self.addCleanup(session.stop)

    def test_the_screen_runs_at_the_dpi_asked_for(self):
        self.assertEqual(self.s.metrics()["dpi"], HIGH_DPI)

    def test_the_manifest_asks_for_per_monitor_awareness(self):
        # What Windows reads at start (Wine draws nothing blurred either way, so only the
        # declaration can be checked here): the second kind with the first behind it, and
        # "true/pm" for Windows 8.1 and 7.
        declared = self.s.call("manifest %s" % harness.windows_path(self.s.exe))
        self.assertEqual(declared["dpiAwareness"].replace(" ", "").lower(), "permonitorv2,permonitor")
        self.assertEqual(declared["dpiAware"].lower(), "true/pm")

    def test_the_status_bar_is_one_and_a_half_times_as_high_and_wide(self):
        start_on(self.s, {"a.bmp": harness.bmp_bytes(300, 200, RED)})
        height = status_bar_height(self.s)
        self.assertLessEqual(abs(height - 1.5 * at_96["status"]), 2, (height, at_96["status"]))
        edges = self.s.call("status %s" % self.s.program.hwnd)["edges"]
        self.assertEqual(len(edges), len(at_96["edges"]))
        for edge, edge_96 in zip(edges[:-1], at_96["edges"][:-1]):
            self.assertLessEqual(abs(edge - 1.5 * edge_96), 1, (edges, at_96["edges"]))
        self.assertEqual(edges[-1], -1)

    def test_a_picture_at_100_percent_is_one_screen_pixel_per_picture_pixel(self):
        # Wrapped: the client area is the picture, its frame one pixel wide on every side.
        start_on(self.s, {"a.bmp": framed_bmp(300, 200, RED, GREEN)})
        info = self.s.info()
        bar = status_bar_height(self.s)
        self.assertEqual((info["client"][2], info["client"][3] - bar), (300, 200))
        self.assertEqual(self.s.status_texts()[2], "\t100%")
        x, y = info["origin"]
        rows = grab(self.s, (x, y, x + 300, y + 200))
        for px, py in ((0, 0), (299, 0), (0, 199), (299, 199), (150, 0), (0, 100)):
            self.assertTrue(near(rows[py][px], GREEN), (px, py, rows[py][px]))
        for px, py in ((1, 1), (298, 1), (1, 198), (298, 198), (150, 100)):
            self.assertTrue(near(rows[py][px], RED), (px, py, rows[py][px]))
        self.s.close_main()

        # In a larger window (Wrap off) the picture covers exactly 300 x 200 of its view.
        start_on(self.s, {"a.bmp": framed_bmp(300, 200, RED, GREEN)},
                 ["[Image]", "wrap=FALSE", "[Position]", "left=100", "top=100", "right=800", "bottom=650"])
        info = self.s.info()
        x, y = info["origin"]
        width, height = info["client"][2], info["client"][3] - status_bar_height(self.s)
        self.assertGreater(width, 300)
        rows = grab(self.s, (x, y, x + width, y + height))
        box = box_of(rows, lambda rgb: max(rgb) > 0x30)
        self.assertIsNotNone(box)
        self.assertEqual((box[2] - box[0], box[3] - box[1]), (300, 200))

    def test_a_move_to_a_200_percent_monitor_wraps_the_picture_again(self):
        # As Windows does when the window reaches a monitor of 192 DPI: the suggested
        # rectangle is the window grown to the new scale; the window takes it, and then
        # the picture, still at 100 %, is wrapped again with the frame and status bar of
        # the new DPI. The same while the user drags the window there: Wrap stays on.
        for dragged in (False, True):
            with self.subTest(dragged=dragged):
                start_on(self.s, {"a.bmp": framed_bmp(300, 200, RED, GREEN)})
                left, top, right, bottom = self.s.info()["rect"]
                if dragged:
                    self.s.send(harness.WM_ENTERSIZEMOVE)
                self.s.call("dpichanged %s 192 %d %d %d %d" % (self.s.program.hwnd, left, top,
                                                               left + (right - left) * 4 // 3,
                                                               top + (bottom - top) * 4 // 3))
                if dragged:
                    self.s.send(harness.WM_EXITSIZEMOVE)
                self.s.sync()
                # Its font at 192 DPI; Wine's status bar keeps borders of the screen's 144.
                bar = status_bar_height(self.s)
                self.assertTrue(1.75 * at_96["status"] <= bar <= 2 * at_96["status"] + 2, (bar, at_96["status"]))
                edges = self.s.call("status %s" % self.s.program.hwnd)["edges"]
                self.assertEqual(edges[:-1], [2 * edge for edge in at_96["edges"][:-1]])
                info = self.s.info()
                self.assertEqual((info["client"][2], info["client"][3] - bar), (300, 200))
                self.assertEqual(self.s.status_texts()[2], "\t100%")
                self.s.close_main()

    def test_the_fullscreen_name_is_taller_than_at_96_dpi(self):
        height = screen_name_height(self.s)
        self.assertIsNotNone(height)
        self.assertIsNotNone(at_96["name"])
        self.assertGreaterEqual(height, 1.3 * at_96["name"], (height, at_96["name"]))

    def test_catalog_cells_do_not_overlap_their_labels(self):
        colours = {"a.bmp": RED, "b.bmp": GREEN, "c.bmp": BLUE, "d.bmp": YELLOW, "e.bmp": CYAN,
                   "f.bmp": RED, "g.bmp": GREEN}
        pictures = {name: harness.bmp_bytes(300, 200 if i % 2 else 300, rgb)
                    for i, (name, rgb) in enumerate(sorted(colours.items()))}
        start_on(self.s, pictures)
        self.s.key(ord("C"))
        catalog = self.s.dialog(timeout=10, owner=0)
        self.assertIsNotNone(catalog)
        window = self.s.info(catalog["hwnd"])
        work = self.s.metrics()["work"]
        # Made for 96 DPI, the template would be taller than this screen.
        self.assertLessEqual(window["rect"][3] - window["rect"][1], work[3] - work[1])
        children = self.s.call("children %s" % catalog["hwnd"])["children"]
        list_view = [c for c in children if c["class"] == "SysListView32"][0]["hwnd"]
        items = self.s.call("items %s 0 %d" % (list_view, len(pictures)))
        self.assertEqual(items["count"], len(pictures))
        left, top, right, bottom = self.s.info(list_view)["rect"]
        names = sorted(colours)

        def thumbnails():
            rows = grab(self.s, (left, top, right, bottom))
            found = []
            for i, name in enumerate(names):
                icon = items["rects"][i]
                if icon[3] > bottom:
                    continue  # scrolled out of view
                label = items["labels"][i]
                # The item's area: its icon and label, and as far again around them.
                area = (icon[0] - 20, icon[1] - 20, icon[2] + 20, label[3] + 20)
                cut = [row[max(0, area[0] - left):area[2] - left]
                       for row in rows[max(0, area[1] - top):area[3] - top]]
                box = box_of(cut, lambda rgb, c=colours[name]: near(rgb, c, 30),
                             (max(left, area[0]), max(top, area[1])))
                found.append((name, box, label))
            return found
        # The thumbnails are made on workers and drawn as they come.
        found = []
        deadline = time.monotonic() + 15
        while time.monotonic() < deadline:
            found = thumbnails()
            if found and all(box for _, box, _ in found):
                break
            time.sleep(0.3)
        self.assertTrue(found and all(box for _, box, _ in found), found)
        for name, box, _ in found:
            # The default thumbnail size follows the DPI: 100 pixels at 96 DPI, 150 here.
            self.assertEqual(max(box[2] - box[0], box[3] - box[1]), 150, (name, box))
            for other, _, label in found:
                overlap = min(box[2], label[2]) > max(box[0], label[0]) and \
                    min(box[3], label[3]) > max(box[1], label[1])
                self.assertFalse(overlap, (name, box, other, label))

        # Moved to a 200 % monitor: the status bar's parts and the spacing of the cells
        # grow with the DPI; the thumbnails keep their 150 pixels.
        pitch = items["rects"][1][0] - items["rects"][0][0]
        self.s.call("dpichanged %s 192 %d %d %d %d" % ((catalog["hwnd"],) + tuple(window["rect"])))
        self.s.sync(catalog["hwnd"])
        self.assertEqual(self.s.call("status %s" % catalog["hwnd"])["edges"], [40, 240, -1])
        moved = self.s.call("items %s 0 2" % list_view)
        self.assertEqual(moved["rects"][1][0] - moved["rects"][0][0], pitch + 21)
        self.s.key(0x1B, hwnd=list_view)
        self.assertTrue(self.s.window_gone(catalog["hwnd"], 10))


if __name__ == "__main__":
    unittest.main()
