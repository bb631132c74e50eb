#!/usr/bin/env bash
# The benchmark's driver, given a weather file it cannot use, ends with status
# 1 quoting the weather check's own line for that file: the kernel keeps it
# for the error end of a run, so the last console line before the check is of
# another step (the location of the design record) and is no reason. Each
# case: an EPW file cut short, damaged, missing, not weather at all, and a
# folder in its place, with the words of the check the line must hold.
#   bench-weather-test.sh <bench-driver> <shipped weather dir> <shared data dir>
set -euo pipefail
source "$(dirname "$0")/expect-case.sh"
driver=$1
shipped=$2
epw=$3/weather/zones/CZ12.epw
if [ ! -f "$epw" ]; then
    echo "FAILED: no EPW file at $epw"
    exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
weather=$work/weather
mkdir -p "$weather" "$weather/folder.epw"
head -n 1663 "$epw" >"$weather/cut.epw"
# The dry bulb (the seventh field) of the first hour is no number.
awk -F, -v OFS=, 'NR == 9 { $7 = "warm" } { print }' "$epw" >"$weather/damaged.epw"
printf 'not a weather file\n' >"$weather/text.epw"
# A file the check may not read: only where permissions bind (not as root).
printf 'x\n' >"$weather/locked.epw"
chmod 000 "$weather/locked.epw"
failed=0
while IFS='|' read -r name file words; do
    if [ "$file" = locked.epw ] && [ -r "$weather/locked.epw" ]; then
        echo "skipped: $name (permissions do not bind this user)"
        continue
    fi
    got=0
    out=$("$driver" "$weather" "$file" "$work/project-$file" "$shipped" "$work/console-$file.log" 1 2>&1) || got=$?
    expect_case "$name" 1 "weather file $weather/$file could not be used: ZNK: scheme 1: the weather file $words" \
        "$got" "$out"
done <<CASES
cut short|cut.epw|$weather/cut.epw: it ends after line 1663 (3/10 hour 23): the last 7105 hours of the year are missing; without weather the scheme cannot run
damaged|damaged.epw|$weather/damaged.epw: line 9: the dry bulb (field 7) "warm" is not a number; without weather the scheme cannot run
not weather|text.epw|$weather/text.epw: it ends within its header, at line 1, before a line beginning "DATA" or "<dat"; without weather the scheme cannot run
missing|none.epw|"none.epw", named by the EPW file name of scheme1b.dat (line 1510 of its formatted form), which the location, row 4 of the design record, at 0 asks for as an EPW site: no such file in $weather; without weather the scheme cannot run
a folder in its place|folder.epw|"folder.epw", named by the EPW file name of scheme1b.dat (line 1510 of its formatted form), which the location, row 4 of the design record, at 0 asks for as an EPW site: a directory, not a file; without weather the scheme cannot run
unreadable|locked.epw|"locked.epw", named by the EPW file name of scheme1b.dat (line 1510 of its formatted form), which the location, row 4 of the design record, at 0 asks for as an EPW site: Permission denied; without weather the scheme cannot run
CASES
exit "$failed"
