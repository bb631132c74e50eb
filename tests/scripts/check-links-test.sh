#!/usr/bin/env bash
# scripts/check-links.sh fails on a link to no page and on an anchor that
# names no heading, and passes pages whose links all resolve, on small pages
# of its own.
set -euo pipefail
source "$(dirname "$0")/expect-case.sh"
script=$(cd "$(dirname "$0")/../.." && pwd)/scripts/check-links.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
# One case: README.md and docs/page.md as given, the status and words expected.
check() {
    local name=$1 readme=$2 page=$3 status=$4 words=$5 got=0 out
    rm -rf "$work/docs"; mkdir -p "$work/docs"
    printf '%s\n' "$readme" >"$work/README.md"
    printf '%s\n' "$page" >"$work/docs/page.md"
    out=$(bash "$script" "$work" 2>&1) || got=$?
    expect_case "$name" "$status" "$words" "$got" "$out"
}
page='# The page

## Running the kernel: -t and `-toff`

See [above](#the-page) and [the options](#running-the-kernel--t-and--toff).

```
[not a link](nowhere.md)
```'
check "links that resolve" '[page](docs/page.md), [options](docs/page.md#running-the-kernel--t-and--toff), [site](https://example.org/x.md)' "$page" 0 "all 4 links"
check "a link to no page" '[gone](docs/gone.md)' "$page" 1 "README.md: docs/gone.md: there is no docs/gone.md"
check "an anchor that names no heading" '[options](docs/page.md#running)' "$page" 1 "has no heading whose anchor is #running"
check "an anchor of the page itself" '[here](#nothing-here)' "$page" 1 "README.md: #nothing-here: README.md has no heading"
exit "$failed"
