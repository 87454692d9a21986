#!/bin/sh
# Times the incremental i686 build after a one-line code change in a catalog/
# source (a fresh constant each run, so the compiler cache cannot answer it),
# then restores the file and rebuilds. Usage: time_catalog_change.sh [FILE] [RUNS]
set -e
file=${1:-catalog/catalog_commands.cpp}
runs=${2:-3}
cd "$(dirname "$0")/.."
cp "$file" "$file.orig"
trap 'mv "$file.orig" "$file"' EXIT
cmake --build build/i686 -j 2 >/dev/null
i=0
while [ $i -lt "$runs" ]; do
  i=$((i + 1))
  cp "$file.orig" "$file"
  echo "static const int buildProbe$i = 1$(date +%s%N | cut -c10-17); int buildProbeUse$i() { return buildProbe$i; }" >> "$file"
  start=$(date +%s.%N)
  cmake --build build/i686 -j 2 >/dev/null
  end=$(date +%s.%N)
  echo "run $i: $(echo "$end - $start" | bc) s"
done
