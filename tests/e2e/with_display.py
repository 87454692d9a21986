"""Runs one Windows test program under Wine on a private Xvfb display, for unit tests
that need real windows (popup menus, window procedures):

    with_display.py PREFIX WINE PROGRAM [ARGS...]

Exits with the program's exit code. The display and every Wine process of the prefix
(`wineserver -k`) are gone when it returns, so the next test starts from a clean
wineserver bound to its own display."""

import os
import subprocess
import sys

import harness


def main(argv):
    if len(argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    prefix, wine, program = argv[0], argv[1], argv[2:]
    with open(os.devnull, "wb") as log:
        xvfb, display = harness.start_xvfb(log)
        try:
            # The tests before may have left a wineserver bound to another display.
            harness.wineserver_kill(prefix)
            env = harness.wine_env(prefix, display)
            if os.path.isabs(wine):
                env["WINELOADER"] = wine
            return subprocess.run([wine] + program, env=env, stdin=subprocess.DEVNULL, timeout=280).returncode
        finally:
            harness.wineserver_kill(prefix)
            harness.kill_group(xvfb)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
