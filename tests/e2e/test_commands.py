"""Commands reached by keys and by the popup menu: stepping through the exhibit
with Page Down / Page Up / Home / End (and Shift and Ctrl), the slideshow running to
the end of the exhibit with "-loopexit", the right-click menu and its pins, and a
dialog opened and cancelled."""

import os
import time
import unittest

import harness

WM_CLOSE = harness.WM_CLOSE
WM_COMMAND = harness.WM_COMMAND
WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_MOUSEWHEEL = 0x0200, 0x0201, 0x0202, 0x020A
MK_LBUTTON = 0x0001
VK_RETURN, VK_ESCAPE = 0x0D, 0x1B
VK_PRIOR, VK_NEXT, VK_END, VK_HOME = 0x21, 0x22, 0x23, 0x24
VK_UP, VK_RIGHT, VK_DOWN = 0x26, 0x27, 0x28
VK_T = 0x54
VK_A, VK_F = 0x41, 0x46
VK_F3 = 0x72
VK_L, VK_R = 0x4C, 0x52
VK_ADD, VK_SUBTRACT = 0x6B, 0x6D
COUNT = 12

session = None


def setUpModule():
    global session
    session = harness.Session.for_module()


def pictures(count=COUNT):
    # Each a different colour, named so that the name order is the exhibit's order.
    return {"pictures/p%02d.bmp" % i: harness.bmp_bytes(64, 48, (20 * i, 255 - 20 * i, 128))
            for i in range(count)}


class CommandsTest(unittest.TestCase):
    def setUp(self):
        self.s = session
        self.addCleanup(session.stop)

    def start(self, count=COUNT, args=()):
        folder = self.s.new_folder(pictures(count))
        self.root = os.path.join(folder, "pictures")
        self.s.start(args=list(args) + [harness.windows_path(self.root)], folder=folder)
        return folder

    def caption_of(self, index):
        return harness.windows_path(os.path.join(self.root, "p%02d.bmp" % index)) + " - Vistelo"

    def wait_caption(self, index):
        wanted = self.caption_of(index)
        got = harness.wait_until(lambda: self.s.info()["caption"][:len(wanted)], wanted, timeout=10)
        self.assertEqual(got, wanted)

    def test_stepping_keys(self):
        self.start()
        self.wait_caption(0)
        # (key, modifiers, index shown after it); Shift steps 5, Ctrl 10, both wrap round.
        steps = [
            (VK_NEXT, "", 1),
            (VK_NEXT, "shift", 6),
            (VK_NEXT, "ctrl", 4),
            (VK_PRIOR, "", 3),
            (VK_PRIOR, "shift", 10),
            (VK_END, "", COUNT - 1),
            (VK_NEXT, "", 0),
            (VK_PRIOR, "", COUNT - 1),
            (VK_HOME, "", 0),
        ]
        for vk, mods, index in steps:
            with self.subTest(vk=vk, mods=mods):
                self.s.key(vk, mods)
                self.wait_caption(index)
        self.s.post(WM_CLOSE)
        self.assertEqual(self.s.wait_exit(30), 0)

    def test_slideshow_to_the_end_with_loopexit_ends_and_saves(self):
        self.start(count=3, args=["-slide", "-t1000", "-loopexit"])
        self.wait_caption(0)
        self.assertEqual(self.s.status_texts()[5], "\t1.00")
        # Three pictures of one second each; the program then ends by itself.
        self.assertEqual(self.s.wait_exit(20), 0)
        saved = self.s.read_file("vistelo.ini")[2:].decode("utf-16-le")
        for line in ("slide=TRUE", "timer=1000", "loop=2"):
            self.assertIn("\r\n" + line + "\r\n", saved)

    def test_slideshow_advances_and_toggles_off(self):
        self.start(count=3, args=["-slide", "-t1000"])
        self.wait_caption(0)
        self.wait_caption(1)
        self.s.post(WM_COMMAND, 1001)  # Slideshow off
        self.assertEqual(harness.wait_until(lambda: self.s.status_texts()[5], "\t!", timeout=5), "\t!")
        self.s.post(WM_CLOSE)
        self.assertEqual(self.s.wait_exit(30), 0)

    def open_menu(self):
        """Right click in the window; returns the menu and the point clicked."""
        menu, point = self.s.open_context_menu()
        self.assertIsNotNone(menu, "the popup menu did not open")
        return menu, point

    def menu_keys(self, menu, *keys):
        for vk in keys:
            self.s.key(vk, hwnd=menu["hwnd"])

    def test_menu_opens_and_esc_closes_it(self):
        self.start()
        self.wait_caption(0)
        menu, _ = self.open_menu()
        self.menu_keys(menu, VK_ESCAPE)
        self.assertTrue(self.s.window_gone(menu["hwnd"], timeout=5))
        self.assertEqual(self.s.popups(timeout=1), [])
        self.s.post(WM_CLOSE)
        self.assertEqual(self.s.wait_exit(30), 0)

    def test_pinned_submenu_reopens_alone_at_the_same_point(self):
        self.start()
        self.wait_caption(0)
        whole, point = self.open_menu()
        # Down to Pin, Down to the Slideshow submenu, Right into it (its Pin), Enter.
        self.menu_keys(whole, VK_DOWN, VK_DOWN, VK_RIGHT)
        harness.wait_until(lambda: len(self.s.popups(timeout=1)), 2, timeout=5)
        submenus = self.s.popups(timeout=1)
        self.assertEqual(len(submenus), 2, "the Slideshow submenu did not open")
        self.menu_keys(submenus[0], VK_RETURN)
        self.assertTrue(self.s.window_gone(whole["hwnd"], timeout=5))
        reopened = harness.wait_until(lambda: len(self.s.popups(timeout=1)), 1, timeout=5)
        self.assertEqual(reopened, 1, "the pinned submenu did not open again")
        alone = self.s.popups(timeout=1)[0]
        # The Slideshow submenu alone, at the point clicked (the taller whole menu
        # may have been moved up to fit the screen).
        self.assertEqual(alone["rect"][:2], point)
        whole_height = whole["rect"][3] - whole["rect"][1]
        self.assertLess(alone["rect"][3] - alone["rect"][1], whole_height)
        # Esc releases the pin: nothing opens again.
        self.menu_keys(alone, VK_ESCAPE)
        self.assertTrue(self.s.window_gone(alone["hwnd"], timeout=5))
        self.assertEqual(self.s.popups(timeout=1), [])
        self.s.post(WM_CLOSE)
        self.assertEqual(self.s.wait_exit(30), 0)

    def test_exit_from_the_pinned_menu_ends_the_program(self):
        self.start(args=["-nosave"])
        self.wait_caption(0)
        whole, _ = self.open_menu()
        # Pin the whole menu (its first item): it opens again at once.
        self.menu_keys(whole, VK_DOWN, VK_RETURN)
        self.assertTrue(self.s.window_gone(whole["hwnd"], timeout=5))
        self.assertEqual(harness.wait_until(lambda: len(self.s.popups(timeout=1)), 1, timeout=5), 1)
        again = self.s.popups(timeout=1)[0]
        # Up from the top wraps to the last item, Exit.
        self.menu_keys(again, VK_UP, VK_RETURN)
        self.assertEqual(self.s.wait_exit(30), 0)
        self.assertFalse(self.s.exists("vistelo.ini"))  # "-nosave" held to the end

    def test_switch_keys_change_what_is_saved(self):
        self.start(count=2)
        self.wait_caption(0)
        # (virtual key, modifiers, settings line saved at exit); each from its default.
        switches = [
            (ord("T"), "alt", "ontop=TRUE"),
            (ord("N"), "", "title=FALSE"),
            (ord("N"), "shift", "fullname=FALSE"),
            (ord("Q"), "", "quietautoscroll=TRUE"),
            (ord("T"), "", "transitions=TRUE"),
            (ord("R"), "ctrl+shift", "rotateaspect=FALSE"),
            (ord("O"), "ctrl", "exiforient=FALSE"),
            (ord("A"), "ctrl", "autorefresh=FALSE"),
            (ord("I"), "shift", "sortcase=TRUE"),
            (ord("V"), "alt", "sort=1"),
            (ord("K"), "ctrl", "sortby=0"),
            (ord("S"), "", "squeeze=FALSE"),
            (ord("S"), "shift", "stretch=TRUE"),
            (ord("1"), "ctrl", "layout=1"),
            (ord("I"), "", "statusbar=FALSE"),
            (ord("U"), "shift", "fullscreencursor=FALSE"),
            (0x7A, "shift", "fullscreenname=FALSE"),  # Shift+F11
            (ord("5"), "shift", "fullscreenlayout=5"),
            (ord("W"), "", "wrap=FALSE"),
        ]
        def saved_now():
            self.s.send(WM_COMMAND, 1501)  # Save Now
            return self.s.read_file("vistelo.ini")[2:].decode("utf-16-le")

        # Each key's effect is awaited before the next key, so no key is pressed
        # while the program is still busy with the one before.
        for vk, mods, line in switches:
            with self.subTest(line):
                self.s.key(vk, mods)
                wanted = "\r\n" + line + "\r\n"
                self.assertTrue(harness.wait_until(lambda: wanted in saved_now(), True, timeout=5))
        self.s.key(VK_ESCAPE)
        self.assertEqual(self.s.wait_exit(30), 0)
        saved = self.s.read_file("vistelo.ini")[2:].decode("utf-16-le")
        for _, _, line in switches:
            self.assertIn("\r\n" + line + "\r\n", saved)

    def test_slideshow_waits_while_a_dialog_is_open(self):
        self.start(count=3, args=["-slide", "-t3000"])
        self.wait_caption(0)
        self.s.key_until(VK_T, "ctrl", lambda: self.s.dialog(timeout=0) is not None, True)
        box = self.s.dialog(timeout=5)
        self.assertIsNotNone(box, "the timer dialog did not open")
        time.sleep(4)  # longer than the whole period
        self.assertEqual(self.s.info()["caption"][:len(self.caption_of(0))], self.caption_of(0))
        # Cancelled, the countdown starts again from the full period and then moves on.
        self.s.press(box["hwnd"], harness.IDCANCEL)
        self.assertTrue(self.s.window_gone(box["hwnd"], timeout=5))
        self.wait_caption(1)
        self.s.post(WM_CLOSE)
        self.assertEqual(self.s.wait_exit(30), 0)

    def test_cancelled_timer_dialog_changes_nothing(self):
        self.start(count=2)
        self.wait_caption(0)
        self.s.key_until(VK_T, "ctrl", lambda: self.s.dialog(timeout=0) is not None, True)
        box = self.s.dialog(timeout=5)
        self.assertIsNotNone(box, "the timer dialog did not open")
        fields = self.s.call("children %s" % box["hwnd"])["children"]
        self.assertEqual([c["text"] for c in fields if c["id"] == 202], ["5000"])
        self.s.press(box["hwnd"], harness.IDCANCEL)
        self.assertTrue(self.s.window_gone(box["hwnd"], timeout=5))
        self.s.post(WM_CLOSE)
        self.assertEqual(self.s.wait_exit(30), 0)
        saved = self.s.read_file("vistelo.ini")[2:].decode("utf-16-le")
        self.assertIn("\r\ntimer=5000\r\n", saved)

    def test_show_hide_key_is_held_while_the_program_runs(self):
        # Alt+Esc, the show/hide hotkey, is the program's while it runs and every other
        # program's again once it has ended.
        self.assertTrue(self.s.call("hotkey 1 27")["free"], "Alt+Esc is taken before the start")
        self.start(count=1)
        self.wait_caption(0)
        self.assertFalse(self.s.call("hotkey 1 27")["free"], "Alt+Esc is free while the program runs")
        self.s.post(WM_CLOSE)
        self.assertEqual(self.s.wait_exit(30), 0)
        self.assertTrue(self.s.call("hotkey 1 27")["free"], "Alt+Esc is still taken after the end")

    def test_rotate_and_zoom_keys(self):
        self.start(count=2)
        self.wait_caption(0)
        status = lambda: self.s.status_texts()[1:3]
        # (key, modifiers, dimensions part, zoom part) after each key, in order.
        steps = [
            (VK_R, "", "\t48x64x24", "\t100%"),
            (VK_ADD, "", "\t48x64x24", "\t110%"),
            (VK_ADD, "", "\t48x64x24", "\t120%"),
            (VK_SUBTRACT, "", "\t48x64x24", "\t110%"),
            (VK_L, "", "\t64x48x24", "\t110%"),
        ]
        for vk, mods, dims, zoom in steps:
            with self.subTest(vk=vk):
                self.s.key(vk, mods)
                self.assertEqual(harness.wait_until(status, [dims, zoom], timeout=5), [dims, zoom])
        # A zoomed picture names its drawn size in the caption.
        self.assertIn(" (Zoom: 70 x 52)", self.s.info()["caption"])  # 110 x 48 / 100, cut
        self.s.post(WM_CLOSE)
        self.assertEqual(self.s.wait_exit(30), 0)

    def test_drag_moves_the_window_and_holds_the_slideshow(self):
        self.start(count=3, args=["-slide", "-t3000"])
        self.wait_caption(0)
        info = self.s.info()
        x, y = info["origin"][0] + 10, info["origin"][1] + 10
        self.s.cursor(x, y)
        # Sent, not posted: each has been handled before the cursor moves on.
        self.s.send(WM_LBUTTONDOWN, MK_LBUTTON, (10 << 16) | 10)
        self.s.cursor(x + 40, y + 30)
        self.s.send(WM_MOUSEMOVE, MK_LBUTTON, (40 << 16) | 50)
        moved = [info["rect"][0] + 40, info["rect"][1] + 30, info["rect"][2] + 40, info["rect"][3] + 30]
        self.assertEqual(harness.wait_until(lambda: self.s.info()["rect"], moved, timeout=5), moved)
        # Held past the whole period: no advance while the button is down.
        held = self.s.status_texts()[5]
        time.sleep(4)
        self.assertEqual(self.s.info()["caption"][:len(self.caption_of(0))], self.caption_of(0))
        self.assertEqual(self.s.status_texts()[5], held)
        self.s.post(WM_LBUTTONUP, 0, (40 << 16) | 50)
        self.wait_caption(1)
        # The wheel zooms while it does not navigate: up zooms in, down zooms out.
        self.s.post(WM_MOUSEWHEEL, 120 << 16)
        self.assertEqual(harness.wait_until(lambda: self.s.status_texts()[2], "\t110%", timeout=5), "\t110%")
        self.s.post(WM_MOUSEWHEEL, (-120 & 0xFFFF) << 16)
        self.assertEqual(harness.wait_until(lambda: self.s.status_texts()[2], "\t100%", timeout=5), "\t100%")
        self.s.post(WM_CLOSE)
        self.assertEqual(self.s.wait_exit(30), 0)

    def find_dialog_answer(self, text, button):
        opened = lambda: self.s.dialog(timeout=0) is not None
        self.assertTrue(self.s.key_until(VK_F, "ctrl", opened, True), "the find/filter dialog did not open")
        box = self.s.dialog(timeout=5)
        fields = self.s.call("children %s" % box["hwnd"])["children"]
        edit = [c["hwnd"] for c in fields if c["id"] == 202][0]
        self.s.set_text(edit, text)
        self.s.press(box["hwnd"], button)
        self.assertTrue(self.s.window_gone(box["hwnd"], timeout=5))

    def wait_place(self, place):
        got = harness.wait_until(lambda: self.s.status_texts()[4], "\t" + place, timeout=10)
        self.assertEqual(got, "\t" + place)

    def view_exhibit(self, place):
        """Shift+A, which may be pressed again safely, until the status shows `place`."""
        got = self.s.key_until(VK_A, "shift", lambda: self.s.status_texts()[4], "\t" + place, timeout=5)
        self.assertEqual(got, "\t" + place)

    def test_find_filter_exclude_and_view_exhibit(self):
        self.start()
        self.wait_caption(0)
        # Filter (304) keeps p01 and p11; the picture on screen was dropped, so the
        # first of them comes.
        self.find_dialog_answer("1.bmp", 304)
        self.wait_place("1/2")
        self.wait_caption(1)
        # View Exhibit brings the whole list back at the place it had.
        self.view_exhibit("1/12")
        self.wait_caption(0)
        # Find Next repeats the search from the entry after the current one, and wraps.
        for index in (1, 11, 1):
            self.s.key(VK_F3)
            self.wait_caption(index)
        # Exclude (305) of every picture leaves the empty view; View Exhibit restores.
        self.find_dialog_answer(".bmp", 305)
        wanted = harness.windows_path(self.root) + " - Vistelo"
        self.assertEqual(harness.wait_until(lambda: self.s.info()["caption"], wanted, timeout=10), wanted)
        self.view_exhibit("2/12")
        self.wait_caption(1)
        self.s.post(WM_CLOSE)
        self.assertEqual(self.s.wait_exit(30), 0)


if __name__ == "__main__":
    unittest.main()
