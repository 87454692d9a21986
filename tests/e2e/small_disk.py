"""A small disk of its own for tests of what the program does when a disk fills up:
a tmpfs mounted on a fresh folder, which Wine sees under the Z: drive like any other
Linux folder. Mounting needs root (or CAP_SYS_ADMIN); where it is not allowed the
test that asked for a disk is skipped, saying why.

    disk = SmallDisk(session.root, 1 << 20)    # raises unittest.SkipTest
    disk.fill(leave=32768)                      # a filler file takes the rest
    ...
    disk.unfill()                               # the space comes back
    disk.close()                                # unmounted and removed

tmpfs counts whole pages: a file takes its size rounded up to a page, so a file
short of a page boundary can still grow up to it on a full disk.
"""

import os
import subprocess
import tempfile
import time
import unittest

PAGE = 4096
FILLER = "filler.bin"


class SmallDisk:
    def __init__(self, parent, size):
        self.path = tempfile.mkdtemp(prefix="small-disk-", dir=parent)
        size = (size + PAGE - 1) // PAGE * PAGE
        try:
            done = subprocess.run(["mount", "-t", "tmpfs", "-o", "size=%d,mode=0777" % size, "tmpfs", self.path],
                                  stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                  timeout=30)
            reason = done.stderr.decode("utf-8", "replace").strip() if done.returncode != 0 else None
        except (OSError, subprocess.TimeoutExpired) as e:
            reason = str(e)
        if reason is not None:
            os.rmdir(self.path)
            raise unittest.SkipTest("a small tmpfs disk cannot be mounted here (needs root): %s" % reason)

    def free(self):
        stat = os.statvfs(self.path)
        return stat.f_bavail * stat.f_frsize

    def fill(self, leave=0):
        """Takes all free space but `leave` bytes (rounded down to pages)."""
        wanted = self.free() - leave // PAGE * PAGE
        with open(os.path.join(self.path, FILLER), "ab") as f:
            try:
                f.write(b"\0" * max(0, wanted))
            except OSError:
                pass
        assert self.free() == leave // PAGE * PAGE, "the disk did not fill as asked: %d free" % self.free()

    def unfill(self):
        os.remove(os.path.join(self.path, FILLER))

    def names(self, *parts):
        """The names in a folder of the disk, the filler left out."""
        return sorted(n for n in os.listdir(os.path.join(self.path, *parts)) if n != FILLER)

    def close(self):
        for argv in (["umount", self.path], ["umount", "-l", self.path]):
            for _ in range(20):
                if subprocess.run(argv, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                  stderr=subprocess.DEVNULL, timeout=30).returncode == 0:
                    os.rmdir(self.path)
                    return
                time.sleep(0.1)
