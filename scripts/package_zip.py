"""Puts the release zip together from a finished build (scripts/package.sh runs it).

    package_zip.py --build-dir BUILD --output DIR

Takes the programs from BUILD/i686 and BUILD/x86_64, the licence list each of those
builds wrote (licences.txt: name in the zip, file, what it covers), and the help text,
read-me and sample translation from resources/. Writes DIR/Vistelo-<version>.zip, the
version being resources/version.h's.

The same inputs give the same bytes: the entries are sorted, every entry has the time
of SOURCE_DATE_EPOCH (default 2025-01-01) and fixed permissions, and text files get the
line ends and encoding the program's own files have, whatever the checkout has.
"""

import argparse
import os
import re
import struct
import sys
import tempfile
import time
import zipfile

ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
RESOURCES = os.path.join(ROOT, "resources")

# (sub-build, name in the zip, PE machine); the 32-bit program is the one everybody gets.
PROGRAMS = (("i686", "Vistelo.exe", 0x014C), ("x86_64", "Vistelo64.exe", 0x8664))
LARGE_ADDRESS_AWARE = 0x0020
TRANSLATION = ("translations/German/vistelo.lang.ini", "Translations/German/vistelo.lang.ini")
DEFAULT_EPOCH = 1735689600  # 2025-01-01 00:00:00 UTC


class PackageError(Exception):
    pass


def read(path):
    try:
        with open(path, "rb") as f:
            return f.read()
    except OSError as e:
        raise PackageError("cannot read %s: %s" % (path, e.strerror))


def version():
    text = read(os.path.join(RESOURCES, "version.h")).decode("utf-8")
    found = re.search(r'^#define VISTELO_VERSION_TEXT "([0-9]+\.[0-9]+)"$', text, re.M)
    if not found:
        raise PackageError("resources/version.h has no VISTELO_VERSION_TEXT")
    return found.group(1)


def pe_header(data, name):
    """(machine, characteristics) of a Windows program's file header."""
    if data[:2] != b"MZ" or len(data) < 0x40:
        raise PackageError("%s is no Windows program" % name)
    offset = struct.unpack_from("<I", data, 0x3C)[0]
    if data[offset:offset + 4] != b"PE\0\0":
        raise PackageError("%s is no Windows program" % name)
    machine, = struct.unpack_from("<H", data, offset + 4)
    characteristics, = struct.unpack_from("<H", data, offset + 22)
    return machine, characteristics


def program(build, arch, name, machine):
    path = os.path.join(build, arch, "Vistelo.exe")
    data = read(path)
    found, characteristics = pe_header(data, path)
    if found != machine:
        raise PackageError("%s is built for machine 0x%04x, not 0x%04x" % (path, found, machine))
    if machine == 0x014C and not characteristics & LARGE_ADDRESS_AWARE:
        raise PackageError("%s is not linked large-address-aware" % path)
    return data


def windows_text(data):
    """Text with CR LF line ends, as Notepad on every Windows shows it."""
    return re.sub(rb"\r?\n", b"\r\n", data)


def utf16_text(data):
    """UTF-8 text as the program writes its own text files: UTF-16LE with a byte-order
    mark and CR LF line ends."""
    text = data.decode("utf-8")
    if text.startswith("\ufeff"):
        text = text[1:]
    text = re.sub(r"\r?\n", "\r\n", text)
    return b"\xff\xfe" + text.encode("utf-16-le")


def licences(build):
    """{name in the zip: (bytes, what it covers)} from the lists of both builds. A name
    both lists give must come to the same text."""
    found = {}
    for arch, _, _ in PROGRAMS:
        listing = os.path.join(build, arch, "licences.txt")
        if not os.path.isfile(listing):
            raise PackageError("%s is missing: configure the build again" % listing)
        for number, line in enumerate(read(listing).decode("utf-8").splitlines(), 1):
            if not line.strip():
                continue
            fields = line.split("\t")
            if len(fields) != 3 or not all(fields):
                raise PackageError("%s:%d: want 'name<TAB>file<TAB>what'" % (listing, number))
            name, source, what = fields
            data = windows_text(read(source))
            if name in found and found[name][0] != data:
                raise PackageError("%s: %s differs between the builds" % (listing, name))
            found[name] = (data, what)
    if not found:
        raise PackageError("the builds name no licences")
    return found


def read_me(version_text, licence_texts):
    template = read(os.path.join(RESOURCES, "ReadMe.txt")).decode("utf-8")
    listing = "\n".join("  %s\n      %s" % (os.path.basename(name), what)
                        for name, (_, what) in sorted(licence_texts.items()))
    for key, value in (("@VERSION@", version_text), ("@LICENCES@", listing)):
        if key not in template:
            raise PackageError("resources/ReadMe.txt has no %s" % key)
        template = template.replace(key, value)
    return windows_text(template.encode("utf-8"))


def entries(build):
    """[(name in the zip, bytes, executable)] in the zip's order."""
    version_text = version()
    files = []
    for arch, name, machine in PROGRAMS:
        files.append((name, program(build, arch, name, machine), True))
    found = licences(build)
    files.append(("ReadMe.txt", read_me(version_text, found), False))
    files.append(("Vistelo.txt", windows_text(read(os.path.join(RESOURCES, "Vistelo.txt"))), False))
    source, name = TRANSLATION
    files.append((name, utf16_text(read(os.path.join(RESOURCES, source))), False))
    files.extend((name, data, False) for name, (data, _) in found.items())
    names = [name for name, _, _ in files]
    if len(set(names)) != len(names):
        raise PackageError("two files would have the same name in the zip")
    return sorted(files, key=lambda entry: entry[0])


def zip_time():
    epoch = int(os.environ.get("SOURCE_DATE_EPOCH") or DEFAULT_EPOCH)
    # Zip times start in 1980 and count in two seconds.
    stamp = time.gmtime(max(epoch, 315532800))
    return stamp[:5] + (stamp[5] - stamp[5] % 2,)


def write_zip(path, files):
    when = zip_time()
    folder = os.path.dirname(os.path.abspath(path))
    os.makedirs(folder, exist_ok=True)
    handle, temporary = tempfile.mkstemp(prefix=".package-", suffix=".zip", dir=folder)
    os.close(handle)
    try:
        with zipfile.ZipFile(temporary, "w") as archive:
            for name, data, executable in files:
                info = zipfile.ZipInfo(name, when)
                info.compress_type = zipfile.ZIP_DEFLATED
                info.create_system = 3
                info.external_attr = (0o100755 if executable else 0o100644) << 16
                archive.writestr(info, data, compresslevel=9)
        os.chmod(temporary, 0o644)
        os.replace(temporary, path)
    except BaseException:
        os.unlink(temporary)
        raise


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build-dir", required=True)
    parser.add_argument("--output", required=True)
    options = parser.parse_args(argv)
    try:
        files = entries(os.path.abspath(options.build_dir))
        path = os.path.join(options.output, "Vistelo-%s.zip" % version())
        write_zip(path, files)
    except PackageError as e:
        print("package: %s" % e, file=sys.stderr)
        return 1
    print("%s: %d files, %d bytes" % (path, len(files), os.path.getsize(path)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
