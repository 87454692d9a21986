"""Times pictures that move and pictures through the system's decoders in the running
program under Wine and Xvfb, against bare GDI+ programs that only decode and paint the
same files (animation_baseline.exe and first_picture_baseline.exe, built beside
Vistelo.exe), in the same run:

- frame timing: an animated GIF on a 1920 x 1080 screen, 200 frames of delays from 30 to
  120 ms (the first frame covers the screen, each next one a block in the middle, in a
  colour of its own), played fullscreen; the middle of the screen is watched for one
  loop and each frame's time on screen is set against its delay in the file: the median
  and the worst error, and how many frames never came on screen. Its 200 frames at
  screen size are past the frame budget, so most are made again as they play. The same
  for the GDI+ baseline.
- CPU time while a 10 frames/second animation plays fullscreen (1920 x 1080, a block in
  the middle changing colour each frame), over ten seconds, as a share of one core: 20
  frames (all kept) and 200 frames (most made as they play), the program with Animate
  off showing the same picture, and the GDI+ baseline.
- start to first picture: from starting the process to the picture's colour in the
  middle of the screen, for a 4000 x 3000 picture as a TGA (through the system's
  decoders) and the same picture as a PNG (the imaging library), and the PNG in the
  GDI+ baseline.

    animation_times.py [RUNS] [EXE]      (RUNS default 3; EXE defaults to $VISTELO_EXE)

The files are made once into $VISTELO_BENCH_DIR/animation (default /tmp/vistelo-bench):
the GIFs byte by byte, the TGA and PNG with ImageMagick. Uses the environment of the
end-to-end tests (VISTELO_DRIVER, VISTELO_WINEPREFIX).
"""

import colorsys
import os
import statistics
import struct
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
import harness  # noqa: E402

SCREEN = (1920, 1080)
TIMING_FRAMES = 200
TIMING_DELAYS = (3, 5, 8, 4, 12, 6, 10, 7)  # hundredths, frame i takes entry i % 8
BLOCK = 64
CPU_SECONDS = 10
BIG = (4000, 3000)
BIG_COLOUR = 0x30C0E0
TOLERANCE = 40


def palette_colour(index):
    """Entry 0 grey; 1 to 255 hues, each its own."""
    if index == 0:
        return (0x80, 0x80, 0x80)
    r, g, b = colorsys.hsv_to_rgb((index * 0.618034) % 1.0, 1.0 if index % 2 else 0.6, 1.0 if index % 3 else 0.7)
    return (int(r * 255), int(g * 255), int(b * 255))


def lzw_one_colour(pixels, index):
    """GIF LZW data (8-bit code size) of `pixels` pixels of one palette entry, in
    sub-blocks: codes of 9 to 12 bits, a clear code when the table is full, as a real
    encoder writes them (a decoder takes long over data cleared every few pixels)."""
    data = bytearray()
    state = {"bits": 0, "count": 0}

    def put(code, width):
        state["bits"] |= code << state["count"]
        state["count"] += width
        while state["count"] >= 8:
            data.append(state["bits"] & 0xFF)
            state["bits"] >>= 8
            state["count"] -= 8

    clear, end = 256, 257
    width, next_code = 9, 258
    put(clear, width)
    # A run of one entry: the strings in the table are that entry repeated, the code for
    # a run of n (n >= 2) being the one added n - 1 entries after the first.
    runs = {}  # run length -> code
    left = pixels
    while left > 0:
        # The longest run in the table that fits.
        n = 1
        while n + 1 in runs and n + 1 <= left:
            n += 1
        put(runs[n] if n > 1 else index, width)
        left -= n
        if left > 0:
            if next_code < 4096:
                runs[n + 1] = next_code
                next_code += 1
                if next_code > (1 << width) and width < 12:
                    width += 1
            else:
                put(clear, width)
                width, next_code, runs = 9, 258, {}
    put(end, width)
    if state["count"]:
        data.append(state["bits"] & 0xFF)
    out = bytearray([8])
    for at in range(0, len(data), 255):
        chunk = data[at:at + 255]
        out.append(len(chunk))
        out += chunk
    out.append(0)
    return bytes(out)


def animated_gif(path, delays):
    """A GIF on a SCREEN-sized screen: frame 0 of palette entry 1 over all of it, frame i
    a BLOCK x BLOCK square of entry i + 1 in the middle; `delays` in hundredths."""
    if os.path.exists(path):
        return path
    width, height = SCREEN
    out = [b"GIF89a", struct.pack("<HHBBB", width, height, 0xF7, 0, 0)]
    out.append(b"".join(bytes(palette_colour(i)) for i in range(256)))
    out.append(b"\x21\xff\x0bNETSCAPE2.0\x03\x01\x00\x00\x00")
    x, y = (width - BLOCK) // 2, (height - BLOCK) // 2
    block = {}
    for i, delay in enumerate(delays):
        out.append(b"\x21\xf9\x04\x04" + struct.pack("<H", delay) + b"\x00\x00")  # disposal: keep
        entry = i % 255 + 1
        if i == 0:
            out.append(b"\x2c" + struct.pack("<HHHHB", 0, 0, width, height, 0) + lzw_one_colour(width * height, entry))
        else:
            if entry not in block:
                block[entry] = lzw_one_colour(BLOCK * BLOCK, entry)
            out.append(b"\x2c" + struct.pack("<HHHHB", x, y, BLOCK, BLOCK, 0) + block[entry])
    out.append(b"\x3b")
    with open(path + ".part", "wb") as f:
        f.write(b"".join(out))
    os.replace(path + ".part", path)
    return path


def big_pictures(folder):
    """The same 4000 x 3000 picture as a TGA and a PNG, each in a folder of its own."""
    paths = []
    for kind in ("tga", "png"):
        sub = os.path.join(folder, kind)
        os.makedirs(sub, exist_ok=True)
        path = os.path.join(sub, "big." + kind)
        if not os.path.exists(path):
            subprocess.run(["convert", "-seed", "7", "-size", "1000x750", "plasma:fractal", "-resize", "%dx%d!" % BIG,
                            "-fill", "#%06X" % BIG_COLOUR, "-draw", "rectangle 1000,750 3000,2250", "-type",
                            "TrueColor", kind + ":" + path + ".part"], check=True)
            os.replace(path + ".part", path)
        paths.append(path)
    return paths


def cpu_seconds(pid):
    """User and system time of a Linux process, in seconds."""
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def report(name, values, unit="ms", scale=1000.0):
    print("  %-44s median %8.1f %s   min %8.1f %s   max %8.1f %s   (%d runs)"
          % (name, statistics.median(values) * scale, unit, min(values) * scale, unit, max(values) * scale, unit,
             len(values)))


class Bench:
    def __init__(self, session):
        self.s = session
        self.centre = (SCREEN[0] // 2, SCREEN[1] // 2)
        self.baselines = os.path.dirname(harness.env_path("VISTELO_EXE"))

    def wait_colour(self, rgb, timeout=60):
        x, y = self.centre
        reply = self.s.call("pixel %d %d %d %d %d" % (x, y, rgb, TOLERANCE, timeout * 1000), timeout + 30)
        if not reply["matched"]:
            raise harness.HarnessError("screen centre stayed 0x%06x, wanted 0x%06x" % (reply["rgb"], rgb))

    def vistelo(self, path, colour, args=()):
        """Starts the program on `path`; seconds until `colour` is in the middle."""
        folder = self.s.new_folder()
        began = time.monotonic()
        self.s.start(args=list(args) + [harness.windows_path(path)], folder=folder, wait_window=False)
        self.wait_colour(colour)
        elapsed = time.monotonic() - began
        self.s.main_window()
        return elapsed

    def vistelo_close(self):
        self.s.close_main()
        self.wait_colour(0x000000)

    def baseline(self, name, path, colour):
        """Starts a baseline on `path`: (process, seconds until `colour` is in the middle)."""
        began = time.monotonic()
        proc = harness._spawn([harness.WINE, os.path.join(self.baselines, name), harness.windows_path(path)],
                              env=self.s.env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL)
        self.wait_colour(colour)
        return proc, time.monotonic() - began

    def baseline_close(self, proc):
        harness.kill_group(proc)
        proc.wait(10)
        self.wait_colour(0x000000)

    def frame_errors(self, delays):
        """The middle watched for a loop and a bit: each whole frame's time on screen
        against its delay, in seconds, and how many frames were never seen."""
        colours = {}
        for i in range(len(delays)):
            r, g, b = palette_colour(i % 255 + 1)
            colours[(r << 16) | (g << 8) | b] = i
        loop = sum(delays) * 10
        x, y = self.centre
        changes = self.s.call("track %d %d %d" % (x, y, loop + 1500), loop / 1000 + 60)["changes"]
        seen = [(ms, colours.get(rgb)) for ms, rgb in changes if rgb in colours]
        errors, missed, counted = [], 0, 0
        for (began, frame), (ended, following) in zip(seen[1:], seen[2:]):
            if counted >= len(delays):
                break
            counted += 1
            step = (following - frame) % len(delays)
            if step != 1:
                missed += step - 1 if step else len(delays) - 1
                continue
            errors.append(abs((ended - began) - delays[frame] * 10) / 1000.0)
        return errors, missed, counted


def measure(exe, runs, files):
    timing, cpu20, cpu200, tga, png = files
    timing_delays = [TIMING_DELAYS[i % len(TIMING_DELAYS)] for i in range(TIMING_FRAMES)]
    first = palette_colour(1)
    first = (first[0] << 16) | (first[1] << 8) | first[2]
    results = {k: [] for k in ("err", "worst", "missed", "berr", "bworst", "bmissed", "cpu20", "cpu200", "cpuoff",
                               "bcpu", "tga", "png", "bpng")}
    with harness.Session(exe=exe) as session:
        bench = Bench(session)
        # A first run of each warms the wineserver and the file cache.
        bench.vistelo(png, BIG_COLOUR)
        bench.vistelo_close()
        proc, _ = bench.baseline("first_picture_baseline.exe", png, BIG_COLOUR)
        bench.baseline_close(proc)
        for _ in range(runs):
            bench.vistelo(timing, first, ["-fullscreen"])
            time.sleep(1)
            errors, missed, _ = bench.frame_errors(timing_delays)
            results["err"].append(statistics.median(errors))
            results["worst"].append(max(errors))
            results["missed"].append(missed)
            bench.vistelo_close()
            proc, _ = bench.baseline("animation_baseline.exe", timing, first)
            time.sleep(1)
            errors, missed, _ = bench.frame_errors(timing_delays)
            results["berr"].append(statistics.median(errors))
            results["bworst"].append(max(errors))
            results["bmissed"].append(missed)
            bench.baseline_close(proc)

            for key, path, args in (("cpu20", cpu20, []), ("cpu200", cpu200, []), ("cpuoff", cpu200, ["-noanimate"])):
                bench.vistelo(path, first, ["-fullscreen"] + args)
                time.sleep(2)
                pid = session.program.proc.pid
                before, began = cpu_seconds(pid), time.monotonic()
                time.sleep(CPU_SECONDS)
                results[key].append((cpu_seconds(pid) - before) / (time.monotonic() - began))
                bench.vistelo_close()
            proc, _ = bench.baseline("animation_baseline.exe", cpu200, first)
            time.sleep(2)
            before, began = cpu_seconds(proc.pid), time.monotonic()
            time.sleep(CPU_SECONDS)
            results["bcpu"].append((cpu_seconds(proc.pid) - before) / (time.monotonic() - began))
            bench.baseline_close(proc)

            results["tga"].append(bench.vistelo(tga, BIG_COLOUR))
            bench.vistelo_close()
            results["png"].append(bench.vistelo(png, BIG_COLOUR))
            bench.vistelo_close()
            proc, elapsed = bench.baseline("first_picture_baseline.exe", png, BIG_COLOUR)
            results["bpng"].append(elapsed)
            bench.baseline_close(proc)

    print(exe)
    print(" frame timing, %d frames at %dx%d (error of each frame's time on screen against its delay)"
          % (TIMING_FRAMES, SCREEN[0], SCREEN[1]))
    report("Vistelo: median error", results["err"])
    report("Vistelo: worst error", results["worst"])
    print("  %-44s %s" % ("Vistelo: frames not seen, each run", results["missed"]))
    report("GDI+ baseline: median error", results["berr"])
    report("GDI+ baseline: worst error", results["bworst"])
    print("  %-44s %s" % ("GDI+ baseline: frames not seen, each run", results["bmissed"]))
    print(" CPU time while 10 frames/second play (share of one core)")
    report("Vistelo: 20 frames, all kept", results["cpu20"], "%", 100.0)
    report("Vistelo: 200 frames, most made as they play", results["cpu200"], "%", 100.0)
    report("Vistelo: the same, Animate off", results["cpuoff"], "%", 100.0)
    report("GDI+ baseline: 200 frames", results["bcpu"], "%", 100.0)
    print(" start to first picture, %dx%d" % BIG)
    report("Vistelo: TGA (system decoders)", results["tga"])
    report("Vistelo: PNG (imaging library)", results["png"])
    report("GDI+ baseline: PNG", results["bpng"])
    print("  %-44s %.2fx" % ("TGA against PNG (medians)", statistics.median(results["tga"]) / statistics.median(results["png"])))


def main(runs, exe):
    folder = os.path.join(os.environ.get("VISTELO_BENCH_DIR", "/tmp/vistelo-bench"), "animation")
    os.makedirs(folder, exist_ok=True)
    def gif(name, delays):
        # Each in a folder of its own: the program lists nothing else.
        os.makedirs(os.path.join(folder, name), exist_ok=True)
        return animated_gif(os.path.join(folder, name, name + ".gif"), delays)
    files = [gif("timing", [TIMING_DELAYS[i % len(TIMING_DELAYS)] for i in range(TIMING_FRAMES)]),
             gif("cpu20", [10] * 20), gif("cpu200", [10] * 200)] + big_pictures(folder)
    harness.SCREEN = (SCREEN[0], SCREEN[1], 24)
    harness.prepare_prefix(harness.env_path("VISTELO_WINEPREFIX"))
    measure(exe, runs, files)
    return 0


if __name__ == "__main__":
    count = int(sys.argv[1]) if len(sys.argv) > 1 else 3
    program = os.path.abspath(sys.argv[2]) if len(sys.argv) > 2 else harness.env_path("VISTELO_EXE")
    sys.exit(main(count, program))
