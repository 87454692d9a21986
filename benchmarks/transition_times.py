"""Times the fifteen transition effects on a 1920 x 1080 window under Wine and Xvfb,
against the pauses each effect's plan holds (the latencies' worth): the ratio tells
what the drawing adds to the waiting.

    transition_times.py [RUNS] [EXE]     (RUNS default 3; EXE defaults to the
                                          transition_benchmark.exe beside $VISTELO_EXE)

Uses VISTELO_WINEPREFIX (a prefix made by the tests).
"""

import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
import harness  # noqa: E402


def main():
    runs = sys.argv[1] if len(sys.argv) > 1 else "3"
    exe = sys.argv[2] if len(sys.argv) > 2 else os.path.join(
        os.path.dirname(os.environ["VISTELO_EXE"]), "transition_benchmark.exe")
    prefix = os.environ["VISTELO_WINEPREFIX"]
    harness.SCREEN = (1920, 1080, 24)
    with open(os.devnull, "wb") as log:
        xvfb, display = harness.start_xvfb(log)
        try:
            env = harness.wine_env(prefix, display)
            subprocess.run([harness.WINE, exe, runs], env=env, check=True, timeout=900)
        finally:
            harness.kill_group(xvfb)
            harness.wineserver_kill(prefix)


if __name__ == "__main__":
    main()
