#!/bin/sh
# Builds the record-reader fuzz target with clang and libFuzzer and runs it.
#   fuzz/run.sh [seconds] [jobs]
# seconds: how long to fuzz (default 600); jobs: parallel workers (default 1).
# Builds in build-fuzz/ of this checkout ($FUZZ_BUILD). Everything else goes to
# the system's temporary folder ($TMPDIR, else /tmp): the corpus
# ($FUZZ_CORPUS, default znk-fuzz/corpus there), the findings ($FUZZ_OUT,
# default znk-fuzz/findings there, with the workers' logs fuzz-<n>.log when
# jobs > 1) and the targets' scratch files, in a folder of this run that is
# removed when it ends. Keep each finding as a regression fixture in
# tests/fixtures/projectfiles2/fuzz/, which RecordReadersReplayTest replays in
# the normal test run.
set -eu
seconds=${1:-600}
jobs=${2:-1}
here=$(cd "$(dirname "$0")" && pwd)
# The build belongs to this checkout (the fuzz project is configured from its
# sources, so one build folder cannot serve two checkouts); corpus and findings
# are shared by all.
build=${FUZZ_BUILD:-$(cd "$here/.." && pwd)/build-fuzz}
tmp=${TMPDIR:-/tmp}
corpus=${FUZZ_CORPUS:-$tmp/znk-fuzz/corpus}
out=${FUZZ_OUT:-$tmp/znk-fuzz/findings}

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" --target record_readers_fuzz record_readers_seeds

mkdir -p "$corpus" "$out"
build=$(cd "$build" && pwd)
corpus=$(cd "$corpus" && pwd)
out=$(cd "$out" && pwd)
# The targets' scratch files (a project or weather folder per process) go to a
# folder of this run, removed when it ends.
scratch=$(mktemp -d "$tmp/znk-fuzz-run.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
export TMPDIR="$scratch"
# A seed the writers refuse is named by the maker, and its status ends the script.
if [ -z "$(ls -A "$corpus")" ]; then
  "$build/record_readers_seeds" "$corpus"
fi
# Earlier findings are seeds too: the fixed ones must stay fixed.
fixtures="$here/../tests/fixtures/projectfiles2/fuzz"
extra=""
if [ -d "$fixtures" ] && [ -n "$(ls -A "$fixtures")" ]; then extra="$fixtures"; fi

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# With jobs, libFuzzer writes each worker's log into the current folder.
cd "$out"
if [ "$jobs" -gt 1 ]; then
  "$build/record_readers_fuzz" -max_total_time="$seconds" -max_len=200000 -timeout=10 \
    -artifact_prefix="$out/" -print_final_stats=1 -jobs="$jobs" -workers="$jobs" "$corpus" $extra
else
  "$build/record_readers_fuzz" -max_total_time="$seconds" -max_len=200000 -timeout=10 \
    -artifact_prefix="$out/" -print_final_stats=1 "$corpus" $extra
fi
