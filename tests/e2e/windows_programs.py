"""The Windows programs of a build, for the tests that look at them as files or start
more than the one program the harness is given:

    VISTELO_BUILD_DIR   the native build folder; its i686 and x86_64 sub-builds hold
                        the 32-bit and the 64-bit Vistelo.exe
"""

import os
import struct

import harness

I386, AMD64 = 0x014C, 0x8664
LARGE_ADDRESS_AWARE = 0x0020


def build_dir():
    return harness.env_path("VISTELO_BUILD_DIR")


def program(arch):
    """The Vistelo.exe of one sub-build ("i686" or "x86_64")."""
    return os.path.join(build_dir(), arch, "Vistelo.exe")


def runs_32_bit():
    """Whether this machine's Wine runs 32-bit programs (the tests then run those)."""
    return harness.WINE_ARCH == "i686"


def header_offset(data):
    if data[:2] != b"MZ" or len(data) < 0x40:
        raise ValueError("no Windows program")
    offset = struct.unpack_from("<I", data, 0x3C)[0]
    if data[offset:offset + 4] != b"PE\0\0":
        raise ValueError("no PE header")
    return offset


def file_header(data):
    """(machine, characteristics) of a Windows program's file header."""
    offset = header_offset(data)
    return struct.unpack_from("<HH", data, offset + 4)[0], struct.unpack_from("<H", data, offset + 22)[0]


def without_large_address_flag(data):
    """The same program with IMAGE_FILE_LARGE_ADDRESS_AWARE cleared: what the 32-bit
    build was before it was linked with the flag."""
    offset = header_offset(data)
    patched = bytearray(data)
    characteristics = struct.unpack_from("<H", patched, offset + 22)[0]
    struct.pack_into("<H", patched, offset + 22, characteristics & ~LARGE_ADDRESS_AWARE)
    return bytes(patched)
