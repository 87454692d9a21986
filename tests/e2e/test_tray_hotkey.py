"""The tray icon, the show/hide hotkey with its dialog, and single-instance
operation: the tray notification and the hotkey hide and show the window, the
hotkey is held while the program runs, the dialog shows the stored key and changes
it, and a second instance started with "-single" (or "...now") closes the first."""

import os
import subprocess
import unittest

import harness

WM_CLOSE = harness.WM_CLOSE
WM_COMMAND = harness.WM_COMMAND
WM_USER = 0x0400
WM_TRAY_NOTIFY = WM_USER + 1
WM_HOTKEY = 0x0312
WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_RBUTTONDOWN, WM_RBUTTONUP = 0x0200, 0x0201, 0x0202, 0x0204, 0x0205
BM_GETCHECK, BM_SETCHECK = 0x00F0, 0x00F1
WS_EX_APPWINDOW = 0x00040000
MOD_ALT, MOD_CONTROL, MOD_SHIFT = 1, 2, 4
VK_ESCAPE, VK_C, VK_F9 = 0x1B, 0x43, 0x78
CMD_TRAY_ICON, CMD_HOTKEY_DIALOG, CMD_CLOSE_OTHERS, CMD_STATUS_BAR = 1304, 1351, 1353, 1303
SHOW_HIDE_HOTKEY = 1351
PROMPT, BOX_CONTROL, BOX_SHIFT, BOX_ALT, BOX_WIN, CANCEL = 201, 411, 412, 413, 414, 203
DIALOG_TITLE = "Hide/Show HotKey"
# Windows calls the key "Esc"; Wine's keyboard driver gives it its X11 name.
ESC_NAMES = ("Esc", "Escape")

session = None


def setUpModule():
    global session
    session = harness.Session.for_module()


def ini_text(**hotkeys):
    lines = "".join("%s=%s\r\n" % item for item in hotkeys.items())
    return b"\xff\xfe" + ("[Hotkeys]\r\n" + lines).encode("utf-16-le")


class TrayHotkeyTest(unittest.TestCase):
    def setUp(self):
        self.s = session
        self.addCleanup(session.stop)

    # ---- programs

    def folder(self, name, ini=None):
        files = {"pictures/%s.bmp" % name: harness.bmp_bytes(64, 48)}
        if ini is not None:
            files["vistelo.ini"] = ini
        folder = self.s.new_folder(files)
        return folder, [harness.windows_path(os.path.join(folder, "pictures"))]

    def start(self, name="first", ini=None, args=()):
        folder, where = self.folder(name, ini)
        self.s.start(args=list(args) + where, folder=folder)
        return folder

    def caption(self, folder, name):
        return harness.windows_path(os.path.join(folder, "pictures", name + ".bmp")) + " - Vistelo"

    def start_other(self, name, ini=None, args=()):
        """Another instance beside the session's program; returns its folder, process
        and main window (found by the picture it shows)."""
        folder, where = self.folder(name, ini)
        exe = os.path.join(folder, os.path.basename(self.s.exe))
        with open(os.path.join(os.path.dirname(folder), "program.log"), "wb") as log:
            proc = harness._spawn([harness.WINE, exe] + list(args) + where, env=self.s.env, cwd=folder,
                                  stdin=subprocess.DEVNULL, stdout=log, stderr=log)
        self.addCleanup(harness.kill_group, proc)
        hwnd = self.s.call("find 30000 0 %s" % self.caption(folder, name), 60)["hwnd"]
        self.assertIsNotNone(hwnd, "the other instance showed no window")
        return folder, proc, hwnd

    def visible(self, hwnd=None):
        return self.s.info(hwnd)["visible"]

    def free(self, modifiers, key):
        return self.s.call("hotkey %d %d" % (modifiers, key))["free"]

    def saved(self, folder):
        with open(os.path.join(folder, "vistelo.ini"), "rb") as f:
            return f.read()[2:].decode("utf-16-le")

    def close(self):
        self.assertEqual(self.s.close_main(30), 0)

    # ---- the dialog

    def open_hotkey_dialog(self):
        self.s.post(WM_COMMAND, CMD_HOTKEY_DIALOG)
        box = self.s.dialog(timeout=10, caption=DIALOG_TITLE)
        self.assertIsNotNone(box, "the hotkey dialog did not open")
        controls = {c["id"]: c for c in self.s.call("children %s" % box["hwnd"])["children"]}
        return box["hwnd"], controls

    def prompt(self, dialog):
        """The key shown, or None once the dialog is gone."""
        reply = self.s.call_raw("children %s" % dialog)
        texts = [c["text"] for c in reply.get("children", []) if c["id"] == PROMPT]
        return texts[0] if texts else None

    def hold_key(self, dialog, vk, names):
        """Holds the key down until the dialog's poll has seen it (Wine may clear a key
        held while the dialog is still taking the focus)."""
        got = None
        for _ in range(3):
            self.s.call("hold %d 400" % vk)
            got = harness.wait_until(lambda: self.prompt(dialog) in names, True, timeout=2)
            if got:
                break
        self.assertIn(self.prompt(dialog), names)

    def wait_exit(self, proc, timeout=30):
        try:
            return proc.wait(timeout)
        except subprocess.TimeoutExpired:
            return None

    def checked(self, controls):
        return [self.s.send(BM_GETCHECK, hwnd=controls[i]["hwnd"]) for i in (BOX_CONTROL, BOX_SHIFT, BOX_ALT, BOX_WIN)]

    # ---- tests

    def toggle_twice(self, message, wparam, lparam, before=None):
        """Posts the message (after `before`, a message that must change nothing); the
        window must hide, and show again at the second one. Posted messages are taken
        in order, so one of `before` that toggled would leave the window shown."""
        if before is not None:
            self.s.post(*before)
        self.s.post(message, wparam, lparam)
        self.assertFalse(harness.wait_until(self.visible, False, timeout=5), "still visible")
        self.s.post(message, wparam, lparam)
        self.assertTrue(harness.wait_until(self.visible, True, timeout=5), "not shown again")

    def test_tray_click_and_hotkey_hide_and_show_the_window(self):
        self.start()
        tray_click, hotkey = (WM_TRAY_NOTIFY, 0, WM_LBUTTONDOWN), (WM_HOTKEY, SHOW_HIDE_HOTKEY, 0)
        for toggle in (tray_click, hotkey):
            with self.subTest(toggle=toggle):
                self.toggle_twice(*toggle)
        # Other mouse messages of the icon and other hotkey ids leave the window alone.
        for ignored in ((WM_TRAY_NOTIFY, 0, WM_MOUSEMOVE), (WM_TRAY_NOTIFY, 0, WM_LBUTTONUP),
                        (WM_TRAY_NOTIFY, 0, WM_RBUTTONDOWN), (WM_HOTKEY, 1352, 0)):
            with self.subTest(ignored=ignored):
                self.toggle_twice(*hotkey, before=ignored)
        self.close()

    def test_tray_right_click_opens_the_menu_at_the_cursor(self):
        self.start()
        # The pointer moved by the driver does not always reach the display before the
        # program asks where it is; a menu opened at the old place is closed and the
        # click made again.
        for _ in range(3):
            self.s.cursor(300, 200)
            self.s.post(WM_TRAY_NOTIFY, 0, WM_RBUTTONUP)
            menus = self.s.popups(timeout=5)
            self.assertEqual(len(menus), 1, "the menu did not open")
            if menus[0]["rect"][:2] == [300, 200]:
                break
            self.s.key(VK_ESCAPE, hwnd=menus[0]["hwnd"])
            harness.wait_until(lambda: self.s.popups(timeout=0), [], timeout=5)
        self.assertEqual(menus[0]["rect"][:2], [300, 200])
        self.s.key(VK_ESCAPE, hwnd=menus[0]["hwnd"])
        self.assertEqual(harness.wait_until(lambda: self.s.popups(timeout=0), [], timeout=5), [])
        self.close()

    def test_stored_hotkey_is_held_while_the_program_runs(self):
        # (stored hidemod, hidekey) -> the combination held and saved; a key a hotkey
        # never has makes the pair Alt+Esc.
        cases = [
            ({"hidemod": 6, "hidekey": VK_F9}, (MOD_CONTROL | MOD_SHIFT, VK_F9)),
            ({"hidemod": 2, "hidekey": 16}, (MOD_ALT, VK_ESCAPE)),
            ({"hidemod": 2, "hidekey": 13}, (MOD_ALT, VK_ESCAPE)),
            ({"hidemod": 16, "hidekey": 0}, (MOD_ALT, VK_ESCAPE)),
        ]
        for stored, held in cases:
            with self.subTest(stored=stored):
                self.assertTrue(self.free(*held), "taken before the start")
                folder = self.start(ini=ini_text(**stored))
                self.assertFalse(self.free(*held), "not held while running")
                self.close()
                self.assertTrue(self.free(*held), "still held after the end")
                self.assertIn("\r\nhidemod=%d\r\nhidekey=%d\r\n" % held, self.saved(folder))

    def test_hotkey_dialog_shows_the_stored_key_and_cancel_changes_nothing(self):
        folder = self.start()
        for button in (CANCEL, harness.IDCANCEL, harness.IDOK):
            with self.subTest(button=button):
                dialog, controls = self.open_hotkey_dialog()
                self.assertIn(controls[PROMPT]["text"], ESC_NAMES)
                self.assertEqual([controls[i]["text"] for i in (BOX_CONTROL, BOX_SHIFT, BOX_ALT, BOX_WIN)],
                                 ["Control", "Shift", "Alt", "Win"])
                self.assertEqual([controls[i]["text"] for i in (harness.IDOK, CANCEL)], ["&Ok", "&Cancel"])
                self.assertEqual(self.checked(controls), [0, 0, 1, 0])
                # OK without a change closes it as Cancel does.
                self.s.press(dialog, button)
                self.assertTrue(self.s.window_gone(dialog, timeout=5))
                self.assertFalse(self.free(MOD_ALT, VK_ESCAPE))
        self.close()
        self.assertIn("\r\nhidemod=1\r\nhidekey=27\r\n", self.saved(folder))

    def test_hotkey_dialog_takes_the_key_held_and_lets_the_old_one_go(self):
        folder = self.start()
        dialog, controls = self.open_hotkey_dialog()
        # Keys held to be picked do not act on the dialog: Esc does not cancel it, C is
        # not taken for the mnemonic of "&Cancel".
        for vk, names in ((VK_C, ("C",)), (VK_ESCAPE, ESC_NAMES), (VK_F9, ("F9",))):
            self.hold_key(dialog, vk, names)
            self.assertTrue(self.s.info(dialog)["visible"])
        # The hotkey pressed in the dialog, to be picked, does not hide the program
        # (the tray icon still does).
        self.toggle_twice(WM_TRAY_NOTIFY, 0, WM_LBUTTONDOWN, before=(WM_HOTKEY, SHOW_HIDE_HOTKEY))
        self.s.send(BM_SETCHECK, 1, hwnd=controls[BOX_CONTROL]["hwnd"])
        self.s.send(BM_SETCHECK, 0, hwnd=controls[BOX_ALT]["hwnd"])
        self.s.press(dialog, harness.IDOK)
        self.assertTrue(self.s.window_gone(dialog, timeout=5))
        self.assertFalse(self.free(MOD_CONTROL, VK_F9), "the new key is not held")
        self.assertTrue(self.free(MOD_ALT, VK_ESCAPE), "the old key is still held")
        self.s.post(WM_HOTKEY, SHOW_HIDE_HOTKEY)
        self.assertFalse(harness.wait_until(self.visible, False, timeout=5))
        self.s.post(WM_HOTKEY, SHOW_HIDE_HOTKEY)
        self.assertTrue(harness.wait_until(self.visible, True, timeout=5))
        self.close()
        self.assertIn("\r\nhidemod=2\r\nhidekey=120\r\n", self.saved(folder))

    def test_hotkey_dialog_keeps_the_old_key_when_the_new_one_is_taken(self):
        self.start()
        # Another instance holds Ctrl+F9.
        self.start_other("other", ini=ini_text(hidemod=MOD_CONTROL, hidekey=VK_F9))
        dialog, controls = self.open_hotkey_dialog()
        self.hold_key(dialog, VK_F9, ("F9",))
        self.s.send(BM_SETCHECK, 1, hwnd=controls[BOX_CONTROL]["hwnd"])
        self.s.send(BM_SETCHECK, 0, hwnd=controls[BOX_ALT]["hwnd"])
        self.s.press(dialog, harness.IDOK)
        box = self.s.dialog(timeout=10, owner=dialog)
        self.assertIsNotNone(box, "no message box")
        self.assertIn("Hotkey unavailable", box["texts"])
        self.s.press(box["hwnd"], harness.IDOK)
        self.assertTrue(self.s.window_gone(box["hwnd"], timeout=5))
        # The dialog stays open, and the old key is held again.
        self.assertTrue(self.s.info(dialog)["visible"])
        self.assertFalse(self.free(MOD_ALT, VK_ESCAPE), "the old key was let go")
        self.s.press(dialog, CANCEL)
        self.assertTrue(self.s.window_gone(dialog, timeout=5))
        self.assertFalse(self.free(MOD_ALT, VK_ESCAPE))
        self.close()

    def test_single_instance_start_closes_the_first_which_saves(self):
        first = self.start()
        self.assertFalse(os.path.exists(os.path.join(first, "vistelo.ini")))
        _, proc, hwnd = self.start_other("second", args=["-single"])
        self.assertEqual(self.s.wait_exit(30), 0, "the first instance did not end")
        # Each has a folder of its own: this file can only be the first one's.
        self.assertIn("\r\n[Hotkeys]\r\nhidemod=1\r\nhidekey=27\r\n", self.saved(first))
        # The second goes on, and holds the hotkey the first let go.
        self.assertTrue(self.s.info(hwnd)["visible"])
        self.assertFalse(self.free(MOD_ALT, VK_ESCAPE))
        self.s.post(WM_CLOSE, hwnd=hwnd)
        self.assertEqual(self.wait_exit(proc), 0)

    def test_single_instance_start_keeps_a_setting_changed_in_the_first(self):
        # Both copies are the same program with the same settings file.
        first = self.start()
        def has_status_bar(hwnd=None):
            try:
                return self.s.status_texts(hwnd) is not None
            except harness.HarnessError:  # asked while it was being taken away
                return True
        self.assertTrue(has_status_bar())
        self.s.post(WM_COMMAND, CMD_STATUS_BAR)
        self.assertFalse(harness.wait_until(has_status_bar, False, timeout=5), "the status bar stayed")
        exe = os.path.join(first, os.path.basename(self.s.exe))
        with open(os.path.join(os.path.dirname(first), "second.log"), "wb") as log:
            proc = harness._spawn([harness.WINE, exe, "-single", harness.windows_path(os.path.join(first, "pictures"))],
                                  env=self.s.env, cwd=first, stdin=subprocess.DEVNULL, stdout=log, stderr=log)
        self.addCleanup(harness.kill_group, proc)
        self.assertEqual(self.s.wait_exit(30), 0, "the first instance did not end")
        hwnd = self.s.call("find 30000 0 %s" % self.caption(first, "first"), 60)["hwnd"]
        self.assertIsNotNone(hwnd, "the second instance showed no window")
        # The second read what the first saved as it ended, and saves it again.
        self.assertTrue(self.s.sync(hwnd=hwnd))
        self.assertFalse(has_status_bar(hwnd), "the second copy has the status bar back")
        self.s.post(WM_CLOSE, hwnd=hwnd)
        self.assertEqual(self.wait_exit(proc), 0)
        self.assertIn("\r\nstatusbar=FALSE\r\n", self.saved(first))

    def test_close_others_now_spares_itself_and_other_programs(self):
        self.start()
        _, other, _ = self.start_other("other")
        self.s.call("decoy open Vistelo")
        self.addCleanup(lambda: self.s.call("decoy close"))
        self.s.post(WM_COMMAND, CMD_CLOSE_OTHERS)
        self.assertEqual(self.wait_exit(other), 0, "the other instance did not end")
        self.assertTrue(self.s.sync())
        self.assertTrue(self.visible())
        self.assertEqual(self.s.call("decoy count")["closes"], 0, "a dialog of another program was told to close")
        self.close()

    def tray_icon(self):
        return self.s.call("tray has %s 0" % self.s.program.hwnd)["icon"]

    def app_window(self):
        return self.s.info()["exstyle"] & WS_EX_APPWINDOW != 0

    def test_tray_icon_command_moves_between_icon_and_taskbar_button(self):
        folder = self.start(args=["-trayicon"])
        self.assertTrue(self.tray_icon())
        self.assertFalse(self.app_window())
        # Alt+I: (tray icon, taskbar button) after it.
        for icon in (False, True):
            with self.subTest(icon=icon):
                self.s.post(WM_COMMAND, CMD_TRAY_ICON)
                self.assertEqual(harness.wait_until(self.app_window, not icon, timeout=5), not icon)
                self.assertEqual(self.tray_icon(), icon)
                self.assertTrue(harness.wait_until(self.visible, True, timeout=5))
        self.close()
        self.assertIn("\r\ntrayicon=TRUE\r\n", self.saved(folder))

    def test_tray_icon_comes_back_with_a_new_taskbar(self):
        # (start with the icon, icon after "TaskbarCreated")
        for trayicon, icon in ((True, True), (False, False)):
            with self.subTest(trayicon=trayicon):
                self.start(args=["-trayicon" if trayicon else "-taskbar"])
                self.assertEqual(self.tray_icon(), icon)
                self.s.call("tray forget %s 0" % self.s.program.hwnd)
                self.assertFalse(self.tray_icon())
                self.s.call("tray created %s" % self.s.program.hwnd)
                # Taken in order, the hotkey's hiding and showing prove the message handled.
                self.toggle_twice(WM_HOTKEY, SHOW_HIDE_HOTKEY, 0)
                self.assertEqual(self.tray_icon(), icon)
                self.close()

if __name__ == "__main__":
    unittest.main()
