"""Time and error of each way of making a 12-megapixel photo fit the screen: the imaging
library's scaled draw at its three quality settings and the program's own area
averaging, on the same decoded pixels, under Wine (scale_benchmark.exe). The error is
measured against a high-quality reference resize of the same picture made by
ImageMagick (Lanczos, in linear light off): PSNR in dB (higher is closer) and mean
absolute error in 8-bit steps (lower is closer).

    scale_quality.py [WIDTH HEIGHT]        (default 1440 1080)

Uses VISTELO_EXE (scale_benchmark.exe lies beside it), VISTELO_WINEPREFIX and the
pictures of picture_times.py ($VISTELO_BENCH_DIR, default /tmp/vistelo-bench).
"""

import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
from picture_times import make_pictures  # noqa: E402


def metric(kind, reference, candidate):
    run = subprocess.run(["compare", "-metric", kind, reference, candidate, "null:"], capture_output=True, text=True)
    text = run.stderr.strip()
    # "value (normalised)": MAE is given on a 16-bit scale first.
    value = float(text.split()[0])
    return value / 257.0 if kind == "MAE" else value


def main(width, height):
    picture = make_pictures(os.environ.get("VISTELO_BENCH_DIR", "/tmp/vistelo-bench"))[0]
    exe = os.path.join(os.path.dirname(harness.env_path("VISTELO_EXE")), "scale_benchmark.exe")
    prefix = harness.env_path("VISTELO_WINEPREFIX")
    harness.prepare_prefix(prefix)
    with tempfile.TemporaryDirectory() as folder:
        reference = os.path.join(folder, "reference.png")
        subprocess.run(["convert", picture, "-filter", "Lanczos", "-resize", "%dx%d!" % (width, height), reference],
                       check=True)
        env = harness.wine_env(prefix)
        run = subprocess.run([harness.WINE, exe, harness.windows_path(picture), str(width), str(height),
                              harness.windows_path(folder), "7"], env=env, capture_output=True, text=True,
                             timeout=600)
        print("%d x %d from %s" % (width, height, os.path.basename(picture)))
        for line in run.stdout.splitlines():
            parts = line.split()
            if len(parts) != 3 or parts[2] != "ok":
                continue
            name, ms = parts[0], float(parts[1])
            result = os.path.join(folder, name + ".bmp")
            print("  %-16s %7.1f ms   PSNR %6.2f dB   MAE %5.2f" % (name, ms, metric("PSNR", reference, result),
                                                                  metric("MAE", reference, result)))
    return 0


if __name__ == "__main__":
    size = [int(v) for v in sys.argv[1:3]] if len(sys.argv) > 2 else [1440, 1080]
    sys.exit(main(*size))
