#!/usr/bin/env bash
# Sweeps every line of a project a user may edit, at the forms a user types,
# and runs each case twice.
#   scripts/code-sweep.sh [--base edition:scheme]... [--match ERE]
#                         [--sample seed:count[:regex]]... [--shard i/k]
#                         [--summary znksummary]
#                         [--list] [kernel] [out-dir] [jobs]
# kernel defaults to build-example/source/znkw7, the Release build
# scripts/example.sh makes (a Release build is several times faster than a
# Debug one), znksummary to the one beside it, jobs to 3, out-dir to a new
# temporary folder. --base (gd:1, gd:3, gds:1 or gds:3; all four without one)
# makes and sweeps only the bases named (see below), so a sweep of one base
# costs the runs of that base alone. --match keeps the cases whose line (as
# in <out-dir>/cases) the extended regular expression matches; each --sample then takes count
# cases more of those, chosen by the seed (the same cases for the same project
# files), from the cases its regular expression matches (all without one), so
# a sample can weigh some lines more; --shard i/k then keeps the
# cases i, i + k, i + 2k ... (from 0) of those, so k shells (or machines) share a
# sweep; --list writes the cases to <out-dir>/cases and stops, the bases made
# (<out-dir>/base-<edition>-<scheme>) left for the cases to be run otherwise:
# tests/e2e/SweepSampleTest.cpp runs a seeded sample of each base that way.
#
# The projects: for each edition (-gd residential, -gds small building, an
# office there: line 1426 at 7) the design generated at zip 95814 (command 243,
# then row 2 set back to 0) is copied into scheme 3 (command 201); the project
# with scheme 1 current and the one with scheme 3 current are the four bases.
# The lines, listed with the reason for each range in scripts/code-sweep.pl:
# the 310 design rows of the scheme in stratf.dat, the user's lines of
# scheme<N>f.dat (titles, location, geometry, envelope, loads, windows, flags,
# schedules, run dates, HVAC, shading, daylighting, building type, EPW name,
# water heating, PV, tariff, window types) and of scheme<N>f.het (the tariffs a
# user revises, the chart settings), of summaryf.dat (current and named scheme,
# flags, chart pages, combination floor areas) and master.dir (all 18 lines).
# The forms: a number at its value + 1e-6 and - 1e-6 (as typed, "10.000001"),
# + 0.25, + 0.5, 0, -0.5, -1, its whole part typed without a decimal point, a
# real as an exponent without a point (0.2 as "2e-1"), and
# far outside (1E+20; 999999999 in an integer line); a flag flipped, flipped in
# the dotted form, "X" and blank; a text blank, with a NUL byte, with a byte
# above 127, and 300 characters too long; a line of master.dir also with its
# number one column to the right, a character in the two columns its layout
# skips and one past its name (each refused: UNSAID when taken silently). A
# form that gives the line's own text or another form's is tried once.
#
# Each case: the base copied, the line set, the kernel run twice (-rf -wf). One
# line a case in <out-dir>/sweep.txt:
#   edition scheme file line kind form  status1 status2  bill(base) bill(run 1)  verdicts | the first new console line
# A verdict in capitals is a fault; the script ends with status 1 when a case has one
# (or when a base's own second run writes other files than its first), and with
# status 2, naming the step, when a base cannot be made (and with status 2 when the
# options leave no case to run):
#   RERUN-DIFFERS files   run 2 wrote other files than run 1 (the trace and the strategy copy aside)
#   NEXT-FAILS n          run 1 ended with 0, the next run on its project with status n
#   UNREADABLE            run 1 ended with 0, and znksummary cannot read the project
#   ZERO-YEAR             run 1 ended with 0 and the scheme's year bills $0.00
#   UNSAID                a code line at a value that is no code: status 0 and no new console line
#   STATUS-n              an exit status other than 0, 4 and 6 (1: a crash)
#   REFUSAL-WROTE files   run 1 ended with neither 0 nor 6 and changed these files
#   RERUN-STATUS n        run 1 ended with a status other than 0, run 2 with another, n
# and in small letters what is not a fault:
#   refused (status 4), error-end (status 6), said (status 0, a console line
#   the base run does not say), far-silent (a far value taken without a word
#   on a line that is no code), ok.
#
# The whole sweep holds 90,128 cases (about 22,500 a base). Each takes two
# Release runs and the file work around them: on the shared machine at a load
# of about 50 (eight cores), 11 cases a minute a job, so some 40 hours with 3
# jobs; shard it (--shard) over shells or machines. Tried on the Release
# kernel of the revision these lines were last checked on, 1,654 cases (every
# code line at values between its codes and far outside, every line of
# master.dir, the data version, the run dates and the building, water heater
# and window types at every form, and seeded samples of the whole list), then
# 1,121 more (the three samples of 80 the test once drew, --sample '20261216:80:
# 1$' --sample '20261216:80: stratf\.dat ' --sample 20261216:80; 651 cases of
# --shard 0/48, all of residential scheme 1's and a half of scheme 3's; 230 of
# --base gds:1 --base gds:3 --shard 0/48, small-building scheme 1's), it
# found, with what was done (every fault was handed on to be mended in the
# kernel; run the test's sample or the script's to see which still hold):
#   RERUN-DIFFERS the wall code (design row 31) at 10.000001, residential,
#                 schemes 1 and 3: run 1 says it is 10, names no wall and bills
#                 $2467.07 for $1023.09; run 2 writes other files. The
#                 small-building window type (scheme1f.dat line 10344) at -1:
#                 run 1 bills as before ($4727.40), run 2 writes six files
#                 otherwise. The data version (line 22)
#                 at 0 or -1, small building: run 1 drops the building type
#                 ($1560.99 for $4727.40), run 2 writes five files otherwise.
#                 The electric rate code (row 1, 14) of small-building scheme 3
#                 at 13.999999: run 2 rewrites scheme3f.dat, without a word.
#                 A window line's shading coefficient or transmittance typed
#                 in residential scheme 1 (line 235, window 2's Scoef, 0.5 at
#                 1; line 279, window 4's Trans, 0.5 at 0): run 1 averages the
#                 typed value into an envelope item's shading coefficient
#                 (line 44, SC(1): 0.2931213 to 0.3793639) and writes the
#                 window line back from its code, or (Trans) rewrites Scoef
#                 from 0.25 to 0.5 and leaves SC(3) (line 60) for run 2 to
#                 take to 0.5; both runs bill alike ($1023.57 with Trans 0).
#   UNSAID        a value between codes taken without a word: rows 1, 2 and 3
#                 (rate codes, command) at +-1e-6, + 0.25 and + 0.5 in both
#                 editions and schemes (but the residential gas rate code,
#                 judged a code since: its ranges take a fraction, 2.999999
#                 billing $1043.88 by the record of 2 up to 3); the under-floor code (row 49) but in
#                 residential scheme 1 (residential scheme 3: $1036.22); the
#                 small-building wall code (row 31); the water heater type
#                 (line 1613) at 999999999 (residential scheme 3: $895.27); the
#                 data version at 0 or -1 (residential: $1475.60) and at
#                 999999999; the small-building window era and window and duct
#                 types (lines 10343-10345) at 999999999.
#   far-silent    (no fault) chart settings, the combination codes of slots
#                 that are no combination, window pointers: kept as typed.
# No case left a project the next run or znksummary could not read, a year of
# zeros after status 0, or a status other than 0, 4 and 6.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
samples=() bases=() shard="0/1" summary="" listOnly=0 match=
while [ $# -gt 0 ]; do
    case $1 in
    --sample) samples+=("$2"); shift 2 ;;
    --base) bases+=("$2"); shift 2 ;;
    --shard) shard=$2; shift 2 ;;
    --match) match=$2; shift 2 ;;
    --summary) summary=$2; shift 2 ;;
    --list) listOnly=1; shift ;;
    --) shift; break ;;
    -*) echo "code-sweep.sh: unknown option $1" >&2; exit 2 ;;
    *) break ;;
    esac
done
kernel=${1:-$root/build-example/source/znkw7}
summary=${summary:-$(dirname "$kernel")/../znksummary}
# Each program is named as given, before any path is resolved: a folder that
# is not there must not end the sweep with a bare system error.
for program in "kernel:$kernel" "znksummary:$summary"; do
    [ -f "${program#*:}" ] && [ -x "${program#*:}" ] && continue
    echo "code-sweep.sh: no ${program%%:*} at ${program#*:}: build them (bash scripts/example.sh builds both in" \
        "build-example/), or name them: scripts/code-sweep.sh [--summary <znksummary>] [options] <znkw7>" >&2
    exit 2
done
kernel=$(realpath "$kernel")
summary=$(realpath "$summary")
out=${2:-$(mktemp -d "${TMPDIR:-/tmp}/znk-code-sweep.XXXXXX")}
jobs=${3:-3}
weather=$root/data/weather
forms=$here/code-sweep.pl
mkdir -p "$out"
out=$(realpath "$out")

real() { perl -e 'my ($d, $f, $e) = sprintf("%.6e", abs $ARGV[0]) =~ /^(\d)\.(\d+)e([-+]\d+)$/;
    printf "%s0.%s%sE%+03d", $ARGV[0] < 0 ? "-" : " ", $d, $f, $e + 1' "$1"; }
setline() { # file line text
    perl -e 'my ($f, $n, $t) = @ARGV; open my $h, "<:raw", $f or die; local $/ = "\r\n"; my @l = <$h>; close $h;
        $l[$n - 1] = "$t\r\n"; open $h, ">:raw", "$f.new" or die; print $h @l; close $h; rename "$f.new", $f or die' "$@"
}
getline() { perl -e 'my ($f, $n) = @ARGV; open my $h, "<:raw", $f or exit; local $/ = "\r\n"; my @l = <$h>;
    my $t = $l[$n - 1] // ""; $t =~ s/\r\n$//; print $t' "$@"; }
run() { "$kernel" "$1/s" "$1/u" "$weather" -rf -wf >"$1/console" 2>&1 && echo 0 || echo $?; }
# The scheme's total bill (summary row 37 of its column).
bill() { getline "$1/s/summaryf.dat" $((474 + 48 * ($2 - 1) + 37)) | tr -d ' '; }
# Every file of the project but the trace and the strategy file's copy, which
# holds the strategy file as the run found it (the user's edit, on run 1).
digest() { (cd "$1/s" && find . -type f ! -name 'zntrace*' ! -name '*.bfr' -print0 | sort -z | xargs -0 md5sum); }
# The console without the folder of the case, so that the base's lines match.
said() { sed -e "s#$1#@#g" "$1/console" | grep -a '^ZNK' || true; }
stratLine() { # scheme row
    if [ "$2" -le 200 ]; then echo $((3 + 200 * ($1 - 1) + $2)); else echo $((1803 + 110 * ($1 - 1) + $2 - 200)); fi
}

# A base that cannot be made ends the sweep with status 2 and one line naming
# the step, then the kernel's console: no case is run on a project that is not
# the base.
baseFails() { # dir step status
    echo "code-sweep.sh: the base in $1 could not be made: $2 ended with status $3" >&2
    cat "$1/console" >&2
    exit 2
}
baseRun() { # dir step
    local s
    s=$(run "$1")
    [ "$s" = 0 ] || baseFails "$1" "$2" "$s"
}
makeBase() { # dir edition
    local d=$1 s=0 f
    rm -rf "$d"
    mkdir -p "$d/s" "$d/u"
    "$kernel" "$d/s" "$d/u" "$weather" "-$2" -wf >"$d/console" 2>&1 || s=$?
    [ "$s" = 0 ] || baseFails "$d" "the new project (-$2 -wf)" "$s"
    for f in stratf.dat summaryf.dat scheme1f.dat; do
        [ -f "$d/s/$f" ] || baseFails "$d" "the new project (-$2 -wf), which wrote no $f," "$s"
    done
    setline "$d/s/stratf.dat" 5 "$(real 243)"
    setline "$d/s/stratf.dat" 7 "$(real 95814)"
    [ "$2" = gds ] && setline "$d/s/scheme1f.dat" 1426 "$(real 7)"
    baseRun "$d" "the run generating scheme 1 (command 243)"
    setline "$d/s/stratf.dat" 5 "$(real 201)"
    setline "$d/s/summaryf.dat" 5 "          3"
    baseRun "$d" "the run copying scheme 1 into scheme 3 (command 201)"
    setline "$d/s/stratf.dat" 5 "$(real 0)"
    setline "$d/s/stratf.dat" "$(stratLine 3 2)" "$(real 0)"
    setline "$d/s/summaryf.dat" 5 "          0"
}

# One case: a copy of the base, one line set to one form, two runs.
oneCase() { # edition scheme file line kind form coded
    local ed=$1 sch=$2 file=$3 line=$4 kind=$5 form=$6 coded=$7
    local b=$out/base-$ed-$sch d
    d=$(mktemp -d "$out/case.XXXXXX")
    cp -r "$b/s" "$b/u" "$d/"
    perl "$forms" edit "$d/s/$file" "$line" "$kind" "$form"
    local s1 s2 b1 d0 d1 d2 new verdicts=""
    d0=$(digest "$d")
    s1=$(run "$d")
    b1=$(bill "$d" "$sch")
    new=$(said "$d" | grep -a -v -x -F -f "$b/said" | head -n 1 | cut -c1-300 | tr -d '\000' || true)
    d1=$(digest "$d")
    cp "$d/console" "$d/console1"
    s2=$(run "$d")
    d2=$(digest "$d")
    if [ "$d1" != "$d2" ]; then
        verdicts="RERUN-DIFFERS $(diff <(echo "$d1") <(echo "$d2") | awk '/^>/ { printf "%s ", $3 }')"
    fi
    case $s1 in 0 | 4 | 6) ;; *) verdicts="$verdicts STATUS-$s1" ;; esac
    # A run that ends with neither 0 nor 6 must leave the project as it was,
    # so the next run meets the same project and must end the same way.
    case $s1 in 0 | 6) ;; *) [ "$d0" = "$d1" ] || verdicts="$verdicts REFUSAL-WROTE $(diff <(echo "$d0") <(echo "$d1") | awk '/^>/ { printf "%s ", $3 }')" ;; esac
    if [ "$s1" != 0 ] && [ "$s2" != "$s1" ]; then verdicts="$verdicts RERUN-STATUS $s2"; fi
    if [ "$s1" = 0 ]; then
        [ "$s2" = 0 ] || verdicts="$verdicts NEXT-FAILS $s2"
        "$summary" "$d/s" >/dev/null 2>&1 || verdicts="$verdicts UNREADABLE"
        if awk -v x="$b1" 'BEGIN { exit !(x + 0 == 0) }'; then verdicts="$verdicts ZERO-YEAR"; fi
        if [ -z "$new" ]; then
            if [ "$coded" = 1 ]; then verdicts="$verdicts UNSAID"; elif [ "$form" = far ]; then verdicts="$verdicts far-silent"; fi
        fi
    fi
    if [ -z "$verdicts" ]; then
        case $s1 in 4) verdicts=refused ;; 6) verdicts=error-end ;; *) if [ -n "$new" ]; then verdicts=said; else verdicts=ok; fi ;; esac
    fi
    printf '%s %s %s %s %s %s  %s %s  %s %s  %s | %s\n' "$ed" "$sch" "$file" "$line" "$kind" "$form" \
        "$s1" "$s2" "$(cat "$b/bill")" "$b1" "$verdicts" "$new"
    rm -rf "$d"
}
export -f oneCase setline getline run bill digest said
export kernel summary weather out forms

[ ${#bases[@]} -gt 0 ] || bases=(gd:1 gd:3 gds:1 gds:3)
rm -f "$out/base-faults"
for b in "${bases[@]}"; do
    case $b in gd:1 | gd:3 | gds:1 | gds:3) ;; *) echo "code-sweep.sh: no base $b (gd:1, gd:3, gds:1, gds:3)" >&2; exit 2 ;; esac
done
for ed in gd gds; do
    schemes=$(for b in "${bases[@]}"; do [ "${b%:*}" != "$ed" ] || echo "${b#*:}"; done)
    [ -n "$schemes" ] || continue
    makeBase "$out/base-$ed" "$ed"
    for sch in $schemes; do
        b=$out/base-$ed-$sch
        rm -rf "$b"
        cp -r "$out/base-$ed" "$b"
        setline "$b/s/summaryf.dat" 4 "$(printf '%11d' "$sch")"
        baseRun "$b" "the run of scheme $sch"
        # The base itself runs again to the same files, and says the same.
        d1=$(digest "$b")
        rm -rf "$b.again"
        cp -r "$b" "$b.again"
        baseRun "$b.again" "the second run of scheme $sch"
        d2=$(digest "$b.again")
        if [ "$d1" != "$d2" ]; then
            echo "$ed scheme $sch: the base's second run differs: $(diff <(echo "$d1") <(echo "$d2") | awk '/^>/ { print $3 }' | tr '\n' ' ')" >&2
            echo "$ed $sch" >>"$out/base-faults"
        fi
        said "$b.again" | sed -e "s#$b.again#@#g" >"$b/said"
        rm -rf "$b.again"
        bill "$b" "$sch" >"$b/bill"
        perl "$forms" cases "$b/s" "$ed" "$sch"
    done
done >"$out/all-cases"

if [ -n "$match" ]; then
    grep -E -e "$match" "$out/all-cases" >"$out/matched" || true
else
    cp "$out/all-cases" "$out/matched"
fi
# A seeded sample: for each --sample seed:count[:regex], count cases more of
# those the (Perl) regular expression matches, in the order of a digest of the
# seed and the case.
if [ ${#samples[@]} -gt 0 ]; then
    perl -MDigest::MD5=md5_hex -e 'my @c = <STDIN>; my %taken; my @out;
        for (@ARGV) { my ($seed, $count, $re) = split /:/, $_, 3; $re //= "";
            my @s = map { $_->[1] } sort { $a->[0] cmp $b->[0] } map { [md5_hex("$seed $_"), $_] } grep { !$taken{$_} && /$re/ } @c;
            $count = @s if $count > @s; for (@s[0 .. $count - 1]) { $taken{$_} = 1; push @out, $_ } }
        print @out' "${samples[@]}" <"$out/matched" >"$out/sampled"
else
    cp "$out/matched" "$out/sampled"
fi
awk -v s="${shard%/*}" -v k="${shard#*/}" '(NR - 1) % k == s' "$out/sampled" >"$out/cases"
echo "$(wc -l <"$out/cases") cases of $(wc -l <"$out/all-cases") in $out/cases; findings in $out/sweep.txt" >&2
[ "$listOnly" = 0 ] || exit 0
if [ ! -s "$out/cases" ]; then
    echo "code-sweep.sh: --match, --sample and --shard leave no case to run; nothing was run" >&2
    exit 2
fi
# Each case's line is written as it ends (a sweep stopped half-way keeps them).
xargs -r -P "$jobs" -L 1 bash -c 'oneCase "$@"' _ <"$out/cases" >"$out/swept"
sort -k1,1 -k2,2n -k3,3 -k4,4n "$out/swept" >"$out/sweep.txt"
# The faults, and a count of every verdict.
verdict='{ p = index($0, " | "); split(substr($0, 1, p - 1), f, "  "); v = f[4] }'
awk "$verdict"' v ~ /[A-Z]/' "$out/sweep.txt" >"$out/faults.txt"
awk "$verdict"' { split(v, w, " "); n[w[1]]++ } END { for (k in n) print n[k], k }' "$out/sweep.txt" | sort -rn >&2
cat "$out/faults.txt"
[ ! -s "$out/faults.txt" ] && [ ! -s "$out/base-faults" ]
