#!/usr/bin/env bash
# Builds the kernel and runs it on the example project: a default project is
# written into build/demo-run, then one full run reads it, works and writes it
# back, with the climate-zone weather files and zip table shipped in data/weather.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --target znkw7 znksummary
run=build/demo-run
rm -rf "$run"
mkdir -p "$run/scheme" "$run/util"
weather=data/weather
kernel=build/source/znkw7
"$kernel" "$run/scheme" "$run/util" "$weather" -gd
"$kernel" "$run/scheme" "$run/util" "$weather" -t
echo "Project files in $run/scheme:"
ls -l "$run/scheme"
echo
echo "The year's main results, read back from the summary file the run wrote:"
build/znksummary "$run/scheme"
