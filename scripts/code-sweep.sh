#!/usr/bin/env bash
# Sweeps the design record for codes between codes, as a user would try them.
#   scripts/code-sweep.sh [kernel] [out-dir] [jobs]
# For each edition (-gd residential, -gds small building, an office there) the
# house or office generated at zip 95814 (command 243, then row 2 set back to
# 0) is copied into scheme 3 (command 201). Then, for schemes 1 and 3, every
# design row 1-310 holding a whole number n is set to n + 0.5 and run twice
# (-rf -wf); the same row at n + 1 is run once beside it. One line a row:
#   edition scheme row n  status1 status2  bill(n) bill(n+0.5) bill(n+0.5, run 2) bill(n+1)  stored  verdict
# The verdicts:
#   RERUN-DIFFERS   the second run writes other files than the first (named after it)
#   REFUSED         status 4 on both runs (the first line of the refusal follows)
#   STORED-OTHER    the first run stores another value in the row than entered
#   UNREAD          every year the same: the row is not read (or not by this run)
#   BETWEEN         the year at n + 0.5 lies between those at n and n + 1: a continuous value
#   AS-N, AS-N+1    the year is that of a neighbouring whole number
#   OTHER           none of these: a year of neither neighbour (to be looked at)
# The same is done for the real lines of scheme<N>f.dat that hold a whole
# number other than 0 (scheme 3 only; skipped with CODE_SWEEP_FILES=0).
# The findings go to <out-dir>/sweep.txt (default: a temporary folder).
# Before codes between codes were refused, it found (1855 cases, about an
# hour on a shared machine): the floor code (row 33) residential, RERUN-DIFFERS
# (2.5 runs as no floor and is stored as 2); OTHER, a year of neither
# neighbour without a word, for the ventilation code (row 25) 5.5, the
# insulation code (row 30) 5.5, the roof code (row 32) 4.5 and the
# small-building floor code 7.5; the wall code (row 31) 10.5 OTHER, said on
# the console; 1.5 floors (row 14) REFUSED, its roof share rounding to
# 100.000008; the building type and the heating and cooling codes REFUSED;
# row 4 at 95814.5 STORED-OTHER (the default site, 90024, as for a zip code
# the table lacks), and in the small-building edition RERUN-DIFFERS in
# scheme1f.dat and the strategy files at the same bill. The scheme input
# lines of whole numbers are shares, angles and fractions: refused past their
# ranges' ends, or continuous.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
kernel=$(realpath "${1:-build/source/znkw7}")
out=${2:-$(mktemp -d "${TMPDIR:-/tmp}/znk-code-sweep.XXXXXX")}
jobs=${3:-4}
weather=$root/data/weather
mkdir -p "$out"
out=$(realpath "$out")

# Line n of a CR LF file set to a text.
setline() { # file line text
    awk -v n="$2" -v t="$3" 'BEGIN { RS = "\r\n"; ORS = "\r\n" } NR == n { $0 = t } { print }' "$1" >"$1.new"
    mv "$1.new" "$1"
}
getline() { awk -v n="$2" 'BEGIN { RS = "\r\n" } NR == n { print; exit }' "$1"; }
# A real as the kernel writes it: " 0.9581400E+05".
real() {
    awk -v v="$1" 'BEGIN {
        if (v == 0) { print " 0.0000000E+00"; exit }
        s = v < 0 ? "-" : " "; a = v < 0 ? -v : v; e = 0
        while (a >= 1) { a /= 10; e++ } while (a < 0.1) { a *= 10; e-- }
        d = sprintf("%.0f", a * 1e7); if (d + 0 >= 10000000) { d = sprintf("%.0f", d / 10); e++ }
        printf "%s0.%07dE%s%02d\n", s, d, e < 0 ? "-" : "+", e < 0 ? -e : e }'
}
stratLine() { # scheme row
    if [ "$2" -le 200 ]; then echo $((3 + 200 * ($1 - 1) + $2)); else echo $((1803 + 110 * ($1 - 1) + $2 - 200)); fi
}
run() { "$kernel" "$1/s" "$1/u" "$weather" -rf -wf >"$1/console" 2>&1 && echo 0 || echo $?; }
# The scheme's total bill (summary row 37 of its column).
bill() { getline "$1/s/summaryf.dat" $((474 + 48 * ($2 - 1) + 37)) | tr -d ' '; }
# Every file of the project but the trace and the strategy file's copy, which
# holds the strategy file as the run found it (the user's edit, on run 1).
digest() { (cd "$1/s" && find . -type f ! -name 'zntrace*' ! -name '*.bfr' -print0 | sort -z | xargs -0 md5sum); }

makeBase() { # dir edition
    local d=$1
    rm -rf "$d"
    mkdir -p "$d/s" "$d/u"
    "$kernel" "$d/s" "$d/u" "$weather" "-$2" -wf >/dev/null
    setline "$d/s/stratf.dat" 5 "$(real 243)"
    setline "$d/s/stratf.dat" 7 "$(real 95814)"
    [ "$2" = gds ] && setline "$d/s/scheme1f.dat" 1426 "$(real 7)"
    [ "$(run "$d")" = 0 ] || { cat "$d/console"; exit 2; }
    setline "$d/s/stratf.dat" 5 "$(real 201)"
    setline "$d/s/summaryf.dat" 5 "          3"
    [ "$(run "$d")" = 0 ] || { cat "$d/console"; exit 2; }
    setline "$d/s/stratf.dat" 5 "$(real 0)"
    setline "$d/s/stratf.dat" "$(stratLine 3 2)" "$(real 0)"
    setline "$d/s/summaryf.dat" 5 "          0"
}

# One case: the base of an edition and scheme, one line of one file set to
# n + 0.5 (and n + 1).
oneCase() { # edition scheme file line n label
    local ed=$1 sch=$2 file=$3 line=$4 n=$5 label=$6
    local d
    d=$(mktemp -d "$out/case.XXXXXX")
    cp -r "$out/base-$ed-$sch/." "$d/"
    local half one
    half=$(awk -v n="$n" 'BEGIN { print n + 0.5 }')
    one=$(awk -v n="$n" 'BEGIN { print n + 1 }')
    setline "$d/s/$file" "$line" "$(real "$half")"
    local s1 s2 b1 b2 d1 d2 stored
    s1=$(run "$d")
    b1=$(bill "$d" "$sch")
    stored=$(getline "$d/s/$file" "$line")
    local said
    said=$(grep -m1 'ZNK' "$d/console" | cut -c1-240 || true)
    d1=$(digest "$d")
    s2=$(run "$d")
    b2=$(bill "$d" "$sch")
    d2=$(digest "$d")
    local differs
    differs=$(diff <(echo "$d1") <(echo "$d2") | awk '/^>/ { print $3 }' | tr '\n' ' ' || true)
    local b0 s3=0 b3
    b0=$(cat "$out/base-$ed-$sch/bill")
    # The year at n + 1 tells a continuous value from a code, where n + 0.5
    # changed the year.
    if [ "$b1" = "$b0" ] && [ "$s1" = 0 ]; then
        b3=$b0
    else
        rm -rf "$d/s"
        cp -r "$out/base-$ed-$sch/s" "$d/"
        setline "$d/s/$file" "$line" "$(real "$one")"
        s3=$(run "$d")
        b3=$(bill "$d" "$sch")
    fi
    local verdict
    if [ -n "$differs" ]; then
        verdict="RERUN-DIFFERS $differs"
    elif [ "$s1" = 4 ] && [ "$s2" = 4 ]; then
        verdict="REFUSED $said"
    elif [ "$(awk -v a="$stored" -v b="$half" 'BEGIN { print (a + 0 == b + 0) }')" = 0 ]; then
        verdict="STORED-OTHER"
    elif [ "$b0" = "$b1" ] && [ "$b1" = "$b3" ]; then
        verdict=UNREAD
    elif [ "$b1" = "$b0" ]; then
        verdict=AS-N
    elif [ "$b1" = "$b3" ]; then
        verdict=AS-N+1
    elif awk -v a="$b0" -v x="$b1" -v c="$b3" 'BEGIN { exit !((x - a) * (x - c) < 0) }'; then
        verdict=BETWEEN
    else
        verdict="OTHER $said"
    fi
    [ "$s3" = 0 ] || verdict="$verdict (n+1: status $s3)"
    printf '%s %s %s %s %s  %s %s  %s %s %s %s  %s  %s\n' "$ed" "$sch" "$label" "$line" "$n" "$s1" "$s2" \
        "$b0" "$b1" "$b2" "$b3" "$(echo "$stored" | tr -d ' ')" "$verdict"
    rm -rf "$d"
}
export -f oneCase setline getline real run bill digest
export kernel weather out

for ed in gd gds; do
    makeBase "$out/base-$ed" "$ed"
    for sch in 1 3; do
        b=$out/base-$ed-$sch
        rm -rf "$b"
        cp -r "$out/base-$ed" "$b"
        setline "$b/s/summaryf.dat" 4 "$(printf '%11d' "$sch")"
        [ "$(run "$b")" = 0 ] || { cat "$b/console"; exit 2; }
        # The base itself runs again to the same files.
        d1=$(digest "$b")
        cp -r "$b" "$b.again"
        [ "$(run "$b.again")" = 0 ] || { cat "$b.again/console"; exit 2; }
        d2=$(digest "$b.again")
        rm -rf "$b.again"
        [ "$d1" = "$d2" ] || echo "$ed scheme $sch: the base's second run differs: $(diff <(echo "$d1") <(echo "$d2") | awk '/^>/ { print $3 }' | tr '\n' ' ')"
        bill "$b" "$sch" >"$b/bill"
    done
done

{
    for ed in gd gds; do
        for sch in 1 3; do
            awk -v ed="$ed" -v sch="$sch" 'BEGIN { RS = "\r\n" } { v[NR] = $1 + 0 } END {
                    for (r = 1; r <= 310; r++) {
                        line = r <= 200 ? 3 + 200 * (sch - 1) + r : 1803 + 110 * (sch - 1) + r - 200
                        x = v[line]
                        if (x == int(x) && x > -1e6 && x < 1e6) print ed, sch, "stratf.dat", line, x, "row" r
                    } }' "$out/base-$ed-$sch/s/stratf.dat"
        done
        if [ "${CODE_SWEEP_FILES:-1}" = 1 ]; then
            # Tables (the sunlit fractions of every hour, more than 20 whole
            # numbers on successive lines) are left out: a code stands alone.
            for f in scheme3f.dat scheme3f.het; do
                awk 'BEGIN { RS = "\r\n" } /^ *-?[0-9]\.[0-9]+E[-+][0-9]+ *$/ { v = $1 + 0; if (v != 0 && v == int(v) && v > -1e6 && v < 1e6) print NR, v }' \
                    "$out/base-$ed-3/s/$f" |
                    awk '{ l[NR] = $1; v[NR] = $2 } END { s = 1; for (i = 1; i <= NR + 1; i++) if (i > NR || l[i] != l[i - 1] + 1) {
                             if (i - s <= 20) for (j = s; j < i; j++) print l[j], v[j]; s = i } }' |
                    while read -r line v; do echo "$ed 3 $f $line $v line$line"; done
            done
        fi
    done
} >"$out/cases"
echo "$(wc -l <"$out/cases") cases in $out/cases; findings in $out/sweep.txt" >&2
xargs -P "$jobs" -L 1 bash -c 'oneCase "$@"' _ <"$out/cases" | sort -k1,1 -k2,2n -k4,4n >"$out/sweep.txt"
grep -v ' UNREAD$' "$out/sweep.txt" | grep -v ' BETWEEN$' || true
