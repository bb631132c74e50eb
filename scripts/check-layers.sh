#!/usr/bin/env bash
# Fails when a kernel source includes a folder above its own layer, reaches
# the operating system outside platform/, when an allowed exception below is
# no longer used by any include, or when the exceptions let two subsystems
# call each other (or any round of subsystems close).
#
# Layers, lowest first; the subsystems sit side by side and may use only what
# lies below them (a subsystem calls another only through the headers listed
# in ALLOWED below, where the run sequence makes it call across, and only ever
# in one direction). The same order is what source/CMakeLists.txt links, so
# the linker refuses an upward call as well.
#
# The operating system: file, directory, process, signal and clock access go
# through platform/ alone. Outside it a source may include no header of that
# kind (SYSTEM_HEADERS below, and any <....h> header, the C and POSIX ones)
# and call none of the C library's file, stream or process functions. <cstdio>
# itself stays allowed for snprintf, which only formats into memory; the
# standard headers that do no I/O (<string>, <vector>, <cmath>, <charconv>,
# <sstream> ...) are fine everywhere.
set -euo pipefail
cd "$(dirname "$0")/../source"
rank() {
  case "$1" in
    platform) echo 0 ;; core) echo 1 ;; state) echo 2 ;; io) echo 3 ;; files) echo 4 ;;
    revision|simulation|costs|expert|reports) echo 5 ;;
    frame) echo 6 ;; *) echo 7 ;;
  esac
}
# Cross-subsystem calls the run sequence asks for: "<from folder> <header>".
# Loading a scheme picks its weather (FINDTMY) and averages a door as the
# hourly run takes it (GLAZED), the hourly chart takes the
# peaks (PEAKS), a generated design uses the envelope constructions and the
# code tables. The end of a simulated run, which calls costs, revision and
# reports, is in frame/.
ALLOWED=$(cat <<'LIST'
revision simulation/FINDTMY.hpp
revision simulation/GLAZED.hpp
expert revision/AVERAG.hpp
expert revision/UVALR.hpp
expert revision/UVALC.hpp
expert revision/CodeTables.hpp
reports simulation/Simulation.hpp
LIST
)
SYSTEM_HEADERS='cerrno|csignal|ctime|chrono|thread|future|filesystem|fstream|iostream|syncstream'
# Calls of the C library that open, read or write files and streams, end or
# start processes, or read the environment.
SYSTEM_CALLS='\b(fopen|freopen|fclose|fflush|fread|fwrite|fgets|fputs|fputc|fgetc|getc|putc|fprintf|printf|vprintf|vfprintf|puts|putchar|getchar|scanf|fscanf|tmpfile|tmpnam|perror|popen|pclose|system|getenv|setenv|exit|_Exit|quick_exit|abort|atexit)[[:space:]]*\(|\b(stdin|stdout|stderr|FILE)\b|std::(remove|rename)[[:space:]]*\('

bad=0
used=""
while IFS= read -r file; do
  from=${file%%/*}
  [ "$from" = "$file" ] && from=main           # main.cpp sits above everything
  # A project header is named in quotes or in angle brackets (the source
  # folder is on every library's include path), and a path through ".." names
  # the folder it ends in: "core/../frame/X.hpp" is frame's header.
  while IFS= read -r inc; do
    if [[ "$inc" == *..* ]]; then
      if [[ "$inc" == ../* ]] || [ -e "$(dirname "$file")/$inc" ]; then
        inc=$(realpath -m --relative-to=. "$(dirname "$file")/$inc")
      else
        inc=$(realpath -m --relative-to=. "$inc")
      fi
    fi
    to=${inc%%/*}
    [ "$to" != "$inc" ] && [ -d "$to" ] || continue
    rf=$(rank "$from"); rt=$(rank "$to")
    if [ "$rt" -eq 5 ] && [ "$rf" -eq 5 ] && [ "$to" != "$from" ] && grep -qx "$from $inc" <<<"$ALLOWED"; then
      used+="$from $inc"$'\n'
    elif [ "$rt" -gt "$rf" ] || { [ "$rt" -eq 5 ] && [ "$rf" -eq 5 ] && [ "$to" != "$from" ]; }; then
      echo "layer violation: $file includes $inc" >&2
      bad=1
    fi
  done < <(sed -n -e 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' \
    -e 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*<\([^>]*\)>.*/\1/p' "$file")

  [ "$from" = platform ] && continue
  while IFS= read -r inc; do
    if [[ "$inc" == *.h ]] || grep -Eqx "$SYSTEM_HEADERS" <<<"$inc"; then
      echo "system access outside platform/: $file includes <$inc>" >&2
      bad=1
    fi
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*<\([^>]*\)>.*/\1/p' "$file")
  # Comments and string literals say nothing of what the code calls.
  if calls=$(sed -e 's#//.*$##' -e 's/"\([^"\\]\|\\.\)*"/""/g' "$file" | grep -nE "$SYSTEM_CALLS"); then
    while IFS= read -r line; do
      echo "system access outside platform/: $file:${line%%:*}: ${line#*:}" >&2
    done <<<"$calls"
    bad=1
  fi
done < <(find . \( -name '*.hpp' -o -name '*.cpp' \) | sed 's#^\./##' | sort)

while IFS= read -r allowed; do
  [ -z "$allowed" ] && continue
  if ! grep -qx "$allowed" <<<"$used"; then
    echo "allowed exception no include uses: $allowed (remove it from ALLOWED)" >&2
    bad=1
  fi
done <<<"$ALLOWED"

# An exception lets one subsystem call into another. Both directions of a pair
# would make the two one layer again, and so would a longer round; the linked
# layers (source/CMakeLists.txt) could then no longer be put in an order.
edges=$(while read -r from inc; do if [ -n "$from" ]; then echo "$from ${inc%%/*}"; fi; done <<<"$ALLOWED" | sort -u)
pairs=0
while read -r from to; do
  if [ -n "$from" ] && [[ "$from" < "$to" ]] && grep -qx "$to $from" <<<"$edges"; then
    echo "allowed exceptions let $from and $to call each other: keep one direction in ALLOWED" >&2
    pairs=1
    bad=1
  fi
done <<<"$edges"
if [ "$pairs" -eq 0 ] && ! tsort <<<"$edges" >/dev/null 2>&1; then
  echo "allowed exceptions close a round of subsystems calling each other:" >&2
  tsort <<<"$edges" 2>&1 >/dev/null | sed 's/^tsort: /  /' >&2 || true
  bad=1
fi

[ "$bad" -eq 0 ] && echo "layers: every include points down, no two layers call each other, the operating system only through platform/"
exit "$bad"
