"""The release: scripts/package.sh, run twice on the build the tests run, gives the same
zip byte for byte (the second time in another time zone and with another umask); the zip
holds both programs, the help, the read-me, the sample translation as the program writes
its text files and the licences of what is linked in; and both programs start from a
folder unpacked from it, show a picture, end cleanly and write the same settings file."""

import io
import os
import re
import shutil
import subprocess
import tempfile
import unittest
import zipfile

import harness
import windows_programs

ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
VK_G = 0x47

session = None
packages = []  # the zip of each run of package.sh


def version():
    with open(os.path.join(ROOT, "resources", "version.h"), encoding="utf-8") as f:
        return re.search(r'^#define VISTELO_VERSION_TEXT "(.*)"$', f.read(), re.M).group(1)


def package(output, time_zone, umask):
    env = dict(os.environ, TZ=time_zone)
    run = subprocess.run(["bash", os.path.join(ROOT, "scripts", "package.sh"), "--no-build",
                          "--build-dir", windows_programs.build_dir(), "--output", output],
                         cwd=ROOT, env=env, stdin=subprocess.DEVNULL, capture_output=True, timeout=300,
                         preexec_fn=lambda: os.umask(umask))
    if run.returncode != 0:
        raise AssertionError("package.sh failed (%d):\n%s%s" % (run.returncode, run.stdout.decode(errors="replace"),
                                                              run.stderr.decode(errors="replace")))
    return os.path.join(output, "Vistelo-%s.zip" % version())


def setUpModule():
    global session
    work = tempfile.mkdtemp(prefix="vistelo-package-")
    unittest.addModuleCleanup(shutil.rmtree, work, True)
    packages.append(package(os.path.join(work, "first"), "UTC0", 0o022))
    packages.append(package(os.path.join(work, "second"), "NZST-12", 0o077))
    session = harness.Session.for_module()


def read_zip(path):
    with open(path, "rb") as f:
        return f.read()


class PackageTest(unittest.TestCase):
    def setUp(self):
        self.zip = zipfile.ZipFile(packages[0])
        self.addCleanup(self.zip.close)

    def test_the_same_build_gives_the_same_zip(self):
        self.assertEqual(read_zip(packages[0]), read_zip(packages[1]))
        infos = self.zip.infolist()
        self.assertEqual(len({info.date_time for info in infos}), 1)
        self.assertEqual([info.filename for info in infos], sorted(info.filename for info in infos))
        for info in infos:
            executable = info.filename.endswith(".exe")
            self.assertEqual(info.external_attr >> 16, 0o100755 if executable else 0o100644, info.filename)

    def test_it_holds_both_programs_help_read_me_translation_and_licences(self):
        names = set(self.zip.namelist())
        for name in ("Vistelo.exe", "Vistelo64.exe", "Vistelo.txt", "ReadMe.txt",
                     "Translations/German/vistelo.lang.ini", "Licences/mingw-w64 runtime.txt",
                     "Licences/GCC runtime libraries.txt", "Licences/GPL-3.txt"):
            self.assertIn(name, names)
        for name, arch, machine in (("Vistelo.exe", "i686", windows_programs.I386),
                                    ("Vistelo64.exe", "x86_64", windows_programs.AMD64)):
            data = self.zip.read(name)
            with open(windows_programs.program(arch), "rb") as f:
                self.assertEqual(data, f.read(), name)
            self.assertEqual(windows_programs.file_header(data)[0], machine, name)
        self.assertTrue(windows_programs.file_header(self.zip.read("Vistelo.exe"))[1]
                        & windows_programs.LARGE_ADDRESS_AWARE)

        # The program's text files are UTF-16LE with a byte-order mark and CR LF.
        translation = self.zip.read("Translations/German/vistelo.lang.ini")
        self.assertEqual(translation[:2], b"\xff\xfe")
        text = translation[2:].decode("utf-16-le")
        self.assertTrue(text.startswith("[Language]\r\nVistelo=%s\r\n" % version()))
        self.assertNotIn("\n", text.replace("\r\n", ""))
        self.assertIn("Next\tPage Down=N\u00e4chstes\tBild ab\r\n", text)

        read_me = self.zip.read("ReadMe.txt").decode("utf-8")
        self.assertTrue(read_me.startswith("Vistelo %s " % version()))
        self.assertNotIn("\n", read_me.replace("\r\n", ""))
        licences = sorted(n for n in names if n.startswith("Licences/"))
        for name in licences:
            self.assertIn("\r\n  " + os.path.basename(name) + "\r\n", read_me)
        self.assertIn("winpthreads", self.zip.read("Licences/mingw-w64 runtime.txt").decode())
        self.assertIn("GCC RUNTIME LIBRARY EXCEPTION", self.zip.read("Licences/GCC runtime libraries.txt").decode())
        self.assertIn("GNU GENERAL PUBLIC LICENSE", self.zip.read("Licences/GPL-3.txt").decode())
        # A program with libjpeg-turbo linked in carries its notices.
        if b"libjpeg-turbo" in self.zip.read("Vistelo.exe"):
            self.assertIn("Licences/libjpeg-turbo.txt", names)
            self.assertIn("Licences/libjpeg-turbo README.ijg.txt", names)


class UnpackedTest(unittest.TestCase):
    def setUp(self):
        self.s = session
        self.exe = session.exe
        self.addCleanup(self.restore_program)
        # Unpacked as a user would, into a folder with a space in its name.
        self.folder = os.path.join(tempfile.mkdtemp(dir=session.root), "Vistelo %s" % version())
        with zipfile.ZipFile(packages[0]) as z:
            z.extractall(self.folder)
        pictures = os.path.join(self.folder, "pictures")
        os.makedirs(pictures)
        for name, colour in (("a.bmp", (0x20, 0x80, 0xC0)), ("b.bmp", (0xC0, 0x80, 0x20))):
            with open(os.path.join(pictures, name), "wb") as f:
                f.write(harness.bmp_bytes(64, 48, colour))
        self.pictures = pictures

    def restore_program(self):
        self.s.stop()
        self.s.exe = self.exe

    def run_program(self, name, check=None):
        """Starts the unpacked program `name`, waits for the first picture, runs `check`,
        closes it and returns the settings file it wrote."""
        self.s.exe = os.path.join(self.folder, name)
        self.s.start(args=[harness.windows_path(self.pictures)], folder=self.folder)
        wanted = harness.windows_path(os.path.join(self.pictures, "a.bmp")) + " - Vistelo"
        self.assertEqual(harness.wait_until(lambda: self.s.info()["caption"], wanted, timeout=20), wanted, name)
        self.assertEqual(harness.wait_until(lambda: (self.s.status_texts() or ["", ""])[1], "\t64x48x24", timeout=20),
                         "\t64x48x24", name)
        if check is not None:
            check()
        self.assertEqual(self.s.close_main(30), 0, name)
        self.assertIsNone(self.s.read_file("errors.log"))
        settings = self.s.read_file("vistelo.ini")
        self.assertIsNotNone(settings, name)
        return settings

    def test_both_programs_start_from_the_unpacked_folder_and_share_the_settings_format(self):
        programs = ["Vistelo64.exe"]
        if windows_programs.runs_32_bit():
            programs.insert(0, "Vistelo.exe")
        written = [self.run_program(name) for name in programs]
        # The second program read the first's settings and wrote them back unchanged.
        for settings in written[1:]:
            self.assertEqual(settings, written[0])

    def test_the_sample_translation_beside_the_program_translates_it(self):
        shutil.copy(os.path.join(self.folder, "Translations", "German", "vistelo.lang.ini"), self.folder)
        program = "Vistelo.exe" if windows_programs.runs_32_bit() else "Vistelo64.exe"

        def go_to_dialog_is_german():
            self.s.key(VK_G, "ctrl")
            box = self.s.dialog(timeout=10)
            self.assertIsNotNone(box, "no Go To dialog")
            self.assertEqual(box["caption"], "Gehe zu")
            self.assertIn("(Bildnummer)", box["texts"])
            self.s.press(box["hwnd"], 2)
            self.assertTrue(self.s.window_gone(box["hwnd"], timeout=5))

        self.run_program(program, go_to_dialog_is_german)


if __name__ == "__main__":
    unittest.main()
