#!/usr/bin/env bash
# Runs the README's recipes as a user follows them, in the formatted form,
# on the shipped climate-zone weather (and the shared EPW file where one is
# named), and prints each figure the README gives beside what the run gave.
#   scripts/readme-recipes.sh [kernel] [znksummary]
# (default: build/source/znkw7 and build/znksummary). Scratch projects go in a
# temporary folder that is removed at the end.
set -uo pipefail
cd "$(dirname "$0")/.."
kernel=$(realpath "${1:-build/source/znkw7}")
summary=$(realpath "${2:-build/znksummary}")
weather=$(realpath data/weather)
shared=$(realpath -m ../shared/data/weather)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Line n of a formatted file set to text (CR LF kept).
setl() { sed -i "$2s/.*/$3\r/" "$1"; }
# An integer right-aligned in 11 columns, as the kernel writes one.
int11() { printf '%11d' "$1"; }
run() { "$kernel" "$1/s" "$1/u" "${2:-$weather}" -rf -wf >"$1/console" 2>&1; echo $? >"$1/status"; }
says() { grep -a -F -c -- "$2" "$1/console" >/dev/null && echo "  said: $2" || echo "  NOT SAID: $2"; }
# One figure: what the README gives, what the run gave.
show() { printf '  %-60s README %-12s run %s\n' "$1" "$2" "$3"; }
total() { "$summary" "$1/s" | sed -n 's/.*total \$ *\([0-9.-]*\).*/\1/p'; }
elecbill() { "$summary" "$1/s" | sed -n 's/.*electricity \$ *\([0-9.-]*\).*/\1/p'; }
fuelbill() { "$summary" "$1/s" | sed -n 's/.*fuel \$ *\([0-9.-]*\).*total.*/\1/p'; }
kwh() { "$summary" "$1/s" | sed -n 's/.*electricity *\([0-9]*\) kWh.*/\1/p'; }
therms() { "$summary" "$1/s" | sed -n 's/.*fuel *\([0-9]*\) therms.*/\1/p'; }
pv() { "$summary" "$1/s" | sed -n 's/.*PV *\([0-9]*\) kWh.*/\1/p'; }
# A master.dir entry: a scheme's (line n) or a combination's.
named() { sed -i "$2s/.*/ 0  $3\r/" "$1/s/master.dir"; }

# The default project with row 2 at 243 and row 4 at 95814, run once.
house() {
    mkdir -p "$1/s" "$1/u"
    "$kernel" "$1/s" "$1/u" "$weather" "${2:--gd}" -wf >/dev/null
    setl "$1/s/stratf.dat" 5 ' 0.2430000E+03'
    setl "$1/s/stratf.dat" 7 ' 0.9581400E+05'
    [ "${2:-}" = -gds ] && setl "$1/s/scheme1f.dat" 1426 ' 0.7000000E+01'
    run "$1"
}
# Copy the current scheme (whose row 2 is at line r2 of stratf.dat) into slot k.
copyTo() {
    setl "$1/s/stratf.dat" "$2" ' 0.2010000E+03'
    setl "$1/s/summaryf.dat" 5 "$(int11 "$3")"
    run "$1"
    setl "$1/s/stratf.dat" "$2" ' 0.0000000E+00'
}

echo "The Sacramento house (residential, 243 at 95814):"
p=$work/house; house "$p"
show "kWh" 5534 "$(kwh "$p")"; show "therms" 394 "$(therms "$p")"
show "electricity bill" 569.16 "$(elecbill "$p")"; show "fuel bill" 453.93 "$(fuelbill "$p")"
show "total" 1023.09 "$(total "$p")"
p=$work/house246; mkdir -p "$p/s" "$p/u"; "$kernel" "$p/s" "$p/u" "$weather" -gd -wf >/dev/null
setl "$p/s/stratf.dat" 5 ' 0.2460000E+03'; setl "$p/s/stratf.dat" 7 ' 0.9581400E+05'; run "$p"
show "total with 246" 927.36 "$(total "$p")"

echo "The example house (scripts/example.sh: 243 without a location):"
p=$work/example; mkdir -p "$p/s" "$p/u"; "$kernel" "$p/s" "$p/u" "$weather" -gd -wf >/dev/null
setl "$p/s/stratf.dat" 5 ' 0.2430000E+03'; run "$p"
show "total" 1103.48 "$(total "$p")"

echo "A second scheme, by the copy command (201, line 5 at 3):"
p=$work/copy; cp -r "$work/house" "$p"; copyTo "$p" 5 3
show "kWh of the copy" 5534 "$(kwh "$p")"; show "current scheme (line 4)" 3 "$(sed -n 4p "$p/s/summaryf.dat" | tr -d ' \r')"

p=$work/copy2; cp -r "$work/house" "$p"; copyTo "$p" 5 2
for c in 243 246; do
    setl "$p/s/stratf.dat" 205 " 0.${c}0000E+03"; run "$p"
    show "the house copied into scheme 2, then $c there: total" 849.96 "$(total "$p")"
done

echo "Revised tariffs in scheme 3 (after its own first run):"
p=$work/revised; cp -r "$work/copy" "$p"; run "$p"
for l in 7040 7041 7669 7670; do setl "$p/s/scheme3f.het" $l ' 0.2000000E+00'; done
setl "$p/s/scheme3f.het" 7048 ' 0.0000000E+00'; setl "$p/s/scheme3f.dat" 1461 T
for l in 7009 7010 7013 7014; do setl "$p/s/scheme3f.het" $l ' 0.1000000E+01'; done
setl "$p/s/scheme3f.het" 7016 ' 0.0000000E+00'; setl "$p/s/scheme3f.dat" 1462 T
run "$p"
show "electricity bill" 1106.77 "$(elecbill "$p")"; show "fuel bill" 393.62 "$(fuelbill "$p")"

echo "Photovoltaics in scheme 3 (row 50 and line 1708 at -4):"
p=$work/pv; cp -r "$work/copy" "$p"
setl "$p/s/stratf.dat" 453 '-0.4000000E+01'; setl "$p/s/scheme3f.dat" 1708 '-0.4000000E+01'; run "$p"
show "PV kWh" 8009 "$(pv "$p")"; show "electricity bill (gross)" 569.16 "$(elecbill "$p")"

echo "Solar water heating in scheme 3 (row 41 at -2):"
p=$work/sdhw; cp -r "$work/copy" "$p"; setl "$p/s/stratf.dat" 444 '-0.2000000E+01'; run "$p"
show "therms" 346 "$(therms "$p")"; show "fuel bill" 398.06 "$(fuelbill "$p")"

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
says "$p" "For Scheme  7"; says "$p" "Scheme 7 adds up schemes 1, 3, 5"
"$summary" "$p/s" | head -1 | sed 's/^/  /'
show "kWh" 16602 "$(kwh "$p")"; show "therms" 1134 "$(therms "$p")"; show "PV kWh" 8009 "$(pv "$p")"
show "electricity bill" 2310.85 "$(elecbill "$p")"; show "fuel bill" 1529.84 "$(fuelbill "$p")"
show "total" 3840.69 "$(total "$p")"
show "net total (summary row 58)" 2725.86 "$(sed -n $((1338 + 24 * 6 + 10))p "$p/s/summaryf.dat" | awk '{printf "%.2f", $1}')"
q=$work/combination-copy; cp -r "$p" "$q"; copyTo "$q" 1205 9
show "the copy in slot 9: kWh" 16602 "$(kwh "$q")"; show "the copy in slot 9: total" 3840.69 "$(total "$q")"
q=$work/combination-select; cp -r "$p" "$q"
setl "$q/s/stratf.dat" 1205 ' 0.2060000E+03'; setl "$q/s/summaryf.dat" 5 "$(int11 7)"; run "$q"
says "$q" "For Scheme  7"; grep -a 'library command' "$q/console" | sed 's/^/  said: /'
q=$work/combination-delete-member; cp -r "$p" "$q"
setl "$q/s/stratf.dat" 1205 ' 0.2050000E+03'; setl "$q/s/summaryf.dat" 5 "$(int11 3)"; run "$q"
says "$q" 'scheme 3 is a member of the combination 135 "HOUSES 1, 3 AND 5" (scheme 7, line 16 of master.dir); delete the combination first'
q=$work/combination-delete; cp -r "$p" "$q"
setl "$q/s/stratf.dat" 1205 ' 0.2050000E+03'; setl "$q/s/summaryf.dat" 5 "$(int11 7)"; run "$q"
show "after deleting 135: current scheme" 1 "$(sed -n 4p "$q/s/summaryf.dat" | tr -d ' \r')"
show "after deleting 135: kWh" 5534 "$(kwh "$q")"

echo "An EPW weather file (row 4 at -1, CZ12SAC.epw):"
p=$work/epw; mkdir -p "$p/w"; cp "$weather"/* "$p/w/"
if cp "$shared/CZ12SAC.epw" "$p/w/" 2>/dev/null; then
    cp -r "$work/house/s" "$work/house/u" "$p/"
    setl "$p/s/stratf.dat" 5 ' 0.0000000E+00'; setl "$p/s/stratf.dat" 7 '-0.1000000E+01'
    sed -i "1510s/.*/CZ12SAC.epw \r/" "$p/s/scheme1f.dat"; run "$p" "$p/w"
    show "kWh" 5534 "$(kwh "$p")"; show "electricity bill" 1102.71 "$(elecbill "$p")"
    q=$work/epw-move; cp -r "$work/copy" "$q"; mkdir -p "$q/w"; cp "$p/w"/* "$q/w/"
    setl "$q/s/stratf.dat" 407 '-0.1000000E+01'; sed -i "1510s/.*/CZ16BLU.epw \r/" "$q/s/scheme3f.dat"
    cp "$shared/CZ16BLU.epw" "$q/w/" 2>/dev/null
    run "$q" "$q/w"; show "scheme 3 to CZ16BLU.epw without the flag: total" 1623.18 "$(total "$q")"
else
    echo "  (no shared data beside the checkout: skipped)"
fi

echo "Lines the README quotes:"
p=$work/lines209; cp -r "$work/house" "$p"
setl "$p/s/stratf.dat" 5 ' 0.2090000E+03'; setl "$p/s/summaryf.dat" 5 "$(int11 13)"; run "$p"
says "$p" "the library command 209 (omit months) was not carried out: line 5 of the summary file holds 13, which names no scheme 1-9, so the command takes scheme 2, which is not in use: line 2 of master.dir holds no name"
p=$work/lines206; cp -r "$work/house" "$p"
setl "$p/s/stratf.dat" 5 ' 0.2060000E+03'; setl "$p/s/summaryf.dat" 5 "$(int11 4)"; run "$p"
says "$p" "the library command 206 (select a scheme) was not carried out: scheme 4 (line 5 of the summary file) is not in use: line 4 of master.dir holds no name"
p=$work/blank1510; cp -r "$work/house" "$p"
setl "$p/s/stratf.dat" 5 ' 0.0000000E+00'; setl "$p/s/stratf.dat" 7 '-0.1000000E+01'; run "$p"
says "$p" "ZNK: the weather file named by line 1510 of scheme1f.dat, which the location, row 4 of the design record, at -1 asks for as an EPW site: the line holds no file name; without weather the calculation cannot run and its results are set to zero"
show "status" 6 "$(cat "$p/status")"
p=$work/revised7040; cp -r "$work/revised" "$p"; setl "$p/s/scheme3f.het" 7040 ' 0.2000000E+04'; run "$p"
says "$p" "ZNK: the revised electric tariff of scheme 3 (flag 82) holds ErateT1 (line 7040 of the formatted form: electric rate of tier 1, \$/kWh) of 2000, outside what a tariff takes (0 to 1000) ("
show "status" 4 "$(cat "$p/status")"

echo "The small-building edition (-gds):"
p=$work/office; mkdir -p "$p/s" "$p/u"; "$kernel" "$p/s" "$p/u" "$weather" -gds -wf >/dev/null
setl "$p/s/scheme1f.dat" 1426 ' 0.7000000E+01'; setl "$p/s/stratf.dat" 7 ' 0.9581400E+05'; run "$p"
show "office at 95814: kWh" 18051 "$(kwh "$p")"; show "office at 95814: electricity bill" 3175.66 "$(elecbill "$p")"
setl "$p/s/scheme1f.dat" 1461 T; setl "$p/s/scheme1f.dat" 10329 ' 0.0000000E+00'
for l in 10330 10331 10332 10333 10334 10335; do setl "$p/s/scheme1f.dat" $l ' 0.2000000E+00'; done
run "$p"; show "office, revised time-of-use tariff: electricity bill" 3610.22 "$(elecbill "$p")"
p=$work/office243; house "$p" -gds
show "office generated by 243 at 95814: total" 4727.40 "$(total "$p")"
copyTo "$p" 5 2; setl "$p/s/stratf.dat" 205 ' 0.2430000E+03'; run "$p"
show "its copy in scheme 2, generated by 243 there: total" 4298.90 "$(total "$p")"
p=$work/small; mkdir -p "$p/s" "$p/u"; "$kernel" "$p/s" "$p/u" "$weather" -gds -wf >/dev/null; run "$p"
show "default small-building project: therms" 149 "$(therms "$p")"; show "its fuel bill" 312.37 "$(fuelbill "$p")"; show "its total" 617.51 "$(total "$p")"
