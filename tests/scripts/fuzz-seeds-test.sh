#!/usr/bin/env bash
# The record-reader fuzz target's seed maker, as fuzz/run.sh runs it on an
# empty corpus: it makes every seed and ends with status 0, and the fuzz
# target's entry point reads each seed back without an exception escaping; a
# seed it cannot make it names, ending with status 1 after writing the others.
#   fuzz-seeds-test.sh <seed maker> <replayer>
set -euo pipefail
source "$(dirname "$0")/expect-case.sh"
maker=$1
replay=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The maker's and the target's scratch folders go where the fuzz script puts them.
export TMPDIR=$work
failed=0

got=0
out=$("$maker" "$work/corpus" 2>&1) || got=$?
expect_case "every seed made" 0 "seeds in $work/corpus" "$got" "$out"
made=$(find "$work/corpus" -type f | wc -l)
said=$(sed -n 's/^\([0-9]*\) seeds in .*/\1/p' <<<"$out")
if [ "$made" -eq 0 ] || [ "$said" != "$made" ]; then
    echo "FAILED: the maker says it made ${said:-no} seeds, the corpus holds $made"
    failed=1
fi

got=0
out=$("$replay" "$work/corpus" 2>&1) || got=$?
expect_case "every seed read back" 0 "$made inputs replayed, 0 let an exception escape" "$got" "$out"

# A seed that cannot be written: a folder in its place.
mkdir -p "$work/blocked/seed-1"
got=0
out=$("$maker" "$work/blocked" 2>&1) || got=$?
expect_case "a seed that cannot be written" 1 "make_seeds: seed-1: could not be written to $work/blocked" "$got" "$out"
if [ "$(find "$work/blocked" -type f | wc -l)" -ne $((made - 1)) ]; then
    echo "FAILED: the maker stopped at the seed it could not write"
    failed=1
fi
exit "$failed"
