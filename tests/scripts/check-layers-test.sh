#!/usr/bin/env bash
# scripts/check-layers.sh must fail on every form of an include that reaches a
# layer above the file's own, and pass a downward one. Each case: the file of
# a small source tree of the kernel's layers (their folders, a few files and
# the includes the check's allowed exceptions need) given one line at its top, the
# status the check must end with and the words it must say.
set -euo pipefail
source "$(dirname "$0")/expect-case.sh"
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
tree() {
    local f
    rm -rf "$work/copy"
    mkdir -p "$work/copy/scripts"
    cp "$root/scripts/check-layers.sh" "$work/copy/scripts/"
    # The check reads the including files alone; a header it names needs only
    # its folder.
    for f in platform core state io files costs simulation revision expert reports frame; do
        mkdir -p "$work/copy/source/$f"
    done
    printf '#include "core/FArray.hpp"\n#include <vector>\n' >"$work/copy/source/core/FArray.cpp"
    printf '#include "io/IO_FUNC.hpp"\n#include "state/RunState.hpp"\n' >"$work/copy/source/io/IO_FUNC.cpp"
    printf '#include "simulation/FINDTMY.hpp"\n#include "files/AADISK.hpp"\n' >"$work/copy/source/simulation/FINDTMY.cpp"
    printf '#include "revision/AVERAG.hpp"\n' >"$work/copy/source/revision/AVERAG.cpp"
    printf '#include "expert/EXPERT.hpp"\n' >"$work/copy/source/expert/EXPERT.cpp"
    printf '#include "reports/REPORTS.hpp"\n' >"$work/copy/source/reports/REPORTS.cpp"
    # Every allowed exception the check lists is used once, as the kernel uses
    # it, or the check would call it stale.
    sed -n "/^ALLOWED=\$(cat <<'LIST'/,/^LIST\$/p" "$root/scripts/check-layers.sh" | sed '1d;$d' |
        while read -r from header; do
            printf '#include "%s"\n' "$header" >>"$work/copy/source/$from/ALLOWED_USES.cpp"
        done
    printf '#include "frame/LIBARY.hpp"\n#include "costs/COST.hpp"\n#include "expert/EXPERT.hpp"\n' >"$work/copy/source/frame/LIBARY.cpp"
}
failed=0
while IFS='|' read -r name file line status words; do
    tree
    [ -z "$file" ] || sed -i "1i $line" "$work/copy/source/$file"
    got=0
    out=$(bash "$work/copy/scripts/check-layers.sh" 2>&1) || got=$?
    expect_case "$name" "$status" "$words" "$got" "$out"
done <<'CASES'
the small tree as it is|||0|layers: every include points down
core including frame's header in quotes|core/FArray.cpp|#include "frame/LIBARY.hpp"|1|layer violation: core/FArray.cpp includes frame/LIBARY.hpp
core including frame's header in angle brackets|core/FArray.cpp|#include <frame/LIBARY.hpp>|1|layer violation: core/FArray.cpp includes frame/LIBARY.hpp
core reaching frame through its own folder|core/FArray.cpp|#include "core/../frame/LIBARY.hpp"|1|layer violation: core/FArray.cpp includes frame/LIBARY.hpp
core reaching frame from its file's folder|core/FArray.cpp|#include "../frame/LIBARY.hpp"|1|layer violation: core/FArray.cpp includes frame/LIBARY.hpp
a subsystem including another's header|simulation/FINDTMY.cpp|#include "costs/COST.hpp"|1|layer violation: simulation/FINDTMY.cpp includes costs/COST.hpp
a file stream outside platform|io/IO_FUNC.cpp|#include <fstream>|1|system access outside platform/: io/IO_FUNC.cpp includes <fstream>
frame including a lower layer's header in angle brackets|frame/LIBARY.cpp|#include <core/FArray.hpp>|0|layers: every include points down
CASES
exit "$failed"
