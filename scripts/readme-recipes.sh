#!/usr/bin/env bash
# Runs the recipes of the README and the user's guide (docs/*.md) as a user
# follows them, in the formatted form, on the shipped climate-zone weather (and
# the shared EPW files where one is named), and checks what the pages say
# against what the runs give: each figure is read from the pages themselves,
# by the words around it, and so is each console line they quote (its parts
# between "..." must be in the run's console), and the example's results block
# of README.md must be printed exactly. Every figure or line that differs,
# every sentence no longer found in the pages
# and every run that ends with another status than the recipe's is named, and
# the script then ends with status 1; 0 only when every check held.
#   scripts/readme-recipes.sh [kernel] [znksummary]
# By default the kernel and viewer the README's first command builds,
# build-example/source/znkw7 and build-example/znksummary (scripts/example.sh
# builds them); a kernel that is not there is a failure (status 2), not a
# reason to check nothing. Without the shared data beside the checkout the EPW
# recipes cannot run, which is a failure too. Scratch projects go in a
# temporary folder that is removed at the end.
set -Eeuo pipefail
shopt -s inherit_errexit
cd "$(dirname "$0")/.."
trap 'echo "readme-recipes: FAILED: line $LINENO: $BASH_COMMAND ended with status $?" >&2; exit 1' ERR

kernel=${1:-build-example/source/znkw7}
summary=${2:-build-example/znksummary}
for program in "$kernel" "$summary"; do
    if [ ! -x "$program" ] || [ -d "$program" ]; then
        echo "readme-recipes: FAILED: no program at $program: build the kernel and viewer first (bash scripts/example.sh builds them in build-example/), or name them: scripts/readme-recipes.sh <znkw7> <znksummary>" >&2
        exit 2
    fi
done
kernel=$(realpath "$kernel")
summary=$(realpath "$summary")
weather=$(realpath data/weather)
shared=$(realpath -m ../shared/data/weather)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The README and the user's guide in docs/ as one line, whitespace squeezed,
# as a quoted line or sentence may be wrapped anywhere; a figure or line may
# stand on any of their pages.
squeeze() { tr '\r\n\t' '   ' | tr -s ' '; }
readme=$(cat README.md docs/*.md | squeeze)
failures=()
checks=0 figures=0 lines=0 runs=0
fail() {
    failures+=("$1")
    echo "  DIFFERS: $1"
}

# Line n of a formatted file set to text (CR LF kept).
setl() { sed -i "$2s/.*/$3\r/" "$1"; }
# An integer right-aligned in 11 columns, as the kernel writes one.
int11() { printf '%11d' "$1"; }
# A run of the project in dir (scheme dir s, util dir u) that must end with the
# status given (0 by default); its console goes to dir/console.
run() {
    local status=0
    "$kernel" "$1/s" "$1/u" "${3:-$weather}" -rf -wf >"$1/console" 2>&1 || status=$?
    echo "$status" >"$1/status"
    checks=$((checks + 1)) runs=$((runs + 1))
    if [ "$status" != "${2:-0}" ]; then
        fail "the run in ${1#"$work"/} ended with status $status, not ${2:-0}: $(grep -a 'ZNK' "$1/console" | tail -1)"
    fi
}
# The project in dir read in the formatted form and written in form f (u, f
# or b), then run again in that form: each run must end with status 0.
runForm() {
    local status
    for options in "-rf -w$2" "-r$2 -w$2"; do
        status=0
        # shellcheck disable=SC2086
        "$kernel" "$1/s" "$1/u" "$weather" $options >"$1/console" 2>&1 || status=$?
        checks=$((checks + 1)) runs=$((runs + 1))
        [ "$status" = 0 ] || fail "the run in ${1#"$work"/} ($options) ended with status $status: $(grep -a 'ZNK' "$1/console" | tail -1)"
    done
}
# A new project of the edition given (-gd or -gds) in dir.
newProject() {
    mkdir -p "$1/s" "$1/u"
    local status=0
    "$kernel" "$1/s" "$1/u" "$weather" "$2" -wf >"$1/console" 2>&1 || status=$?
    checks=$((checks + 1))
    [ "$status" = 0 ] || fail "writing the new project in ${1#"$work"/} ($2) ended with status $status"
}

# The figure the README gives where its words match the pattern, # standing
# for the figure (digits, a point, thousands commas, a sign).
readmeFigure() {
    local pre=${1%%#*} post=${1#*#}
    grep -oP -- "\\Q$pre\\E\\K-?[0-9][0-9,]*(\\.[0-9]+)?(?=\\Q$post\\E)" <<<"$readme" | head -1 | tr -d , || true
}
# One figure: the README's, found by its words, against the run's.
fig() {
    local label=$1 pattern=$2 got=$3 want
    checks=$((checks + 1)) figures=$((figures + 1))
    want=$(readmeFigure "$pattern")
    if [ -z "$want" ]; then
        fail "$label: the README and the guide no longer say \"${pattern//#/N}\""
    elif [ "$want" != "$got" ]; then
        fail "$label: the guide says $want (\"${pattern//#/$want}\"), the run gave ${got:-nothing}"
    else
        printf '  %-66s %s\n' "$label" "$got"
    fi
}
# One console line the README quotes, found by words of it: every part of the
# quote between "..." must be in the run's console.
says() {
    local quote part console ok=1
    checks=$((checks + 1)) lines=$((lines + 1))
    quote=$(grep -oP -- "\`[^\`]*\\Q$2\\E[^\`]*\`" <<<"$readme" | head -1 | tr -d '`' || true)
    if [ -z "$quote" ]; then
        fail "the README and the guide no longer quote a line with \"$2\""
        return
    fi
    console=$(squeeze <"$1/console")
    while IFS= read -r part; do
        part=$(sed 's/^ *//; s/ *$//; s/^(//; s/)$//' <<<"$part")
        [ -z "$part" ] && continue
        grep -qF -- "$part" <<<"$console" || { ok=0; fail "the run in ${1#"$work"/} does not say \"$part\" (of the guide's line \"$quote\")"; }
    done < <(sed 's/\.\.\./\n/g' <<<"$quote")
    if [ "$ok" = 1 ]; then echo "  said: ${quote:0:100}..."; fi
}

# What znksummary reads back from a project's summary. It is called for a
# figure, in a subshell: where it fails it says so on standard error and gives
# nothing, which the figure's check then names.
summaryOf() {
    local out status=0
    out=$("$summary" "$1/s" ${2:+"$2"} 2>&1) || status=$?
    if [ "$status" != 0 ]; then
        echo "  znksummary on ${1#"$work"/} ended with status $status: $out" >&2
        return
    fi
    printf '%s\n' "$out"
}
# Each takes the form's read option (-rb ...) second where the project is in
# more than one.
total() { summaryOf "$1" "${2:-}" | sed -n 's/.*total \$ *\([0-9.-]*\).*/\1/p'; }
elecbill() { summaryOf "$1" "${2:-}" | sed -n 's/.*electricity \$ *\([0-9.-]*\).*/\1/p'; }
fuelbill() { summaryOf "$1" | sed -n 's/.*fuel \$ *\([0-9.-]*\).*total.*/\1/p'; }
kwh() { summaryOf "$1" | sed -n 's/.*electricity *\([0-9]*\) kWh.*/\1/p'; }
therms() { summaryOf "$1" | sed -n 's/.*fuel *\([0-9]*\) therms.*/\1/p'; }
pv() { summaryOf "$1" | sed -n 's/.*PV *\([0-9]*\) kWh.*/\1/p'; }
co2() { summaryOf "$1" | sed -n 's/.*CO2 *\([0-9]*\) lb on site.*/\1/p'; }
current() { sed -n 4p "$1/s/summaryf.dat" | tr -d ' \r'; }
# A master.dir entry: a scheme's (line n) or a combination's.
named() { sed -i "$2s/.*/ 0  $3\r/" "$1/s/master.dir"; }

# The default project with row 2 at 243 and row 4 at 95814, run once.
house() {
    newProject "$1" "${2:--gd}"
    setl "$1/s/stratf.dat" 5 ' 0.2430000E+03'
    setl "$1/s/stratf.dat" 7 ' 0.9581400E+05'
    if [ "${2:-}" = -gds ]; then setl "$1/s/scheme1f.dat" 1426 ' 0.7000000E+01'; fi
    run "$1"
}
# Copy the current scheme (whose row 2 is at line r2 of stratf.dat) into slot k.
copyTo() {
    setl "$1/s/stratf.dat" "$2" ' 0.2010000E+03'
    setl "$1/s/summaryf.dat" 5 "$(int11 "$3")"
    run "$1"
    setl "$1/s/stratf.dat" "$2" ' 0.0000000E+00'
}

echo "The example (scripts/example.sh: 243 without a location), its results block:"
p=$work/example; newProject "$p" -gd
setl "$p/s/stratf.dat" 5 ' 0.2430000E+03'; run "$p"
checks=$((checks + 1))
block=$(awk '/a working build prints exactly these figures/ { found = 1 } found && /^```/ { n++; next } n == 1' README.md)
if [ -z "$block" ]; then
    fail "the README no longer gives the example's results block"
elif [ "$block" != "$(summaryOf "$p")" ]; then
    fail "the example's results differ from the README's block:$(diff <(printf '%s\n' "$block") <(summaryOf "$p") | sed 's/^/    /' || true)"
else
    echo "  the block, line for line"
fi
fig "the example house (row 4 at 0): total" 'The example house costs $# a year there' "$(total "$p")"
says "$p" "which names no zip code or climate zone: the run keeps climate zone 6"

echo "The Sacramento house (residential, 243 at 95814):"
p=$work/house; house "$p"
fig "kWh" 'At 95814 the house uses # kWh of electricity' "$(kwh "$p")"
fig "therms" 'kWh of electricity and # therms of fuel. Its bills' "$(therms "$p")"
fig "electricity bill" 'Its bills are $# for electricity and $' "$(elecbill "$p")"
fig "fuel bill" 'for electricity and $# for fuel, $' "$(fuelbill "$p")"
fig "total" 'for fuel, $# in all.' "$(total "$p")"
fig "total with 243" 'The Sacramento house below bills $# in all with `243`' "$(total "$p")"
p=$work/house246; newProject "$p" -gd
setl "$p/s/stratf.dat" 5 ' 0.2460000E+03'; setl "$p/s/stratf.dat" 7 ' 0.9581400E+05'; run "$p"
fig "total with 246" 'in all with `243`, $# with `246`' "$(total "$p")"

echo "A second scheme, by the copy command (201, line 5 at 3):"
p=$work/copy; cp -r "$work/house" "$p"; copyTo "$p" 5 3
fig "kWh of the copy" 'simulated year (here the same # kWh)' "$(kwh "$p")"
fig "current scheme (line 4)" '(line 4 is `#` afterwards)' "$(current "$p")"

for from in 243 246; do
    p=$work/copy2-$from; cp -r "$work/house" "$p"
    if [ $from = 246 ]; then cp -r "$work/house246/s" "$p/"; fi
    copyTo "$p" 5 2
    for c in 243 246; do
        setl "$p/s/stratf.dat" 205 " 0.${c}0000E+03"; run "$p"
        if [ $from = 243 ]; then
            fig "the 243 house copied into scheme 2, then $c there: total" 'line 205, `243` or `246`, and run: the house bills $# with either' "$(total "$p")"
        else
            fig "the 246 house copied into scheme 2, then $c there: total" 'Generated by `246` instead, the house bills $# with either' "$(total "$p")"
        fi
    done
done

echo "A rate code typed into scheme 1, then moving scheme 3 (line 1460 at T), a rate code typed beside the move:"
p=$work/typed-1; cp -r "$work/house" "$p"
setl "$p/s/stratf.dat" 4 ' 0.7000000E+01'; setl "$p/s/stratf.dat" 5 ' 0.0000000E+00'; run "$p"
says "$p" "ZNK: scheme 1: the electric rate code, design row 1, at 7 was replaced by 4"
p=$work/move-typed; cp -r "$work/copy" "$p"
setl "$p/s/stratf.dat" 404 ' 0.7000000E+01'; setl "$p/s/stratf.dat" 407 ' 0.9210100E+05'
setl "$p/s/scheme3f.dat" 1460 T
q=$work/move-typed-26; cp -r "$p" "$q"; setl "$q/s/scheme3f.dat" 728 T
run "$p"
fig "scheme 3 moved to 92101 with row 1 at 7: total" 'given row 1 at 7 with the move to 92101 bills $# at code 2' "$(total "$p")"
says "$p" "ZNK: scheme 3: the electric rate code, design row 1, at 7 was replaced by 2"
run "$q"
fig "the same with line 728 at T: total" 'the move keeps code 7 ($#)' "$(total "$q")"
p=$work/move-lacked; cp -r "$work/copy" "$p"
setl "$p/s/stratf.dat" 407 ' 0.9411000E+05'; setl "$p/s/scheme3f.dat" 1460 T
for n in 1 2 3; do
    run "$p"
    fig "scheme 3 moved to 94110, run $n: total" 'moved by the flag to 94110 bills $# on every run' "$(total "$p")"
    if [ $n = 1 ]; then says "$p" "zip code 94110 is not in the zip-code table"
    else says "$p" "it is the default site's zip code, so the run takes the default site"; fi
    checks=$((checks + 1))
    if [ "$(sed -n 1468p "$p/s/scheme3f.dat" | tr -d '\r')" != T ]; then fail "scheme 3 at the default site, run $n: line 1468 is not T"; fi
    checks=$((checks + 1))
    if [ "$(sed -n 16,21p "$p/s/scheme3f.dat" | tr -d '\r\n')" != "WESTWOOD, LOS ANGELES   " ]; then
        fail "scheme 3 at the default site, run $n: lines 16-21 do not name WESTWOOD, LOS ANGELES"
    fi
done

echo "Revised tariffs in scheme 3 (after its own first run):"
p=$work/revised; cp -r "$work/copy" "$p"; run "$p"
for l in 7040 7041 7669 7670; do setl "$p/s/scheme3f.het" $l ' 0.2000000E+00'; done
setl "$p/s/scheme3f.het" 7048 ' 0.0000000E+00'; setl "$p/s/scheme3f.dat" 1461 T
for l in 7009 7010 7013 7014; do setl "$p/s/scheme3f.het" $l ' 0.1000000E+01'; done
setl "$p/s/scheme3f.het" 7016 ' 0.0000000E+00'; setl "$p/s/scheme3f.dat" 1462 T
run "$p"
fig "electricity bill" 'revised electric tariff on line 1461 at `T` gives $#.' "$(elecbill "$p")"
fig "electricity bill (the tariffs' table)" 'give an electricity bill of $#, 0.20 x' "$(elecbill "$p")"
fig "fuel bill" 'The gas tariff'"'"'s lines give a fuel bill of $# for' "$(fuelbill "$p")"
q=$work/zero-gas; cp -r "$work/copy" "$q"; run "$q"
setl "$q/s/scheme3f.het" 7009 ' 0.0000000E+00'; setl "$q/s/scheme3f.dat" 1462 T; run "$q"
fig "winter gas rate within the baseline at 0: therms" 'within the baseline at 0 gives the # therms and a fuel bill of $' "$(therms "$q")"
fig "winter gas rate within the baseline at 0: fuel bill" 'within the baseline at 0 gives the 394 therms and a fuel bill of $#.' "$(fuelbill "$q")"
for l in 7010 7013 7014 7016; do setl "$q/s/scheme3f.het" $l ' 0.0000000E+00'; done; run "$q"
fig "every gas price at 0: therms" 'Every gas price at 0 gives the # therms and a fuel bill of $' "$(therms "$q")"
fig "every gas price at 0: fuel bill" 'Every gas price at 0 gives the 394 therms and a fuel bill of $#.' "$(fuelbill "$q")"
q=$work/zero-electric; cp -r "$work/copy" "$q"; run "$q"
setl "$q/s/scheme3f.het" 7040 ' 0.0000000E+00'; setl "$q/s/scheme3f.dat" 1461 T; run "$q"
fig "summer tier-1 electric rate at 0: kWh" 'Tier rate 1 (line 7040) at 0 gives the # kWh and an electricity bill of $' "$(kwh "$q")"
fig "summer tier-1 electric rate at 0: electricity bill" 'Tier rate 1 (line 7040) at 0 gives the 5534 kWh and an electricity bill of $#.' "$(elecbill "$q")"

echo "Gas rate codes in scheme 3:"
p=$work/gas-92101; cp -r "$work/copy" "$p"
setl "$p/s/stratf.dat" 407 ' 0.9210100E+05'; setl "$p/s/scheme3f.dat" 1460 T; run "$p"
setl "$p/s/stratf.dat" 406 ' 0.3000000E+01'; run "$p"
fig "scheme 3 moved to 92101, given code 3: total" 'moved to 92101 and given code 3 bills $# in all' "$(total "$p")"
fig "scheme 3 moved to 92101, given code 3: fuel bill" ' in all, $# of it for its' "$(fuelbill "$p")"
fig "scheme 3 moved to 92101, given code 3: therms" ' of it for its # therms.' "$(therms "$p")"
says "$p" "names none of them: the bill takes the baseline of the nearest"
p=$work/gas-propane; cp -r "$work/copy" "$p"
setl "$p/s/stratf.dat" 406 ' 0.7000000E+01'; setl "$p/s/scheme3f.dat" 731 T; setl "$p/s/scheme3f.dat" 1613 "$(int11 3)"
run "$p"; run "$p"
fig "scheme 3 given code 7 with the fuel-rates flag, a propane water heater: fuel bill" 'line 1613 at 3, bills $# of propane' "$(fuelbill "$p")"
q=$work/gas-propane-5; cp -r "$p" "$q"; setl "$q/s/stratf.dat" 406 ' 0.5000000E+01'; run "$q" 4
says "$q" "5, which names natural gas, but the scheme burns propane"
p=$work/gas-oil; cp -r "$work/copy" "$p"; setl "$p/s/stratf.dat" 406 ' 0.8000000E+01'; run "$p" 4
says "$p" "8, which names oil and prices natural gas by no tariff"

echo "Photovoltaics in scheme 3 (row 50 and line 1708 at -4):"
p=$work/pv; cp -r "$work/copy" "$p"
setl "$p/s/stratf.dat" 453 '-0.4000000E+01'; setl "$p/s/scheme3f.dat" 1708 '-0.4000000E+01'; run "$p"
fig "PV kWh" 'The 4 kW system gives # kWh of PV' "$(pv "$p")"
fig "electricity bill (gross)" 'stay the gross bills: $# for electricity' "$(elecbill "$p")"

echo "Solar water heating in scheme 3 (row 41 at -2):"
p=$work/sdhw; cp -r "$work/copy" "$p"; setl "$p/s/stratf.dat" 444 '-0.2000000E+01'; run "$p"
fig "therms" 'The fuel falls from 394 to # therms' "$(therms "$p")"
fig "fuel bill" 'and its bill from $453.93 to $#.' "$(fuelbill "$p")"

echo "A combination of schemes: 135 in slot 7 (4 kW in scheme 3, two collectors in scheme 5):"
p=$work/combination; cp -r "$work/house" "$p"
copyTo "$p" 5 3
setl "$p/s/summaryf.dat" 4 "$(int11 1)"; copyTo "$p" 5 5
named "$p" 1 "HOUSE 1"; named "$p" 3 "HOUSE 3"; named "$p" 5 "HOUSE 5"
setl "$p/s/stratf.dat" 453 '-0.4000000E+01'; setl "$p/s/scheme3f.dat" 1708 '-0.4000000E+01'
setl "$p/s/stratf.dat" 844 '-0.2000000E+01'
for n in 1 3 5; do
    setl "$p/s/stratf.dat" $((3 + 200 * (n - 1) + 26)) ' 0.1000000E+01'
    setl "$p/s/summaryf.dat" $((474 + 48 * (n + 8) + 1)) ' 0.6000000E+04'
    setl "$p/s/summaryf.dat" 4 "$(int11 $n)"; run "$p"
done
setl "$p/s/summaryf.dat" 4 "$(int11 1)"; copyTo "$p" 5 7
setl "$p/s/stratf.dat" 1229 ' 0.2000000E+01'
sed -i "16s/.*/       135  HOUSES 1, 3 AND 5\r/" "$p/s/master.dir"; named "$p" 7 "HOUSES 1, 3 AND 5"
setl "$p/s/summaryf.dat" 1195 ' 0.6000000E+04'; setl "$p/s/summaryf.dat" 4 "$(int11 7)"; run "$p"
says "$p" "For Scheme 7, Calculating"; says "$p" "Scheme 7 adds up schemes 1, 3, 5"
fig "current scheme" 'After the run of 135, the current scheme stays #, and' "$(current "$p")"
fig "kWh" '| electricity | # kWh, three times 5534 |' "$(kwh "$p")"
fig "therms" '| fuel | # therms: 394, 394 and 346 |' "$(therms "$p")"
fig "PV kWh" '| PV | # kWh, scheme 3' "$(pv "$p")"
fig "electricity bill" '| electricity bill, on one meter | $# |' "$(elecbill "$p")"
fig "fuel bill" '| fuel bill, on one meter | $# |' "$(fuelbill "$p")"
fig "total" '| fuel bill, on one meter | $1529.84 | | total | $# |' "$(total "$p")"
fig "net total (summary row 58)" '| net of the PV (summary row 58) | $# |' "$(sed -n $((1338 + 24 * 6 + 10))p "$p/s/summaryf.dat" | awk '{printf "%.2f", $1}')"
q=$work/combination-revised; cp -r "$p" "$q"
setl "$q/s/summaryf.dat" 4 "$(int11 5)"; run "$q"
setl "$q/s/scheme5f.dat" 1461 T; run "$q"
setl "$q/s/summaryf.dat" 4 "$(int11 7)"; run "$q"
says "$q" "a combination, is billed by the tariff of its tariff member"
q=$work/combination-copy; cp -r "$p" "$q"; copyTo "$q" 1205 9
fig "the copy in slot 9: kWh" 'its results (# kWh and $' "$(kwh "$q")"
fig "the copy in slot 9: total" 'its results (16602 kWh and $#, as slot' "$(total "$q")"
q=$work/combination-delete-member; cp -r "$p" "$q"
setl "$q/s/stratf.dat" 1205 ' 0.2050000E+03'; setl "$q/s/summaryf.dat" 5 "$(int11 3)"; run "$q"
says "$q" 'the library command 205 (delete a scheme or combination) was not carried out: scheme 3 is a member'
q=$work/combination-delete; cp -r "$p" "$q"
setl "$q/s/stratf.dat" 1205 ' 0.2050000E+03'; setl "$q/s/summaryf.dat" 5 "$(int11 7)"; run "$q"
fig "after deleting 135: current scheme" 'When the combination was current, scheme # becomes current' "$(current "$q")"
fig "after deleting 135: kWh" 'simulates scheme 1'"'"'s own design (# kWh)' "$(kwh "$q")"

echo "A combination whose members burn different fuels: 35 in slot 7 of the Sacramento house:"
# Schemes 3 and 5 copies of scheme 1, slot 7 a copy too; scheme n given the
# fuel of gas rate code c with water heater w (fuelOf), then 35 formed (mix).
p=$work/mixed; cp -r "$work/house" "$p"
copyTo "$p" 5 3; setl "$p/s/summaryf.dat" 4 "$(int11 1)"; copyTo "$p" 5 5
setl "$p/s/summaryf.dat" 4 "$(int11 1)"; copyTo "$p" 5 7
named "$p" 1 "HOUSE 1"; named "$p" 3 "HOUSE 3"; named "$p" 5 "HOUSE 5"
fuelOf() {
    setl "$1/s/stratf.dat" $((3 + 200 * ($2 - 1) + 3)) "$3"; setl "$1/s/scheme$2f.dat" 731 T
    setl "$1/s/scheme$2f.dat" 1613 "$(int11 "$4")"; setl "$1/s/summaryf.dat" 4 "$(int11 "$2")"; run "$1"; run "$1"
}
mix() {
    for n in 3 5; do
        setl "$1/s/stratf.dat" $((3 + 200 * (n - 1) + 26)) ' 0.1000000E+01'
        setl "$1/s/summaryf.dat" $((474 + 48 * (n + 8) + 1)) ' 0.4000000E+04'
        setl "$1/s/summaryf.dat" 4 "$(int11 $n)"; run "$1"
    done
    setl "$1/s/stratf.dat" 1229 ' 0.2000000E+01'; sed -i "16s/.*/        35  COMBO\r/" "$1/s/master.dir"; named "$1" 7 COMBO
    setl "$1/s/summaryf.dat" 1195 ' 0.4000000E+04'; setl "$1/s/summaryf.dat" 4 "$(int11 7)"; run "$1" "${2:-0}"
}
q=$work/mixed-gas; cp -r "$p" "$q"; mix "$q"
fig "both on gas: therms" '| gas | gas | # therms |' "$(therms "$q")"
fig "both on gas: fuel bill" '| gas | gas | 787 therms | $# |' "$(fuelbill "$q")"
q=$work/mixed-propane; cp -r "$p" "$q"; fuelOf "$q" 5 ' 0.7000000E+01' 3
fig "scheme 5 on propane alone: gallons" 'Scheme 5 on propane burns # gallons' "$(therms "$q")"
mix "$q"
fig "scheme 5 on propane, the tariff member: gallons" 'the mixed combination bills # gallons of propane at $' "$(therms "$q")"
fig "scheme 5 on propane, the tariff member: fuel bill" 'the mixed combination bills 865 gallons of propane at $#,' "$(fuelbill "$q")"
fig "scheme 5 on propane, the tariff member: CO2 on site" 'counts # lb of CO2 on site, propane' "$(co2 "$q")"
q=$work/mixed-propane3; cp -r "$p" "$q"; fuelOf "$q" 3 ' 0.7000000E+01' 3; mix "$q"
fig "scheme 3 on propane, scheme 5 on gas: therms" 'the propane is billed as gas: # therms at $' "$(therms "$q")"
fig "scheme 3 on propane, scheme 5 on gas: fuel bill" 'the propane is billed as gas: 787 therms at $#,' "$(fuelbill "$q")"
q=$work/mixed-oil; cp -r "$p" "$q"; fuelOf "$q" 5 ' 0.8000000E+01' 4; mix "$q"
fig "scheme 5 on oil, the tariff member: gallons" '| gas | oil (code 8, heater 4) | # gallons of oil |' "$(therms "$q")"
fig "scheme 5 on oil, the tariff member: fuel bill" '| 526 gallons of oil | $# |' "$(fuelbill "$q")"
q=$work/mixed-none; cp -r "$p" "$q"
setl "$q/s/stratf.dat" 821 ' 0.7000000E+01'; setl "$q/s/stratf.dat" 823 ' 0.7000000E+01'
for l in 1616 1618 1621 1623; do setl "$q/s/scheme5f.dat" $l ' 0.0000000E+00'; done
fuelOf "$q" 5 ' 0.5000000E+00' 2
fig "scheme 5 without fuel alone: therms" 'Scheme 5 without fuel burns # therms' "$(therms "$q")"
mix "$q" 4
says "$q" "is billed by the tariff of its tariff member, scheme 5 (its highest-numbered member), which burns no fuel"

echo "An EPW weather file (row 4 at -1, CZ12SAC.epw):"
p=$work/epw; mkdir -p "$p/w"; cp "$weather"/* "$p/w/"
if cp "$shared/CZ12SAC.epw" "$shared/CZ16BLU.epw" "$p/w/"; then
    cp -r "$work/house/s" "$work/house/u" "$p/"
    setl "$p/s/stratf.dat" 5 ' 0.0000000E+00'; setl "$p/s/stratf.dat" 7 '-0.1000000E+01'
    sed -i "1510s/.*/CZ12SAC.epw \r/" "$p/s/scheme1f.dat"; run "$p" 0 "$p/w"
    fig "kWh" 'The Sacramento house uses # kWh at zip 95814 and on `CZ12SAC.epw` alike' "$(kwh "$p")"
    fig "electricity bill" 'On the EPW file the electricity bill is $#, as' "$(elecbill "$p")"
    q=$work/epw-move; cp -r "$work/copy" "$q"
    setl "$q/s/stratf.dat" 407 '-0.1000000E+01'; sed -i "1510s/.*/CZ16BLU.epw \r/" "$q/s/scheme3f.dat"
    run "$q" 0 "$p/w"
    fig "scheme 3 to CZ16BLU.epw without the flag: total" 'line 1510 `CZ16BLU.epw` bills $# with line 1460' "$(total "$q")"
    # The recipe from a fresh clone: a new project generated by 243 on the EPW
    # file, in a weather folder made of data/weather and the file.
    q=$work/epw-fresh; newProject "$q" -gd
    setl "$q/s/stratf.dat" 5 ' 0.2430000E+03'; setl "$q/s/stratf.dat" 7 '-0.1000000E+01'
    sed -i "1510s/.*/CZ12SAC.epw\r/" "$q/s/scheme1f.dat"; run "$q" 0 "$p/w"
    says "$q" "the EPW weather file CZ12SAC.epw (SACRAMENTO-EXECUTIVE-AP): the run matched the file to climate zone 12"
    fig "the EPW house from a fresh clone: kWh" 'from a fresh clone uses # kWh and' "$(kwh "$q")"
    fig "the EPW house from a fresh clone: therms" 'from a fresh clone uses 5534 kWh and # therms' "$(therms "$q")"
    fig "the EPW house from a fresh clone: electricity bill" 'and 393 therms, and bills $# for electricity' "$(elecbill "$q")"
    fig "the EPW house from a fresh clone: fuel bill" 'for electricity and $# for gas, $' "$(fuelbill "$q")"
    fig "the EPW house from a fresh clone: total" 'for gas, $# in all.' "$(total "$q")"
else
    fail "the EPW recipes need the shared data beside the checkout ($shared): not run"
fi
p=$work/weather-folder; mkdir -p "$p/nozip" "$p/nozone"
cp "$weather"/zone*.txh "$p/nozip/"; cp "$weather/zipcodes.sce" "$p/nozone/"
q=$p/zip; newProject "$q" -gd; setl "$q/s/stratf.dat" 7 ' 0.9581400E+05'; run "$q" 6 "$p/nozip"
says "$q" "without it the location cannot be looked up, so the project keeps its location"
q=$p/zone; newProject "$q" -gd; setl "$q/s/stratf.dat" 7 ' 0.9581400E+05'; run "$q" 6 "$p/nozone"
says "$q" "ZNK: the weather file zone12.txh: no such file in"

echo "Lines the README quotes:"
p=$work/lines209; cp -r "$work/house" "$p"
setl "$p/s/stratf.dat" 5 ' 0.2090000E+03'; setl "$p/s/summaryf.dat" 5 "$(int11 13)"; run "$p"
says "$p" "the library command 209 (omit months) was not carried out: line 5 of the summary file holds 13"
p=$work/lines209-named; cp -r "$work/copy" "$p"; named "$p" 3 "HOUSE 3"
setl "$p/s/summaryf.dat" 4 "$(int11 1)"; setl "$p/s/stratf.dat" 5 ' 0.2090000E+03'; setl "$p/s/summaryf.dat" 5 "$(int11 3)"; run "$p"
says "$p" "library command 209 (omit months) was not carried out: a run of the kernel simulates every month"
p=$work/lines206; cp -r "$work/house" "$p"
setl "$p/s/stratf.dat" 5 ' 0.2060000E+03'; setl "$p/s/summaryf.dat" 5 "$(int11 4)"; run "$p"
says "$p" "the library command 206 (select a scheme) was not carried out: scheme 4"
p=$work/lines206-unrun; cp -r "$work/copy" "$p"; copyTo "$p" 405 5; named "$p" 5 "HOUSE 5"
setl "$p/s/summaryf.dat" 4 "$(int11 3)"; setl "$p/s/stratf.dat" 407 '-0.1000000E+01'; setl "$p/s/scheme3f.dat" 1510 'NOSUCH.epw  '
setl "$p/s/stratf.dat" 405 ' 0.2060000E+03'; setl "$p/s/summaryf.dat" 5 "$(int11 5)"; run "$p"
says "$p" "made scheme 5 the current one, so this run did not run scheme 3"
p=$work/blank1510; cp -r "$work/house" "$p"
setl "$p/s/stratf.dat" 5 ' 0.0000000E+00'; setl "$p/s/stratf.dat" 7 '-0.1000000E+01'; run "$p" 6
says "$p" "ZNK: the weather file named by line 1510 of scheme1f.dat"
p=$work/never-made; cp -r "$work/house" "$p"; setl "$p/s/summaryf.dat" 4 "$(int11 5)"; run "$p" 4
says "$p" "scheme 5 has no input or results file, as no run or copy has made it"
p=$work/stray; cp -r "$work/house" "$p"; sed -i '6{p}' "$p/s/stratf.dat"; run "$p" 4
says "$p" "holds a line more than its contents, which end on line 2793"
p=$work/stray-input; cp -r "$work/house" "$p"; sed -i '6{p}' "$p/s/scheme1f.dat"; run "$p" 4
says "$p" "the line added is one of lines 4 to 22"
p=$work/fewer-input; cp -r "$work/house" "$p"; sed -i '500d' "$p/s/scheme1f.dat"; run "$p" 4
says "$p" "a line is missing between lines 489 and 502"
p=$work/fewer-summary; cp -r "$work/house" "$p"; sed -i '100d' "$p/s/summaryf.dat"; run "$p" 4
says "$p" "a line is missing between lines 83 and 474"
p=$work/fewer-header; cp -r "$work/house" "$p"; sed -i '1d' "$p/s/scheme1f.het"; run "$p" 4
says "$p" "the header's first line, 894323034, is missing"
p=$work/revised7040; cp -r "$work/revised" "$p"; setl "$p/s/scheme3f.het" 7040 ' 0.2000000E+04'; run "$p" 4
says "$p" "ZNK: the revised electric tariff of scheme 3 (flag 82) holds ErateT1"
p=$work/blank7040; cp -r "$work/house" "$p"; setl "$p/s/scheme1f.het" 7040 ''; run "$p" 4
says "$p" "line 7040 cannot be read as a real: the line is blank"
p=$work/cr7040; cp -r "$work/house" "$p"; setl "$p/s/scheme1f.het" 7040 '\r'; run "$p" 4
says "$p" "the line is blank but for"
p=$work/split4; cp -r "$work/house" "$p"; setl "$p/s/summaryf.dat" 4 '        1 3'; run "$p" 4
says "$p" "a number split by blanks, which would be read as one, 13"
p=$work/nsdim; cp -r "$work/house" "$p"; copyTo "$p" 5 2
setl "$p/s/stratf.dat" 205 ' 0.2460000E+03'; setl "$p/s/stratf.dat" 211 ' 0.1000000E+09'; setl "$p/s/stratf.dat" 217 ' 0.1000000E+01'
run "$p" 4
says "$p" "the floor area (design row 8) of 1e+08 sq ft on 1 floors (row 14)"
q=$work/nsdim1; cp -r "$work/house" "$q"
setl "$q/s/stratf.dat" 5 ' 0.2460000E+03'; setl "$q/s/stratf.dat" 11 ' 0.1000000E+09'; setl "$q/s/stratf.dat" 17 ' 0.1000000E+01'
run "$q"
fig "the same in scheme 1: kWh" 'the same inputs run to an end with status 0: a year of # kWh' "$(kwh "$q")"

echo "The small-building edition (-gds):"
p=$work/office; newProject "$p" -gds
setl "$p/s/scheme1f.dat" 1426 ' 0.7000000E+01'; setl "$p/s/stratf.dat" 7 ' 0.9581400E+05'; run "$p"
fig "office at 95814: kWh" 'The office at row 4 at 95814 bills # kWh at $' "$(kwh "$p")"
fig "office at 95814: electricity bill" 'The office at row 4 at 95814 bills 18051 kWh at $# under' "$(elecbill "$p")"
fig "office at 95814: electricity bill (the command's row)" 'the office bills $# for its electricity' "$(elecbill "$p")"
fig "office at 95814: total" ' for its electricity, $# in all' "$(total "$p")"
setl "$p/s/scheme1f.dat" 1461 T; setl "$p/s/scheme1f.dat" 10329 ' 0.0000000E+00'
for l in 10330 10331 10332 10333 10334 10335; do setl "$p/s/scheme1f.dat" $l ' 0.2000000E+00'; done
for w in b u; do q=$work/office-tou-$w; cp -r "$p" "$q"; runForm "$q" $w
    fig "office, revised time-of-use tariff, form $w: electricity bill" 'unformatted forms give $# for the same year' "$(elecbill "$q" -r$w)"
    fig "office, revised time-of-use tariff, form $w: total" 'The office then bills $# in all in the formatted form' "$(total "$q" -r$w)"
done
run "$p"; fig "office, revised time-of-use tariff: electricity bill" 'lines 10330-10335 at 0.20 give $# for its electricity' "$(elecbill "$p")"
fig "office, revised time-of-use tariff: total" 'The office then bills $# in all in the formatted form' "$(total "$p")"
fig "the office not generated, with the same lines: total" 'not generated, with the same lines: $# in all' "$(total "$p")"
p=$work/office243; house "$p" -gds
fig "office generated by 243 at 95814: total" 'Given `243` or `246` in row 2, it bills $# with either' "$(total "$p")"
q=$work/office243-oil; cp -r "$p" "$q"; copyTo "$q" 5 3; setl "$q/s/stratf.dat" 406 ' 0.8000000E+01'; run "$q" 6
says "$q" "which the small-building edition takes as 18, oil (fuel type 3)"
q=$work/office243-tou; cp -r "$p" "$q"; copyTo "$q" 5 3
setl "$q/s/scheme3f.dat" 1461 T; setl "$q/s/scheme3f.dat" 10329 ' 0.0000000E+00'
for l in 10330 10331 10332 10333 10334 10335; do setl "$q/s/scheme3f.dat" $l ' 0.2000000E+00'; done
for w in f b u; do r=$work/office243-tou-$w; cp -r "$q" "$r"; runForm "$r" $w
    fig "office generated by 243, revised time-of-use tariff in scheme 3, form $w: electricity bill" 'bills $# for its electricity and $5343.96 in all' "$(elecbill "$r" -r$w)"
    fig "office generated by 243, revised time-of-use tariff in scheme 3, form $w: total" 'for its electricity and $# in all, in every' "$(total "$r" -r$w)"
done
copyTo "$p" 5 2; setl "$p/s/stratf.dat" 205 ' 0.2430000E+03'; run "$p"
fig "its copy in scheme 2, generated by 243 there: total" 'Copied into scheme 2 by `201` and given either there, it bills $#.' "$(total "$p")"
p=$work/small; newProject "$p" -gds; run "$p"
fig "default small-building project: therms" 'still burns gas: # therms, $' "$(therms "$p")"
fig "its fuel bill" 'still burns gas: 149 therms, $# a year' "$(fuelbill "$p")"
fig "its total" 'its customer charge: $305.14, $# in all' "$(total "$p")"

# A run in the given options (such as "-ru -wu") that must end with the status
# given; its console goes to dir/console.
runIn() {
    local status=0
    # shellcheck disable=SC2086
    "$kernel" "$1/s" "$1/u" "${4:-$weather}" $2 >"$1/console" 2>&1 || status=$?
    checks=$((checks + 1)) runs=$((runs + 1))
    [ "$status" = "$3" ] || fail "the run in ${1#"$work"/} ($2) ended with status $status, not $3: $(grep -a 'ZNK' "$1/console" | tail -1)"
}
# Row r of scheme n set to 0 in the unformatted strategy.dat: the 310 rows of
# each scheme in turn, 4-byte reals after the record's 4-byte length.
zeroRowUnformatted() {
    printf '\0\0\0\0' | dd of="$1/s/strategy.dat" bs=1 seek=$((4 + 4 * (($2 - 1) * 310 + $3 - 1))) conv=notrunc status=none
}

echo "Scheme 1 on propane, and line 1613 at -1 there:"
p=$work/plain-propane; cp -r "$work/house" "$p"; setl "$p/s/stratf.dat" 5 ' 0.0000000E+00'; run "$p"
setl "$p/s/stratf.dat" 6 ' 0.7000000E+01'; setl "$p/s/scheme1f.dat" 731 T; run "$p"
fig "scheme 1 on propane: total" '2. Run: $# in all, $1167.90 of it' "$(total "$p")"
fig "scheme 1 on propane: fuel bill" 'in all, $# of it for 433 gallons of propane' "$(fuelbill "$p")"
fig "scheme 1 on propane: gallons" 'of it for # gallons of propane. Line 1613' "$(therms "$p")"
checks=$((checks + 1))
[ "$(sed -n 1613p "$p/s/scheme1f.dat" | tr -d ' \r')" = 3 ] || fail "scheme 1 on propane: line 1613 is not stored as 3"
run "$p"
fig "scheme 1 on propane, the next run: total" '3. Run again: $#, with the code of the location' "$(total "$p")"
says "$p" "at 7 was replaced by 3, the code of its location"
p=$work/plain-none; cp -r "$work/house" "$p"; setl "$p/s/stratf.dat" 5 ' 0.0000000E+00'
setl "$p/s/scheme1f.dat" 1613 "$(int11 -1)"; run "$p"
fig "scheme 1, line 1613 at -1: total" 'with line 1613 at -1 bills $#, with' "$(total "$p")"
says "$p" "is -1, no water heater, but schemes 1 and 2 simulate a storage water heater of the fuel they burn"

echo "A row 4 naming no place, read in the unformatted form:"
p=$work/nowhere3; cp -r "$work/house" "$p"; copyTo "$p" 5 3
setl "$p/s/scheme3f.dat" 1460 T; setl "$p/s/stratf.dat" 407 ' 0.9210100E+05'; setl "$p/s/summaryf.dat" 4 "$(int11 3)"; run "$p"
fig "scheme 3 moved to 92101: total" 'moved to 92101 bills $#. Held in the unformatted form' "$(total "$p")"
runForm "$p" u; zeroRowUnformatted "$p" 3 4; runIn "$p" "-ru -wu" 4
says "$p" "is 0, which names no zip code or climate zone: such a row 4 keeps the climate zone and rate zones the scheme ran at"
p=$work/nowhere1; cp -r "$work/house" "$p"; setl "$p/s/stratf.dat" 7 ' 0.9004500E+05'; run "$p"
fig "scheme 1 at zone 6: total" 'at 90045 (zone 6) bills $# in every form' "$(total "$p")"
runForm "$p" u; zeroRowUnformatted "$p" 1 4; runIn "$p" "-ru -wu" 0
fig "scheme 1 at zone 6, row 4 at 0 in the unformatted form: total" 'and so with row 4 at 0 read with `-ru`, $#.' "$(total "$p" -ru)"
says "$p" "the unformatted form (-ru) keeps no climate zone, so the run takes climate zone 6, the kernel's own"

echo "Scheme 2 at scheme 1's EPW site:"
if [ -f "$work/epw/w/CZ16BLU.epw" ]; then
    p=$work/epw2; cp -r "$work/house" "$p"; copyTo "$p" 5 2
    setl "$p/s/stratf.dat" 7 '-0.1000000E+01'; sed -i "1510s/.*/CZ16BLU.epw \r/" "$p/s/scheme1f.dat"; run "$p" 0 "$work/epw/w"
    fig "scheme 1 on CZ16BLU.epw: total" 'to `CZ16BLU.epw`. Run: $#.' "$(total "$p")"
    setl "$p/s/summaryf.dat" 4 "$(int11 2)"; run "$p" 0 "$work/epw/w"
    fig "scheme 2 there: total" 'and run: $#, at Blue Canyon' "$(total "$p")"
    checks=$((checks + 1))
    grep -q '^CZ16BLU.epw' <(sed -n 1510p "$p/s/scheme2f.dat") || fail "scheme 2's line 1510 does not hold CZ16BLU.epw after its run"
else
    fail "CZ16BLU.epw is not in ../shared/data/weather"
fi

echo
if [ ${#failures[@]} -gt 0 ]; then
    echo "readme-recipes: FAILED: ${#failures[@]} of $checks checks differ from the README and the guide:"
    printf '  %s\n' "${failures[@]}"
    exit 1
fi
echo "readme-recipes: all $checks checks agree with the README and the guide: $figures figures, $lines quoted lines and the results block, $runs runs with the status the README gives"
