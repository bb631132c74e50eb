#!/usr/bin/env bash
# The scripts end with their own line and status 2 when a program or a file
# they need is not there, naming it as it was given, never with a bare system
# error. The sweep and the benchmark are copied into a tree that holds no
# build, as a fresh clone does. Each case: the script, its arguments, the
# status and the words it must end with.
set -euo pipefail
source "$(dirname "$0")/expect-case.sh"
scripts=$(cd "$(dirname "$0")/../.." && pwd)/scripts
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
clone=$work/clone
mkdir -p "$clone/scripts" "$work/folder"
cp "$scripts/code-sweep.sh" "$scripts/code-sweep.pl" "$scripts/bench.sh" "$scripts/make-zone-weather.sh" "$clone/scripts/"
printf '#!/bin/sh\nexit 0\n' >"$work/silent"
chmod +x "$work/silent"
failed=0
while IFS='|' read -r name script arguments status words; do
    got=0
    read -r -a args <<<"$arguments"
    out=$(bash "$script" "${args[@]}" 2>&1 </dev/null) || got=$?
    expect_case "$name" "$status" "$words" "$got" "$out"
done <<CASES
sweep, no kernel named, none built|$clone/scripts/code-sweep.sh|--base gd:1|2|no kernel at $clone/build-example/source/znkw7: build them (bash scripts/example.sh
sweep, a kernel in a folder that is not there|$clone/scripts/code-sweep.sh|--base gd:1 $work/no/such/znkw7|2|no kernel at $work/no/such/znkw7
sweep, a folder in the kernel's place|$clone/scripts/code-sweep.sh|--base gd:1 --summary $work/silent $work/folder|2|no kernel at $work/folder
sweep, a viewer in a folder that is not there|$clone/scripts/code-sweep.sh|--base gd:1 --summary $work/none/znksummary $work/silent|2|no znksummary at $work/none/znksummary
benchmark, a weather file that is not there|$clone/scripts/bench.sh|/nonexistent/x.epw|2|bench.sh: no weather file at /nonexistent/x.epw (
benchmark, a folder in the weather file's place|$clone/scripts/bench.sh|$work/folder|2|bench.sh: no weather file at $work/folder (
zone weather, a shared data directory that is not there|$clone/scripts/make-zone-weather.sh|/nonexistent/shared|2|make-zone-weather.sh: no shared data directory at /nonexistent/shared
zone weather, none beside the checkout|$clone/scripts/make-zone-weather.sh||2|make-zone-weather.sh: no shared data directory at $clone/../shared/data
same results, a revision that is not there|$scripts/same-results.sh|no-such-revision-of-znk|2|same-results.sh: no revision no-such-revision-of-znk in this repository
CASES
exit "$failed"
