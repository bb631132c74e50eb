#!/usr/bin/env bash
# Regenerates the weather directory the kernel ships, data/weather/:
#   zone1.txh ... zone16.txh  from the climate-zone EPW files <shared>/weather/zones/CZ01.epw ... CZ16.epw
#   zipcodes.sce              from the zip table <shared>/ca-zip-climate-zones.csv
#   scripts/make-zone-weather.sh [shared data directory, default ../shared/data]
set -euo pipefail
# A directory given is named as given, and a relative one is found from the
# folder the script was started in, before the script moves to the checkout.
if [ -n "${1:-}" ]; then
  if [ ! -d "$1" ]; then
    echo "make-zone-weather.sh: no shared data directory at $1" >&2
    exit 2
  fi
  shared=$(cd "$1" && pwd)
fi
cd "$(dirname "$0")/.."
shared=${shared:-../shared/data}
if [ ! -d "$shared" ]; then
  echo "make-zone-weather.sh: no shared data directory at $(pwd)/$shared: check it out beside this one, or name it" >&2
  exit 2
fi
# A build folder of its own, so CI's and the other scripts' builds keep their settings.
build=${BUILD_DIR:-build-zone-weather}
if [ ! -f "$build/build.ninja" ] && [ ! -f "$build/Makefile" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZNK_TESTS=OFF >/dev/null
fi
cmake --build "$build" --target make-zone-weather >/dev/null
out=data/weather
mkdir -p "$out"
# Each file is written beside its place and moved there whole: a run that is
# stopped, or a test that reads the shipped weather meanwhile, never meets a
# file half written.
staged=$(mktemp -d "$out/.staged.XXXXXX")
trap 'rm -rf "$staged"' EXIT
for n in $(seq 1 16); do
  "$build/source/make-zone-weather" "$n" "$shared/weather/zones/$(printf 'CZ%02d' "$n").epw" "$staged/zone$n.txh"
done

# zipcodes.sce: columns 1-5 zip, 9-32 city, 33-36 gas rate zone, 37-41 a
# further number (0), 42-49 climate zone, 55-60 latitude, 61-68 electric rate
# zone; sorted by zip. The table gives no utility, so the rate zones are those
# of the utility serving most of the zip's climate zone (electric: 10-15
# Southern California Edison, 1 San Diego Gas and Electric, -11 to -19 the
# baseline territories of Pacific Gas and Electric, -1 the Sacramento municipal
# utility; gas: 1-2 Southern California Gas, 10 San Diego Gas and Electric,
# -3 to -9 Pacific Gas and Electric).
# A project may give a climate zone 1-16 in place of a zip code; the kernel
# looks it up as zip code 1-16, so the table starts with one line per zone:
# the zone's reference station, named and placed as its EPW file's LOCATION
# line says.
{
  tail -n +2 "$shared/ca-zip-climate-zones.csv"
  for n in $(seq 1 16); do
    epw="$shared/weather/zones/$(printf 'CZ%02d' "$n").epw"
    IFS=, read -r _ station _ _ _ _ lat _ < <(head -n 1 "$epw" | tr -d '\r')
    echo "$n,$station,$lat,,$n"
  done
} | awk -F, '
BEGIN {
  split("-16 -18 -15 -18 -18 10 1 11 12 13 -14 -1 -13 14 15 -19", elec, " ")
  split("-6 -8 -5 -8 -8 1 10 1 1 1 -4 -4 -3 2 2 -9", gas, " ")
}
{
  zone = $5 + 0
  printf "%05d   %-24.24s%4d%5d%8d     %6.2f%8d\n", $1, toupper($2), gas[zone], 0, zone, $3, elec[zone]
}' | LC_ALL=C sort > "$staged/zipcodes.sce"
for f in "$staged"/*; do mv -f "$f" "$out/"; done
echo "wrote $out: $(ls "$out" | wc -l) files"
