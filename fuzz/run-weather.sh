#!/bin/sh
# Builds the weather-reader fuzz target with clang and libFuzzer and runs it.
#   fuzz/run-weather.sh [seconds] [jobs]
# seconds: how long to fuzz (default 600); jobs: parallel workers (default 1).
# Builds in build-fuzz/ of this checkout ($FUZZ_BUILD). Everything else goes to
# the system's temporary folder ($TMPDIR, else /tmp): the corpus
# ($FUZZ_CORPUS, default znk-wfuzz/corpus there), the findings ($FUZZ_OUT,
# default znk-wfuzz/findings there, with the workers' logs fuzz-<n>.log when
# jobs > 1) and the targets' scratch files, in a folder of this run that is
# removed when it ends.
set -eu
seconds=${1:-600}
jobs=${2:-1}
here=$(cd "$(dirname "$0")" && pwd)
# The build belongs to this checkout (the fuzz project is configured from its
# sources, so one build folder cannot serve two checkouts); corpus and findings
# are shared by all.
build=${FUZZ_BUILD:-$(cd "$here/.." && pwd)/build-fuzz}
tmp=${TMPDIR:-/tmp}
corpus=${FUZZ_CORPUS:-$tmp/znk-wfuzz/corpus}
out=${FUZZ_OUT:-$tmp/znk-wfuzz/findings}

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" --target weather_readers_fuzz

mkdir -p "$corpus" "$out"
build=$(cd "$build" && pwd)
corpus=$(cd "$corpus" && pwd)
out=$(cd "$out" && pwd)
# The targets' scratch files (a project or weather folder per process) go to a
# folder of this run, removed when it ends.
scratch=$(mktemp -d "$tmp/znk-wfuzz-run.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
export TMPDIR="$scratch"
if [ -z "$(ls -A "$corpus")" ]; then
  # Whole valid files of every mode (first byte with the top bit set, no patches).
  for b in 200 201 202 203 204 205 206 207 210 211 212 213 220 221; do
    printf "\\$b" > "$corpus/whole-$b"
  done
  printf 'LOCATION,x,CA,USA,T,1,38.5,-121.5,-8.0,5.0\nGROUND TEMPERATURES,1,.5,,,,1,2,3,4,5,6,7,8,9,10,11,12\nDATA PERIODS,1\n1999,1,1,1,0,?,10.0,5.0,70,1,0,0,0,100,200,0,0,0,0,0,90,3.0\n' > "$corpus/epw-short"
fi

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# With jobs, libFuzzer writes each worker's log into the current folder.
cd "$out"
if [ "$jobs" -gt 1 ]; then
  "$build/weather_readers_fuzz" -max_total_time="$seconds" -max_len=4096 -timeout=20 \
    -artifact_prefix="$out/" -print_final_stats=1 -jobs="$jobs" -workers="$jobs" "$corpus"
else
  "$build/weather_readers_fuzz" -max_total_time="$seconds" -max_len=4096 -timeout=20 \
    -artifact_prefix="$out/" -print_final_stats=1 "$corpus"
fi
