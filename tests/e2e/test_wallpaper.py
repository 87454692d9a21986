"""The desktop wallpaper: the styles remember the user's wallpaper and Restore brings it
back, Clear removes it; the wallpaper file is the picture as the view sizes it for the
screen (or the window); "-fitwall" restyles and "-clearwall" clears without writing the
file; a picture that cannot be made says "Save failed" and leaves the old file and the
desktop values alone."""

import os
import re
import subprocess
import unittest

import harness

session = None
before = {}  # the desktop values the module found

DESKTOP = r"HKCU\Control Panel\Desktop"
NAMES = ("Wallpaper", "TileWallpaper", "WallpaperStyle", "PrevWallpaper", "PrevTileWallpaper")
USER_WALLPAPER = r"C:\users\Public\Pictures\lake.jpg"
WALL = "vistelowall.jpg"

CENTER, TILE, STRETCH, FIT, FILL, CLEAR, RESTORE = 1382, 1383, 1384, 1385, 1386, 1387, 1388
VK_R, VK_ADD = 0x52, 0x6B
WINDOWED = 1011
WM_HOTKEY, SHOW_HIDE_HOTKEY, WM_TRAY_NOTIFY, WM_LBUTTONDOWN = 0x0312, 1351, 0x0401, 0x0201


# ---- the desktop values, through Wine's own registry tool

def reg(*args):
    done = subprocess.run([harness.WINE, "reg"] + list(args), env=session.env, stdin=subprocess.DEVNULL,
                          capture_output=True, timeout=60)
    return done.stdout.decode("utf-8", "replace")


def desktop():
    values = {}
    # The key's own values come first, then its subkeys.
    text = reg("query", DESKTOP).replace("\r", "").split("\n\nHKEY_")[0]
    for line in text.splitlines():
        match = re.match(r"^    (\S+)    REG_\w+    (.*)$", line)
        if match and match.group(1) in NAMES:
            values[match.group(1)] = match.group(2)
    return values


def set_desktop(values):
    for name in NAMES:
        if name in values:
            reg("add", DESKTOP, "/v", name, "/t", "REG_SZ", "/d", values[name], "/f")
        else:
            reg("delete", DESKTOP, "/v", name, "/f")


def setUpModule():
    global session, before
    session = harness.Session.for_module()
    before = desktop()


def tearDownModule():
    # The prefix is shared: the next module finds the desktop as this one did.
    set_desktop(before)


class WallpaperTest(unittest.TestCase):
    def setUp(self):
        self.s = session
        self.addCleanup(session.stop)

    def wait_desktop(self, name, wanted, timeout=20):
        return harness.wait_until(lambda: desktop().get(name), wanted, timeout=timeout, interval=0.2)

    # ---- the program

    def start(self, width, height, args=()):
        user = {"Wallpaper": USER_WALLPAPER, "TileWallpaper": "1", "WallpaperStyle": "2"}
        set_desktop(user)
        self.assertEqual(desktop(), user)
        folder = self.s.new_folder({"pictures/p.bmp": harness.bmp_bytes(width, height)})
        self.picture = os.path.join(folder, "pictures", "p.bmp")
        self.s.start(args=list(args) + [harness.windows_path(self.picture)], folder=folder)
        prefix = harness.windows_path(self.picture) + " - Vistelo"
        self.assertEqual(harness.wait_until(lambda: self.s.info()["caption"][:len(prefix)], prefix, timeout=10),
                         prefix)
        self.own = harness.windows_path(self.s.path(WALL))

    def command(self, id):
        self.s.send(harness.WM_COMMAND, id)

    def wall_size(self):
        done = subprocess.run(["identify", "-format", "%w %h", self.s.path(WALL)], capture_output=True, timeout=30)
        return tuple(int(v) for v in done.stdout.split()) if done.returncode == 0 else None

    def written(self, id, style):
        """Runs a style command and waits until the file and the values say it is done."""
        stamp = os.stat(self.s.path(WALL)).st_mtime_ns if self.s.exists(WALL) else None
        self.command(id)
        got = self.wait_desktop("WallpaperStyle", style)
        self.assertEqual(got, style, "command %d left the style at %r" % (id, got))
        self.assertTrue(self.s.exists(WALL))
        self.assertNotEqual(os.stat(self.s.path(WALL)).st_mtime_ns, stamp, "the file was not written again")

    def same_path(self, a, b):
        return (a or "").lower() == (b or "").lower()

    # ---- tests

    def test_styles_remember_the_users_wallpaper_and_restore_and_clear_work(self):
        self.start(400, 200)
        self.written(CENTER, "0")
        values = desktop()
        self.assertTrue(self.same_path(values.get("Wallpaper"), self.own), values)
        self.assertEqual((values.get("TileWallpaper"), values.get("PrevWallpaper"), values.get("PrevTileWallpaper")),
                         ("0", USER_WALLPAPER, "1"))

        # The program's file is already the wallpaper: what it replaced stays remembered.
        self.written(FIT, "6")
        values = desktop()
        self.assertTrue(self.same_path(values.get("Wallpaper"), self.own), values)
        self.assertEqual((values.get("PrevWallpaper"), values.get("PrevTileWallpaper")), (USER_WALLPAPER, "1"))

        self.command(RESTORE)
        self.assertEqual(self.wait_desktop("Wallpaper", USER_WALLPAPER), USER_WALLPAPER)
        self.assertEqual(desktop(), {"Wallpaper": USER_WALLPAPER, "TileWallpaper": "1", "WallpaperStyle": "6",
                                     "PrevWallpaper": USER_WALLPAPER, "PrevTileWallpaper": "1"})

        self.command(CLEAR)
        self.assertEqual(self.wait_desktop("Wallpaper", ""), "")
        self.assertEqual(desktop(), {"Wallpaper": "", "TileWallpaper": "0", "WallpaperStyle": "6",
                                     "PrevWallpaper": USER_WALLPAPER, "PrevTileWallpaper": "1"})
        self.command(RESTORE)
        self.assertEqual(self.wait_desktop("Wallpaper", USER_WALLPAPER), USER_WALLPAPER)
        self.assertEqual(desktop().get("TileWallpaper"), "1")
        self.assertEqual(self.s.close_main(30), 0)

    def test_the_file_has_the_size_the_view_gives_the_picture(self):
        # The screen is 1024 x 768.
        def shrink_window():
            self.s.drag(0, 0, 640, 480)
            self.assertEqual(harness.wait_until(lambda: tuple(self.s.info()["rect"]), (0, 0, 640, 480), timeout=5),
                             (0, 0, 640, 480))

        def zoom_in():
            self.s.key(VK_ADD)
            self.assertIn("110%", harness.wait_until(lambda: self.s.status_texts()[2], "\t110%", timeout=5))

        def turn_right():
            self.s.key(VK_R)
            self.assertEqual(harness.wait_until(lambda: self.s.status_texts()[1][:9], "\t800x1600", timeout=5),
                             "\t800x1600")

        cases = [
            # name, picture, options, what the user does first, the wallpaper's size
            ("wrapped window: fitted to the screen", (1600, 800), [], None, (1024, 512)),
            ("unwrapped window: fitted to the window", (1600, 800), ["-nowrap"], shrink_window, (640, 320)),
            ("zoomed by the user", (200, 100), [], zoom_in, (220, 110)),
            ("turned upright: the screen's height", (1600, 800), [], turn_right, (384, 768)),
            ("small picture: its own size", (300, 200), [], None, (300, 200)),
        ]
        for name, (width, height), args, prepare, size in cases:
            with self.subTest(name):
                self.start(width, height, args)
                if prepare:
                    prepare()
                self.written(TILE, "0")
                self.assertEqual(desktop().get("TileWallpaper"), "1")
                self.assertEqual(self.wall_size(), size)
                self.assertEqual(self.s.close_main(30), 0)

    def test_wallpaper_options_act_at_start_without_writing_the_file(self):
        remembered = {"PrevWallpaper": USER_WALLPAPER, "PrevTileWallpaper": "1"}
        cases = [
            # option, whether the program's file becomes the wallpaper, the other values
            ("-fitwall", True, dict(remembered, TileWallpaper="0", WallpaperStyle="6")),
            ("-clearwall", False, dict(remembered, TileWallpaper="0", WallpaperStyle="2")),
        ]
        for option, own_file, rest in cases:
            with self.subTest(option):
                self.start(400, 200, [option])
                values = desktop()
                wallpaper = values.pop("Wallpaper", None)
                if own_file:
                    self.assertTrue(self.same_path(wallpaper, self.own), wallpaper)
                else:
                    self.assertEqual(wallpaper, "")
                self.assertEqual(values, rest)
                self.assertFalse(self.s.exists(WALL))
                self.assertEqual(self.s.close_main(30), 0)

    def test_a_pasted_picture_becomes_the_wallpaper(self):
        self.start(400, 200, ["-noautorefresh"])
        self.assertTrue(self.s.call("clipput 160 120 %d" % 0x10E010)["ok"])
        self.s.key(ord("V"), "ctrl")
        pasted = "Clipboard_Image - Vistelo"
        self.assertEqual(harness.wait_until(lambda: self.s.info()["caption"], pasted, timeout=10), pasted)
        self.written(CENTER, "0")
        self.assertIsNone(self.s.dialog(timeout=1), "a message after the wallpaper")
        done = subprocess.run(["convert", self.s.path(WALL), "-gravity", "center", "-crop", "1x1+0+0", "-format",
                               "%[fx:int(255*r)] %[fx:int(255*g)]", "info:"], capture_output=True, timeout=30)
        red, green = (int(v) for v in done.stdout.split())
        self.assertLess(red, 0x40)
        self.assertGreater(green, 0xC0)
        self.assertEqual(self.s.close_main(30), 0)

    def test_failed_picture_says_so_and_changes_nothing(self):
        def remove_picture():
            os.remove(self.picture)

        def freeze_wallpaper_file():
            os.chmod(self.s.path(WALL), 0o444)

        for name, fail in (("picture gone", remove_picture), ("wallpaper file read-only", freeze_wallpaper_file)):
            with self.subTest(name):
                self.start(400, 200, ["-noautorefresh"])
                self.written(CENTER, "0")
                old = self.s.read_file(WALL)
                values = desktop()
                names = sorted(os.listdir(self.s.program.folder))
                fail()
                self.command(STRETCH)
                box = self.s.dialog(timeout=20)
                self.assertIsNotNone(box, "no message after a failed wallpaper")
                self.assertEqual(box["caption"], "Vistelo")
                self.assertIn("Save failed", box["texts"])
                self.s.press(box["hwnd"], harness.IDOK)
                self.assertTrue(self.s.window_gone(box["hwnd"], timeout=5))
                self.assertEqual(self.s.read_file(WALL), old)
                self.assertEqual(desktop(), values)
                self.assertEqual(sorted(os.listdir(self.s.program.folder)), names, "a file left behind")
                self.assertEqual(self.s.close_main(30), 0)

    def test_wallpaper_mode_runs_hidden_and_its_menu_leads_back(self):
        set_desktop({"Wallpaper": USER_WALLPAPER, "TileWallpaper": "1", "WallpaperStyle": "2"})
        folder = self.s.new_folder({"pictures/p.bmp": harness.bmp_bytes(300, 200)})
        picture = harness.windows_path(os.path.join(folder, "pictures", "p.bmp"))
        own = harness.windows_path(os.path.join(folder, WALL))

        def started_hidden(args):
            self.s.start(args=args + [picture], folder=folder, wait_window=False)
            self.s.main_window(hidden=True)
            got = harness.wait_until(lambda: self.same_path(desktop().get("Wallpaper"), own), True, timeout=20,
                                     interval=0.2)
            self.assertTrue(got, "the picture did not become the wallpaper: %r" % desktop())
            self.assertEqual(self.wall_size(), (300, 200))
            self.assertFalse(self.s.info()["visible"])
            # The caption, which the icon's tip follows, names the picture on the desktop.
            self.assertTrue(self.s.info()["caption"].startswith(picture), self.s.info()["caption"])
            # The icon is the way back; its click and the hotkey do nothing in this mode.
            self.assertTrue(self.s.call("tray has %s 0" % self.s.program.hwnd)["icon"])
            self.s.send(WM_TRAY_NOTIFY, 0, WM_LBUTTONDOWN)
            self.s.send(WM_HOTKEY, SHOW_HIDE_HOTKEY, 0)
            self.assertFalse(self.s.info()["visible"])

        def saved_layer():
            text = self.s.read_file("vistelo.ini")[2:].decode("utf-16-le")
            return re.search(r"\r\nlayer=(\d+)\r\n", text).group(1)

        started_hidden(["-wallpaper"])
        self.assertEqual(self.s.close_main(30), 0)
        self.assertEqual(saved_layer(), "2")

        # Stored, the mode comes back at the next start; "Windowed" from the icon's menu
        # shows the window and takes the icon away.
        os.remove(os.path.join(folder, WALL))
        started_hidden([])
        self.command(WINDOWED)
        self.assertTrue(harness.wait_until(lambda: self.s.info()["visible"], True, timeout=10))
        self.assertFalse(self.s.call("tray has %s 0" % self.s.program.hwnd)["icon"])
        self.assertEqual(self.s.close_main(30), 0)
        self.assertEqual(saved_layer(), "0")


if __name__ == "__main__":
    unittest.main()
