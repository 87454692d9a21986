"""Times the fifteen transition effects at 1920 x 1080 under Wine and Xvfb.

1. transition_benchmark.exe runs each effect as the program does, from the window's
   timer, on a window of its own: the effect's length against the pauses its plan
   holds (the latencies' worth), and the window's slowest answer to a sent message
   while the effect runs.
2. With VISTELO_DRIVER set, the program itself, fullscreen on the 1920 x 1080 display,
   with one effect enabled at a time: Next, then the window's slowest answer to a sent
   WM_NULL over the next five seconds (an effect takes at most four), for each program
   given, so an older build and a newer one compare in one run.

    transition_times.py [RUNS] [EXE ...]     (RUNS default 3; EXE defaults to $VISTELO_EXE;
                                              the benchmark is the one beside the first EXE)

Uses VISTELO_WINEPREFIX (a prefix made by the tests).
"""

import os
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
import harness  # noqa: E402

VK_NEXT, WM_KEYDOWN = 0x22, 0x100
WATCH_SECONDS = 5.0


def benchmark(exe, runs, prefix):
    benchmark_exe = os.path.join(os.path.dirname(exe), "transition_benchmark.exe")
    with open(os.devnull, "wb") as log:
        xvfb, display = harness.start_xvfb(log)
        try:
            env = harness.wine_env(prefix, display)
            subprocess.run([harness.WINE, benchmark_exe, str(runs)], env=env, check=True, timeout=1800)
        finally:
            harness.kill_group(xvfb)
            harness.wineserver_kill(prefix)


def settings(effect):
    lines = ["[Transitions]", "transitions=TRUE", "overlap=TRUE"]
    lines += ["%d=%s" % (n + 1, "TRUE" if n == effect else "FALSE") for n in range(15)]
    return harness.settings_bytes(lines)


def slowest_answer(s, seconds):
    """Sends WM_NULL over and over for `seconds`; the longest wait for an answer (ms)."""
    slowest = 0.0
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        asked = time.monotonic()
        if s.send(harness.WM_NULL, timeout_ms=20000) is None:
            raise harness.HarnessError("the window did not answer")
        slowest = max(slowest, (time.monotonic() - asked) * 1000)
        time.sleep(0.005)
    return slowest


def program(exe, runs):
    print("%s, fullscreen 1920x1080: slowest answer during each effect (ms), %d runs" % (exe, runs))
    width, height = harness.SCREEN[0], harness.SCREEN[1]
    with harness.Session(exe=exe) as s:
        for effect in range(15):
            answers = []
            for run in range(runs):
                files = {"vistelo.ini": settings(effect),
                         "pictures/a.bmp": harness.bmp_bytes(width, height, (0xE0, 0x10, 0x10)),
                         "pictures/b.bmp": harness.bmp_bytes(width, height, (0x10, 0x10, 0xE0))}
                folder = s.new_folder(files)
                first = harness.windows_path(os.path.join(folder, "pictures", "a.bmp"))
                s.start(args=["-fullscreen", first], folder=folder)
                harness.wait_until(lambda: s.info()["caption"].startswith(first), True, timeout=20)
                time.sleep(1.5)  # the second picture is prepared by then
                s.post(WM_KEYDOWN, VK_NEXT)
                answers.append(slowest_answer(s, WATCH_SECONDS))
                s.post(harness.WM_CLOSE)
                s.wait_exit(30)
            print("  effect %2d  median %7.1f   max %7.1f" % (effect, statistics.median(answers), max(answers)))


def main():
    runs = int(sys.argv[1]) if len(sys.argv) > 1 else 3
    exes = sys.argv[2:] or [os.environ["VISTELO_EXE"]]
    prefix = os.environ["VISTELO_WINEPREFIX"]
    harness.SCREEN = (1920, 1080, 24)
    benchmark(exes[0], runs, prefix)
    if os.environ.get("VISTELO_DRIVER"):
        for exe in exes:
            program(exe, runs)


if __name__ == "__main__":
    main()
