#!/usr/bin/env bash
# scripts/readme-recipes.sh must never end with status 0 when the recipes did
# not run: no kernel built, or programs that end normally and give nothing.
# Each case: the kernel and viewer it is handed, the status and the words it
# must end with. (A kernel that runs and gives other figures than the README's
# takes a real build and a minute; it is tried by hand, not here.)
set -euo pipefail
source "$(dirname "$0")/expect-case.sh"
script=$(cd "$(dirname "$0")/../.." && pwd)/scripts/readme-recipes.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf '#!/bin/sh\nexit 0\n' >"$work/silent"
printf '#!/no/such/interpreter\n' >"$work/unrunnable"
chmod +x "$work/silent" "$work/unrunnable"
mkdir "$work/folder"
failed=0
while IFS='|' read -r name kernel viewer status words; do
    got=0
    out=$(bash "$script" "$kernel" "$viewer" 2>&1) || got=$?
    expect_case "$name" "$status" "$words" "$got" "$out"
done <<CASES
no kernel built|$work/build-example/source/znkw7|$work/build-example/znksummary|2|no program at $work/build-example/source/znkw7
a kernel but no viewer|$work/silent|$work/none|2|no program at $work/none
a folder in the kernel's place|$work/folder|$work/silent|2|no program at $work/folder
a kernel that ends normally and writes nothing|$work/silent|$work/silent|1|readme-recipes: FAILED
a kernel that cannot be started|$work/unrunnable|$work/silent|1|readme-recipes: FAILED
CASES
exit "$failed"
