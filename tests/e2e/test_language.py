"""The language file: "vistelo.lang.ini" beside the program translates menu items with
their key labels (the keys still act), dialog titles and buttons, and message box
texts; a "%s" in a translation is shown as it stands; without the file the English
texts stand."""

import os
import unittest

import harness

VK_NEXT, VK_ESCAPE, VK_DELETE, IDCANCEL = 0x22, 0x1B, 0x2E, 2
LONG_PIN = "\u00C9pingler ce menu pour qu'il reste ouvert"

session = None


def setUpModule():
    global session
    session = harness.Session.for_module()


def language_file(encoding):
    text = ("[Language]\r\nVistelo=2.00\r\nLanguage=Fran\u00e7ais\r\n"
            "[Menu Items]\r\npin=" + LONG_PIN + "\r\n"
            "Next\tPage Down=Suivante\tPage suiv.\r\n"
            "[Dialogs]\r\nGo To=Aller \u00e0\r\n&Ok=&D'accord\r\n"
            "[Messages]\r\nRecycle=%s Mettre \u00e0 la corbeille\r\n")
    if encoding == "utf-16":
        return ("\ufeff" + text).encode("utf-16-le")
    return text.encode("utf-8")


class LanguageTest(unittest.TestCase):
    def setUp(self):
        self.s = session
        self.addCleanup(session.stop)

    def start(self, files):
        pictures = {"pictures/%s.bmp" % n: harness.bmp_bytes(20, 20, (0x30 * i, 0x80, 0x40)) for i, n in enumerate("abc")}
        pictures.update(files)
        self.folder = self.s.new_folder(pictures)
        self.s.start(args=[harness.windows_path(os.path.join(self.folder, "pictures"))], folder=self.folder)
        wanted = harness.windows_path(os.path.join(self.folder, "pictures", "a.bmp")) + " - Vistelo"
        self.assertEqual(harness.wait_until(lambda: self.s.info()["caption"], wanted, timeout=10), wanted)

    def menu_width(self):
        menu, _ = self.s.open_context_menu()
        self.assertIsNotNone(menu, "the popup menu did not open")
        self.s.key(VK_ESCAPE, hwnd=menu["hwnd"])
        self.assertTrue(self.s.window_gone(menu["hwnd"], timeout=5))
        left, _, right, _ = menu["rect"]
        return right - left

    def texts_seen(self):
        """The Go To dialog's title and buttons, and the Recycle question's text."""
        self.s.key(ord("G"), "ctrl")
        box = self.s.dialog(timeout=10)
        self.assertIsNotNone(box, "no Go To dialog")
        self.s.press(box["hwnd"], IDCANCEL)
        self.assertTrue(self.s.window_gone(box["hwnd"], timeout=5))
        self.s.key(VK_DELETE)
        question = self.s.dialog(timeout=10)
        self.assertIsNotNone(question, "no Recycle question")
        self.s.press(question["hwnd"], IDCANCEL)
        self.assertTrue(self.s.window_gone(question["hwnd"], timeout=5))
        return box, question

    def ok_text(self, box):
        return [b["text"] for b in box["buttons"] if b["id"] == 1]

    def test_the_language_file_translates_menus_dialogs_and_messages_and_without_it_english_stands(self):
        self.start({})
        english_width = self.menu_width()
        box, question = self.texts_seen()
        self.assertEqual(box["caption"], "Go To")
        self.assertEqual(self.ok_text(box), ["&Ok"])
        self.assertTrue(any(t.startswith("Recycle ") for t in question["texts"]), question)
        self.s.post(harness.WM_CLOSE)
        self.assertEqual(self.s.wait_exit(30), 0)

        for encoding in ("utf-16", "utf-8"):
            with self.subTest(encoding=encoding):
                self.start({"vistelo.lang.ini": language_file(encoding)})
                # The long Pin at the top of the menu widens it.
                self.assertGreater(self.menu_width(), english_width + 40)
                box, question = self.texts_seen()
                self.assertEqual(box["caption"], "Aller \u00e0")
                self.assertEqual(self.ok_text(box), ["&D'accord"])
                # "%s" in a translation is text, not a place for a value.
                self.assertTrue(any(t.startswith("%s Mettre \u00e0 la corbeille ") for t in question["texts"]),
                                question)
                # The key label changed; the key did not.
                self.s.key(VK_NEXT)
                wanted = harness.windows_path(os.path.join(self.folder, "pictures", "b.bmp")) + " - Vistelo"
                self.assertEqual(harness.wait_until(lambda: self.s.info()["caption"], wanted, timeout=10), wanted)
                self.s.post(harness.WM_CLOSE)
                self.assertEqual(self.s.wait_exit(30), 0)


if __name__ == "__main__":
    unittest.main()
