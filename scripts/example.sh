#!/usr/bin/env bash
# Builds the kernel and runs it on the example project: a default project is
# written into build-example/demo-run, scheme 1 is generated as the code-minimum house
# and simulated, reading and writing the project, with the climate-zone
# weather files and zip table shipped in data/weather.
set -euo pipefail
cd "$(dirname "$0")/.."
# Only what the kernel's build needs, not the tests': as root the missing
# packages are installed, anyone else is told which and how, and the example
# stops there.
bash scripts/deps.sh kernel
# A Release build of its own, as a user builds the kernel: the build folders
# of CI and of the other scripts keep their own settings.
build=build-example
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZNK_TESTS=OFF "${launcher[@]}" >/dev/null
cmake --build "$build" --target znkw7 znksummary
run=$build/demo-run
rm -rf "$run"
mkdir -p "$run/scheme" "$run/util"
weather=data/weather
kernel=$build/source/znkw7
# The default project is written in the formatted (text) form so that the
# command of scheme 1 can be set by hand: it holds the design record its first
# run would store, so row 2 of scheme 1 (line 5 of stratf.dat, after the three
# header words) can be set at once to 243, the command that generates the
# code-minimum design. The run generates that design (code HVAC, envelope and
# windows for the site's climate zone), simulates it for the year and writes
# the project back in the form it read, so the project stays in one form
# (written in another, the next run reading the formatted files would read
# the design and results as they were before this run).
"$kernel" "$run/scheme" "$run/util" "$weather" -gd -wf
sed -i '5s/.*/ 0.2430000E+03\r/' "$run/scheme/stratf.dat"
"$kernel" "$run/scheme" "$run/util" "$weather" -rf -wf -t
echo "Project files in $run/scheme:"
ls -l "$run/scheme"
echo
echo "The year's main results, read back from the summary file the run wrote:"
"$build/znksummary" "$run/scheme"
