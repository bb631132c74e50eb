#!/usr/bin/env bash
# Benchmark (not a test): builds a Release kernel and times, in this one run,
# the median of a 365-day run of the example house, of a 12-day run, and of
# reading the same weather file alone with the kernel's reader, with their ratios.
# Usage: scripts/bench.sh [weather.epw] [repeats]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
epw=${1:-$root/../shared/data/weather/CZ06LAX.epw}
repeats=${2:-7}
build=build-release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZNK_TESTS=OFF >/dev/null
cmake --build "$build" --target znkcore znkw7 >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"${CXX:-c++}" -std=c++20 -O2 -ffp-contract=off -fno-fast-math -I source scripts/bench-driver.cpp \
  "$build/source/libznkcore.a" "$build/source/libznkplatform.a" -o "$work/bench-driver"
"$work/bench-driver" "$(cd "$(dirname "$epw")" && pwd)" "$(basename "$epw")" "$work/project" "$repeats"
