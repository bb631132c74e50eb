#!/usr/bin/env bash
# Benchmark (not a test): builds a Release kernel and times, in this one run,
# the median of a 365-day run of the example house, of a 12-day run, and of
# reading the same weather file alone with the kernel's reader, with their ratios,
# then the peak memory of the kernel program's 365-day run of the example.
# Usage: scripts/bench.sh [weather file] [repeats]
# The weather file is an EPW file or one of the shipped climate-zone files;
# by default the shipped zone 12 file, so a fresh clone needs nothing beside it.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
epw=${1:-$root/data/weather/zone12.txh}
repeats=${2:-7}
# A build folder of its own: CI's build-release keeps its tests and flags.
build=build-bench
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZNK_TESTS=OFF "${launcher[@]}" >/dev/null
cmake --build "$build" -j4 --target znkw7 >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The kernel's libraries, whatever they are named, linked as the program links them.
mapfile -t libs < <(find "$build/source" -name '*.a' | sort)
"${CXX:-c++}" -std=c++20 -O2 -ffp-contract=off -fno-fast-math -I source scripts/bench-driver.cpp \
  -Wl,--start-group "${libs[@]}" -Wl,--end-group -o "$work/bench-driver"
"$work/bench-driver" "$(cd "$(dirname "$epw")" && pwd)" "$(basename "$epw")" "$work/project" "$repeats"
# Peak memory of a whole kernel run: the example project (scheme 1, a 365-day
# run on its own climate zone's shipped weather), as the program runs it.
kernel=$build/source/znkw7
mkdir -p "$work/example"
"$kernel" "$work/example" "$work/example" "$root/data/weather" -gd -wf >/dev/null
if [ -x /usr/bin/time ]; then
  /usr/bin/time -v "$kernel" "$work/example" "$work/example" "$root/data/weather" -rf -wf >/dev/null 2>"$work/time.txt"
  kb=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$work/time.txt")
  awk -v kb="$kb" 'BEGIN { printf "peak memory, 365-day run      %.1f MB  (kernel program, example project)\n", kb / 1024 }'
else
  echo "peak memory                   not measured (/usr/bin/time is not installed)"
fi
