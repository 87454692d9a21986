"""Ending the program while it is busy: a close or Esc while the window waits for a
walk's first pictures, a key pressed during that wait, and the end of the logon
while a dialog is open. Each ends at once with the settings saved, and no key is
lost.

The slow tree holds a folder of shortcut files that lead nowhere before the folder
with the pictures: the walk reads every one of them, which takes Wine a few seconds,
so the window is still waiting when the test acts.
"""

import os
import time
import unittest

import harness
from harness import WM_CLOSE, WM_COMMAND, WM_ENDSESSION

BROKEN_SHORTCUTS = 12000
PICTURES = 7
CMD_VIEW_DESKTOP, CMD_TIMER = 1102, 1002
VK_ESCAPE, VK_NEXT = 0x1B, 0x22

session = None
slow_tree = None


def setUpModule():
    global session, slow_tree
    session = harness.Session.for_module()
    slow_tree = os.path.join(session.root, "slow")
    os.makedirs(os.path.join(slow_tree, "a"))
    os.makedirs(os.path.join(slow_tree, "z"))
    garbage = b"not a shortcut " * 8
    for i in range(BROKEN_SHORTCUTS):
        with open(os.path.join(slow_tree, "a", "link%05d.lnk" % i), "wb") as f:
            f.write(garbage)
    for i in range(PICTURES):
        with open(os.path.join(slow_tree, "z", "%d.bmp" % (i + 1)), "wb") as f:
            f.write(harness.bmp_bytes(32, 24, (30 * i, 90, 200)))



class ClosingTest(unittest.TestCase):
    def setUp(self):
        self.s = session
        self.addCleanup(session.stop)

    def saved_text(self):
        data = self.s.read_file("vistelo.ini")
        self.assertIsNotNone(data, "settings not saved")
        return data[2:].decode("utf-16-le")

    def start_then_view_slow_tree(self):
        """Starts on one picture, then View Desktop on the slow tree: the window waits."""
        ini = harness.settings_bytes(["[Tweak]", "desktop=" + harness.windows_path(slow_tree)])
        self.s.start(files={"vistelo.ini": ini, "pictures/one.bmp": harness.bmp_bytes(40, 30)})
        self.assertEqual(harness.wait_until(lambda: (self.s.status_texts() or [""] * 5)[4], "\t1/1", timeout=10),
                         "\t1/1")
        self.s.post(WM_COMMAND, CMD_VIEW_DESKTOP)
        time.sleep(0.5)  # the wait has begun; the walk needs seconds more

    def test_close_while_waiting_for_the_first_picture(self):
        self.s.start(args=[harness.windows_path(slow_tree)], wait_window=False)
        self.s.main_window(timeout=30, hidden=True)
        time.sleep(0.3)
        self.s.post(WM_CLOSE)
        self.assertEqual(self.s.wait_exit(1.0), 0, "the close waited for the walk")
        self.assertIn("[Settings]", self.saved_text())

    def test_esc_during_a_rebuild_ends_the_program_at_once(self):
        self.start_then_view_slow_tree()
        self.s.key(VK_ESCAPE)
        self.assertEqual(self.s.wait_exit(1.0), 0, "Esc was lost or waited for the walk")
        self.assertIn("[Settings]", self.saved_text())

    def test_key_during_a_rebuild_acts_once_the_pictures_are_in(self):
        # Shift steps five: the key keeps the modifier it was pressed with.
        self.start_then_view_slow_tree()
        self.s.key(VK_NEXT, "shift")
        place = harness.wait_until(lambda: (self.s.status_texts() or [""] * 5)[4], "\t6/%d" % PICTURES, timeout=20)
        self.assertEqual(place, "\t6/%d" % PICTURES)
        self.s.post(WM_CLOSE)
        self.assertEqual(self.s.wait_exit(15), 0)

    def test_end_of_logon_while_a_dialog_is_open(self):
        self.s.start(files={"pictures/one.bmp": harness.bmp_bytes(40, 30)})
        self.s.post(WM_COMMAND, CMD_TIMER)
        self.assertIsNotNone(self.s.dialog(timeout=5, caption="Slideshow Timer"), "the timer dialog did not open")
        self.s.send(WM_ENDSESSION, 1, 0, timeout_ms=10000)
        self.assertEqual(self.s.wait_exit(5), 0, "the program did not end with the logon")
        self.assertIn("\r\ntimer=5000\r\n", self.saved_text())


if __name__ == "__main__":
    unittest.main()
