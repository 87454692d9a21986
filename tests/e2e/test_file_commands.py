"""The file commands, observed on disk: shortcuts and copies to the favorites and the
desktop take "-NN" names and never overwrite; Move To Archive keeps a same-named file
already there and appends the exact line to "archived.log"; Recycle takes the file out
of its folder and the list; Save As never replaces a file the user was not asked
about, nor a file of the user's named like a temporary one; a name past the limit with
the extension a command adds is refused whole; Copy File refuses to copy a file onto
itself. (Full disks: test_full_disk.)"""

import os
import unittest

import harness

VK_DELETE, VK_F2, VK_F8, VK_F9 = 0x2E, 0x71, 0x77, 0x78
IDOK, IDCANCEL, IDYES, IDNO = 1, 2, 6, 7

session = None


def setUpModule():
    global session
    session = harness.Session.for_module()



PICTURE = harness.bmp_bytes(40, 30, (0x20, 0x80, 0xC0))
OTHER = harness.bmp_bytes(40, 30, (0xC0, 0x20, 0x20))


class FileCommandTest(unittest.TestCase):
    def setUp(self):
        self.s = session
        self.addCleanup(session.stop)

    def start(self, files, lines_for=lambda local: [], first="a.bmp"):
        """A program folder with `files` and the settings `lines_for` gives for the
        folder's own paths; starts on pictures/`first`."""
        self.folder = self.s.new_folder(files)
        with open(self.local("vistelo.ini"), "wb") as f:
            f.write(harness.settings_bytes(lines_for(lambda *parts: harness.windows_path(self.local(*parts)))))
        path = self.local("pictures", first)
        self.s.start(args=[harness.windows_path(path)], folder=self.folder)
        self.wait_caption(path)

    def wait_caption(self, path):
        wanted = harness.windows_path(path) + " - Vistelo"
        self.assertEqual(harness.wait_until(lambda: self.s.info()["caption"], wanted, timeout=10), wanted)

    def wait_file(self, path, present=True):
        self.assertEqual(harness.wait_until(lambda: os.path.exists(path), present, timeout=10), present, path)

    def local(self, *parts):
        return os.path.join(self.folder, *parts)

    def finish(self):
        self.s.post(harness.WM_CLOSE)
        self.assertEqual(self.s.wait_exit(30), 0)

    def test_shortcuts_and_copies_take_numbered_names(self):
        files = {"pictures/a.bmp": PICTURE, "favorites/a.bmp": OTHER, "favorites/a-01.bmp": OTHER,
                 "desktop/": b""}
        self.start(files, lambda local: ["[Portable]", "favorites=" + local("favorites"),
                                         "[Tweak]", "desktop=" + local("desktop")])
        fav, desk = self.local("favorites"), self.local("desktop")
        self.s.key(VK_F8)
        self.wait_file(os.path.join(fav, "a.bmp.lnk"))
        self.s.key(VK_F8)
        self.wait_file(os.path.join(fav, "a.bmp-01.lnk"))
        self.s.key(VK_F8, "alt")
        self.wait_file(os.path.join(fav, "a-02.bmp"))
        self.s.key(ord("D"))
        self.wait_file(os.path.join(desk, "a.bmp.lnk"))
        self.s.key(ord("D"), "alt")
        self.wait_file(os.path.join(desk, "a.bmp"))
        self.s.key(ord("D"), "alt")
        self.wait_file(os.path.join(desk, "a-01.bmp"))
        self.finish()
        # What was there before is untouched; the copies are the picture's bytes.
        for name in ("a.bmp", "a-01.bmp"):
            with open(os.path.join(fav, name), "rb") as f:
                self.assertEqual(f.read(), OTHER, name)
        for path in (os.path.join(fav, "a-02.bmp"), os.path.join(desk, "a.bmp"), os.path.join(desk, "a-01.bmp")):
            with open(path, "rb") as f:
                self.assertEqual(f.read(), PICTURE, path)
        with open(self.local("pictures", "a.bmp"), "rb") as f:
            self.assertEqual(f.read(), PICTURE)

    def test_move_to_archive_keeps_both_files_and_logs_the_move(self):
        files = {"pictures/a.bmp": PICTURE, "pictures/b.bmp": OTHER, "archive/a.bmp": OTHER}
        self.start(files, lambda local: ["[Portable]", "archive=" + local("archive"),
                                         "[Shell]", "confirmarchive=FALSE"])
        archive = self.local("archive")
        a, b = self.local("pictures", "a.bmp"), self.local("pictures", "b.bmp")
        self.s.key(VK_F9)
        self.wait_file(a, present=False)
        self.wait_caption(b)  # the next picture is shown
        self.assertEqual(self.s.status_texts()[4], "\t1/1")
        with open(os.path.join(archive, "a.bmp"), "rb") as f:
            self.assertEqual(f.read(), OTHER)
        with open(os.path.join(archive, "a-01.bmp"), "rb") as f:
            self.assertEqual(f.read(), PICTURE)
        record = harness.windows_path(a) + " -> " + harness.windows_path(archive) + "\r\n"
        self.assertEqual(self.s.read_file("archived.log"), b"\xff\xfe" + record.encode("utf-16-le"))
        self.s.key(VK_F9)
        self.wait_file(b, present=False)
        second = harness.windows_path(b) + " -> " + harness.windows_path(archive) + "\r\n"
        self.assertEqual(harness.wait_until(lambda: self.s.read_file("archived.log"),
                                            b"\xff\xfe" + (record + second).encode("utf-16-le"), timeout=5),
                         b"\xff\xfe" + (record + second).encode("utf-16-le"))
        self.finish()

    def test_recycle_takes_the_file_away_and_shows_the_next(self):
        files = {"pictures/a.bmp": PICTURE, "pictures/b.bmp": OTHER}
        self.start(files, lambda local: ["[Shell]", "confirmdelete=FALSE"])
        a, b = self.local("pictures", "a.bmp"), self.local("pictures", "b.bmp")
        # The shell asks its own question; declined, nothing changes.
        self.s.key(VK_DELETE)
        box = self.shell_question()
        self.s.press(box["hwnd"], IDNO)
        self.assertTrue(self.s.window_gone(box["hwnd"], timeout=5))
        self.s.sync()
        self.assertTrue(os.path.exists(a))
        self.assertEqual(harness.wait_until(lambda: self.s.status_texts()[4], "\t1/2", timeout=5), "\t1/2")
        self.s.key(VK_DELETE)
        self.s.press(self.shell_question()["hwnd"], IDYES)
        self.wait_file(a, present=False)
        self.wait_caption(b)
        self.assertEqual(harness.wait_until(lambda: self.s.status_texts()[4], "\t1/1", timeout=5), "\t1/1")
        self.finish()

    def shell_question(self):
        found = harness.wait_until(lambda: self.s.dialog(timeout=1, owner=0) is not None, True, timeout=10)
        self.assertTrue(found, "the shell did not ask")
        return self.s.dialog(timeout=1, owner=0)

    def save_dialog(self):
        box = harness.wait_until(lambda: self.s.dialog(timeout=1, owner=0) is not None, True, timeout=10)
        self.assertTrue(box, "no save dialog")
        return self.s.dialog(timeout=1, owner=0)

    def type_name(self, box, name):
        children = self.s.call("children %s" % box["hwnd"])["children"]
        # The file name field: the combo box of new-style dialogs, the edit of old ones.
        field = [c["hwnd"] for c in children if c["id"] in (0x47C, 0x480)][0]
        self.s.set_text(field, name)
        self.s.press(box["hwnd"], IDOK)

    def test_save_as_never_replaces_a_file_by_the_extension_it_adds(self):
        files = {"pictures/a.bmp": PICTURE, "pictures/out.jpg": OTHER}
        self.start(files)
        self.s.key(ord("S"), "ctrl")
        box = self.save_dialog()
        # "out" with the JPEG type would be out.jpg, which exists: the dialog comes back
        # with that name instead of writing over it.
        self.type_name(box, harness.windows_path(self.local("pictures", "out")))
        again = harness.wait_until(lambda: (self.s.dialog(timeout=1, owner=0) or {}).get("hwnd") not in
                                   (None, box["hwnd"]), True, timeout=10)
        self.assertTrue(again, "the dialog did not come back")
        with open(self.local("pictures", "out.jpg"), "rb") as f:
            self.assertEqual(f.read(), OTHER)
        box = self.s.dialog(timeout=1, owner=0)
        self.type_name(box, harness.windows_path(self.local("pictures", "new")))
        saved = self.local("pictures", "new.jpg")
        self.wait_file(saved)
        with open(saved, "rb") as f:
            self.assertEqual(f.read(2), b"\xff\xd8")  # a JPEG file
        # The saved file is listed and shown.
        self.wait_caption(saved)
        self.finish()

    def test_save_as_keeps_a_users_file_named_like_a_temporary_one(self):
        mine = b"the user's own, 1,400 bytes of it" * 40
        files = {"pictures/a.bmp": PICTURE, "pictures/out.jpg": OTHER, "pictures/out.jpg.new": mine,
                 "pictures/out.jpg.tmp": mine}
        self.start(files)
        out = self.local("pictures", "out.jpg")
        self.s.key(ord("S"), "ctrl")
        box = self.save_dialog()
        self.type_name(box, harness.windows_path(out))
        self.answer_overwrite(box["hwnd"])

        def head():
            with open(out, "rb") as f:
                return f.read(2)
        # Replaced by the JPEG, as asked.
        self.assertEqual(harness.wait_until(head, b"\xff\xd8", timeout=10), b"\xff\xd8")
        self.s.sync()
        for name in ("out.jpg.new", "out.jpg.tmp"):
            with open(self.local("pictures", name), "rb") as f:
                self.assertEqual(f.read(), mine, name)
        self.assertEqual(sorted(os.listdir(self.local("pictures"))), ["a.bmp", "out.jpg", "out.jpg.new", "out.jpg.tmp"])
        self.finish()

    def test_names_at_the_limit_are_checked_with_their_extension(self):
        # Typed without ".jpg", a name of 255 characters becomes one of 259 that exists:
        # the dialog comes back to ask about it. One of 257 would become 261, past the
        # limit: refused before anything is looked at or written.
        self.folder = self.s.new_folder({"pictures/a.bmp": PICTURE})
        folder = harness.windows_path(self.local("pictures"))

        def named(length):
            return os.path.join(self.local("pictures"), "n" * (length - len(folder) - 1 - 4) + ".jpg")
        fits, too_long = named(259), named(261)
        for path in (fits, too_long):
            with open(path, "wb") as f:
                f.write(OTHER)
        self.assertEqual(len(harness.windows_path(too_long)), 261)
        a = self.local("pictures", "a.bmp")
        self.s.start(args=[harness.windows_path(a)], folder=self.folder)
        self.wait_caption(a)

        self.s.key(ord("S"), "ctrl")
        box = self.save_dialog()
        self.type_name(box, harness.windows_path(too_long)[:-4])
        refusal = harness.wait_until(lambda: any("Save failed" in t for t in
                                                 (self.s.dialog(timeout=1) or {"texts": []})["texts"]),
                                     True, timeout=10)
        self.assertTrue(refusal, "the name past the limit was not refused")
        self.close_box(self.s.dialog(timeout=1)["hwnd"], IDOK)

        self.s.key(ord("S"), "ctrl")
        box = self.save_dialog()
        self.type_name(box, harness.windows_path(fits)[:-4])
        again = harness.wait_until(lambda: (self.s.dialog(timeout=1, owner=0) or {}).get("hwnd") not in
                                   (None, box["hwnd"]), True, timeout=10)
        self.assertTrue(again, "the dialog did not come back to ask about the name it makes")
        self.close_box(self.s.dialog(timeout=1, owner=0)["hwnd"], IDCANCEL)

        # Copy File's dialog adds the source's extension: 257 characters become 261.
        self.s.key(ord("C"), "shift")
        box = self.save_dialog()
        self.type_name(box, harness.windows_path(too_long)[:-4])
        refusal = harness.wait_until(lambda: any("Copy failed" in t for t in
                                                 (self.s.dialog(timeout=1) or {"texts": []})["texts"]),
                                     True, timeout=10)
        self.assertTrue(refusal, "the copy's name past the limit was not refused")
        self.close_box(self.s.dialog(timeout=1)["hwnd"], IDOK)
        for path in (fits, too_long):
            with open(path, "rb") as f:
                self.assertEqual(f.read(), OTHER, len(harness.windows_path(path)))
        self.assertEqual(sorted(os.listdir(self.local("pictures"))),
                         sorted(["a.bmp", os.path.basename(fits), os.path.basename(too_long)]))
        self.finish()

    def close_box(self, hwnd, button):
        self.s.press(hwnd, button)
        self.assertTrue(self.s.window_gone(hwnd, timeout=5))

    def answer_overwrite(self, dialog_hwnd):
        """The save dialog's own question whether to replace the file: Yes."""
        def question():
            box = self.s.dialog(timeout=1, owner=0)
            return box if box and box["hwnd"] != dialog_hwnd and any(b["id"] == IDYES for b in box["buttons"]) \
                else None
        found = harness.wait_until(lambda: question() is not None, True, timeout=10)
        self.assertTrue(found, "the save dialog did not ask before replacing")
        self.s.press(question()["hwnd"], IDYES)

    def test_move_over_a_listed_file_lists_it_once_and_copy_onto_itself_is_refused(self):
        files = {"pictures/a.bmp": PICTURE, "pictures/b.bmp": OTHER, "pictures/c.bmp": OTHER}
        self.start(files)
        a, b = self.local("pictures", "a.bmp"), self.local("pictures", "b.bmp")
        self.assertEqual(harness.wait_until(lambda: self.s.status_texts()[4], "\t1/3", timeout=5), "\t1/3")
        # Copy File onto the file itself: refused, the file is whole.
        self.s.key(ord("C"), "shift")
        box = self.save_dialog()
        self.type_name(box, harness.windows_path(a))
        self.answer_overwrite(box["hwnd"])
        refusal = harness.wait_until(lambda: "Copy failed" in " ".join((self.s.dialog(timeout=1, owner=0) or
                                                                        {"texts": []})["texts"]), True, timeout=10)
        self.assertTrue(refusal, "no refusal")
        self.s.press(self.s.dialog(timeout=1, owner=0)["hwnd"], IDOK)
        with open(a, "rb") as f:
            self.assertEqual(f.read(), PICTURE)
        # Move/Rename a.bmp over b.bmp, which is listed: one entry for it, in a's place.
        self.s.key(VK_F2)
        box = self.save_dialog()
        self.type_name(box, harness.windows_path(b))
        self.answer_overwrite(box["hwnd"])
        self.wait_file(a, present=False)
        self.wait_caption(b)
        self.assertEqual(harness.wait_until(lambda: self.s.status_texts()[4], "\t1/2", timeout=5), "\t1/2")
        with open(b, "rb") as f:
            self.assertEqual(f.read(), PICTURE)
        self.finish()


if __name__ == "__main__":
    unittest.main()
