#!/usr/bin/env bash
# Benchmark (not a test): builds a Release kernel and times, in this one run,
# the median of a 365-day run of the example house, of a 12-day run, and of
# reading the same weather file alone with the kernel's reader, with their ratios,
# then the peak memory of the kernel program's 365-day run of the example,
# then instruction counts of whole processes on an EPW file (below).
# Usage: scripts/bench.sh [weather file] [repeats]
# The weather file is an EPW file or one of the shipped climate-zone files;
# by default the shipped zone 12 file, so a fresh clone needs nothing beside it.
#
# Instruction counts (valgrind's callgrind, when valgrind is installed) do not
# depend on the machine or its load, so they are the figures to compare
# between revisions. They are taken of whole processes on an EPW file: the
# weather file given when it is one, else CZ12.epw of the shared data beside
# the checkout (../shared/data/weather/zones). Three processes:
#   - the kernel program's 365-day run of the example house on that file;
#   - its twelve-day run (scheme 3, twelve typical days from 1 January);
#   - a plain parse of the same file: read whole, and every field of every
#     record made a number by the C library's strtod, nothing more (shown
#     also with the kernel's own EPW field reader in strtod's place).
# Each run of the kernel is counted after a first run of the same project, so
# the design the example's first run generates is settled. Printed: each
# count and the ratios year / plain parse and twelve-day / year.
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

# Instruction counts of whole processes on an EPW file.
if ! command -v valgrind >/dev/null; then
  echo "instructions                  not counted (valgrind is not installed)"
  exit 0
fi
case $epw in
*.epw | *.EPW) countEpw=$epw ;;
*) countEpw=$root/../shared/data/weather/zones/CZ12.epw ;;
esac
if [ ! -f "$countEpw" ]; then
  echo "instructions                  not counted (no EPW file: $countEpw)"
  exit 0
fi
countEpw=$(cd "$(dirname "$countEpw")" && pwd)/$(basename "$countEpw")
epwDir=$work/epw
mkdir -p "$epwDir"
cp "$countEpw" "$epwDir/bench.epw"
# Instructions of one process, its output dropped.
instructions() {
  valgrind --tool=callgrind --callgrind-out-file="$work/callgrind.out" "$@" >/dev/null 2>"$work/valgrind.txt" ||
    { echo "counting failed: $*" >&2; tail -5 "$work/valgrind.txt" >&2; exit 1; }
  sed -n 's/^summary: *//p' "$work/callgrind.out"
}
for length in year twelve; do
  "$work/bench-driver" project "$work/$length" "$epwDir" bench.epw "$length" >/dev/null
  "$kernel" "$work/$length" "$work/$length" "$epwDir" >/dev/null
done
yearIr=$(instructions "$kernel" "$work/year" "$work/year" "$epwDir")
twelveIr=$(instructions "$kernel" "$work/twelve" "$work/twelve" "$epwDir")
parseIr=$(instructions "$work/bench-driver" parse "$epwDir/bench.epw" strtod)
kernelParseIr=$(instructions "$work/bench-driver" parse "$epwDir/bench.epw" kernel)
awk -v y="$yearIr" -v t="$twelveIr" -v p="$parseIr" -v k="$kernelParseIr" -v f="$countEpw" 'BEGIN {
  printf "instructions, EPW file         %s (callgrind, whole processes)\n", f
  printf "  365-day run                  %.1f M\n", y / 1e6
  printf "  12-day run                   %.1f M\n", t / 1e6
  printf "  plain parse, strtod          %.1f M\n", p / 1e6
  printf "  plain parse, kernel reader   %.1f M\n", k / 1e6
  printf "  365-day / plain parse        %.3f\n", y / p
  printf "  12-day / 365-day             %.3f\n", t / y
}'
