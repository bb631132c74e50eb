#!/usr/bin/env bash
# Fails when a kernel source includes a folder above its own layer.
# Layers, lowest first; the subsystems sit side by side and may use only what
# lies below them (a subsystem calls another only through the headers listed
# in ALLOWED below, where the run sequence makes it call across).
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
ALLOWED=$(cat <<'LIST'
revision simulation/FINDTMY.hpp
simulation costs/Costs.hpp
simulation revision/REVISION.hpp
simulation reports/Reports.hpp
expert revision/REVISION.hpp
expert simulation/Simulation.hpp
expert revision/AVERAG.hpp
expert revision/UVALR.hpp
expert revision/UVALC.hpp
costs simulation/Simulation.hpp
reports simulation/Simulation.hpp
reports costs/Costs.hpp
LIST
)
bad=0
while IFS= read -r file; do
  from=${file%%/*}
  [ "$from" = "$file" ] && continue          # main.cpp sits above everything
  while IFS= read -r inc; do
    to=${inc%%/*}
    [ -d "$to" ] || continue
    rf=$(rank "$from"); rt=$(rank "$to")
    if [ "$rt" -gt "$rf" ] || { [ "$rt" -eq 5 ] && [ "$rf" -eq 5 ] && [ "$to" != "$from" ] \
         && ! grep -qx "$from $inc" <<<"$ALLOWED"; }; then
      echo "layer violation: $file includes $inc" >&2
      bad=1
    fi
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
done < <(find . -name '*.hpp' -o -name '*.cpp' | sed 's#^\./##' | sort)
[ "$bad" -eq 0 ] && echo "layers: every include points down"
exit "$bad"
