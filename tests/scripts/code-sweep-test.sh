#!/usr/bin/env bash
# scripts/code-sweep.sh must stop with status 2, naming the step, when a base
# project cannot be made, and never sweep or pass without one. Each case: the
# stand-in kernel it is handed (what it does on -gd, what on a run), the status
# and the words the sweep must end with.
set -euo pipefail
source "$(dirname "$0")/expect-case.sh"
script=$(cd "$(dirname "$0")/../.." && pwd)/scripts/code-sweep.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf '#!/bin/sh\nexit 0\n' >"$work/summary"
# A new project of the three files a base edits, 2000 blank lines each, CR LF.
printf '#!/bin/sh\nfor f in stratf.dat summaryf.dat scheme1f.dat; do awk '"'"'BEGIN { for (i = 0; i < 2000; i++) printf " \\r\\n" }'"'"' >"$1/$f"; done\n' >"$work/project"
chmod +x "$work/summary" "$work/project"
stand_in() { # name: what -gd does, what a run does
    printf '#!/bin/sh\nfor a; do case $a in -gd | -gds) %s ;; esac; done\n%s\n' "$2" "$3" >"$work/$1"
    chmod +x "$work/$1"
}
stand_in crashes 'exit 1' 'exit 1'
stand_in writes-nothing 'exit 0' 'exit 0'
stand_in runs-crash "exec $work/project \"\$@\"" 'exit 1'
stand_in runs-refuse "exec $work/project \"\$@\"" 'echo "ZNK: refused"; exit 4'
failed=0
while IFS='|' read -r name status words; do
    got=0
    out=$(bash "$script" --base gd:1 --summary "$work/summary" "$work/$name" "$work/out-$name" 1 2>&1) || got=$?
    expect_case "$name" "$status" "$words" "$got" "$out"
done <<CASES
crashes|2|the base in $work/out-crashes/base-gd could not be made: the new project (-gd -wf) ended with status 1
writes-nothing|2|the new project (-gd -wf), which wrote no stratf.dat, ended with status 0
runs-crash|2|the run generating scheme 1 (command 243) ended with status 1
runs-refuse|2|the run generating scheme 1 (command 243) ended with status 4
CASES
exit "$failed"
