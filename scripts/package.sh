#!/usr/bin/env bash
# Makes the release: dist/Vistelo-<version>.zip, with the 32-bit Vistelo.exe, the 64-bit
# Vistelo64.exe, the help text, a read-me for Windows users, a sample translation and
# the licences of what the programs link in. The version is the one of
# resources/version.h; the same sources make the same zip, byte for byte.
#
#   scripts/package.sh [--build-dir DIR] [--output DIR] [--no-build]
#
#   --build-dir DIR   the build folder (default: $VISTELO_BUILD_DIR, else build); its
#                     Windows sub-builds DIR/i686 and DIR/x86_64 give the programs
#   --output DIR      where the zip goes (default: dist)
#   --no-build        take the programs as the build folder has them; otherwise both
#                     Windows builds are brought up to date first (installing what is
#                     missing, as scripts/test.sh does)
set -euo pipefail
cd "$(dirname "$0")/.."

build=${VISTELO_BUILD_DIR:-build}
output=dist
make=1
while (($# > 0)); do
  case "$1" in
    --build-dir) build=${2:?--build-dir needs a folder}; shift 2 ;;
    --output) output=${2:?--output needs a folder}; shift 2 ;;
    --no-build) make=0; shift ;;
    -h|--help) sed -n '2,14p' "$0"; exit 0 ;;
    *) echo "package.sh: unknown argument $1 (see --help)" >&2; exit 2 ;;
  esac
done

if ((make)); then
  scripts/install-deps.sh
  if [[ ! -f "$build/CMakeCache.txt" ]]; then
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DVISTELO_WERROR=ON
  fi
  cmake --build "$build" --target windows_i686 windows_x86_64 -j "$(nproc)"
fi

# Fixed times in the zip: the last commit's, or SOURCE_DATE_EPOCH when it is set.
if [[ -z "${SOURCE_DATE_EPOCH:-}" ]]; then
  SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null || echo 1735689600)
fi
export SOURCE_DATE_EPOCH
exec python3 scripts/package_zip.py --build-dir "$build" --output "$output"
