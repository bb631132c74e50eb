#!/usr/bin/env bash
# Checks that the working tree writes exactly what a base revision writes.
#   scripts/same-results.sh [base-revision]
# The base defaults to the merge-base of main and HEAD, the revision a branch
# started from (on main itself: HEAD, so uncommitted changes are compared).
# Both are built in Release (the base in a git worktree made in
# build-same-base/ for the run and removed after it, the working tree in
# build-same/; through ccache where it is installed) and run on the same jobs
# at the same absolute paths:
#   - the example job, as scripts/example.sh runs it;
#   - for each edition (-gd residential, -gds small building) and each
#     project-file form (unformatted, formatted, binary): the default project
#     written (for the small building, made an office building at a zip code
#     of climate zone 12 whose first run generates its design), a 365-day run
#     of scheme 1, then a 12-day run of scheme 3 (the projects changed by
#     scripts/same-results-project.cpp, built from the working tree, so both
#     kernels read the same input). Every one of these runs must simulate
#     (days and electricity in its results; the example's house and the
#     office also heating or cooling hours), or the comparison stops;
#   - when the shared data lies beside the checkout, an EPW site: the
#     default project written formatted, its scheme 1 named CZ12.epw (design
#     row 4 -1) and generated there as the example house (command 243) by a
#     365-day run, then (the command set back to 0) a 12-day run of scheme 3
#     as above; both must heat or cool, as the default design never does.
# Every file in the scheme, util and weather directories after every step,
# each step's console output and exit status are compared byte for byte. The
# one exception is the trace log: it stamps the wall clock ("< DATE : " lines)
# and the run's elapsed seconds ("= Elapse Seconds"), so in zntrace*.txt those
# stamps are replaced by a fixed mark and everything else is compared. The
# directories a trace names are the same in both runs, since both run in the
# same place. Prints the first differing file and exits 1 on any difference;
# exits 2 when a build or a run fails.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
if [ $# -ge 1 ]; then
  base=$1
else
  # main as a local branch, or as the clone's remote one
  mainRef=
  for ref in main origin/main; do
    if git rev-parse -q --verify "$ref^{commit}" >/dev/null; then
      mainRef=$ref
      break
    fi
  done
  if [ -z "$mainRef" ]; then
    echo "no branch main to start from: give the base revision (scripts/same-results.sh <revision>)" >&2
    exit 2
  fi
  base=$(git merge-base "$mainRef" HEAD)
fi
if ! baseSha=$(git rev-parse -q --verify "$base^{commit}"); then
  echo "same-results.sh: no revision $base in this repository: give a commit, branch or tag (scripts/same-results.sh <revision>)" >&2
  exit 2
fi
echo "base $(git log -1 --format='%h %s' "$baseSha" | cut -c1-90)"
echo "head working tree of $(git log -1 --format='%h' HEAD)$([ -z "$(git status --porcelain)" ] || echo ' with uncommitted changes')"

# Both builds sit at the same place relative to their sources, so ccache,
# where it is installed, finds a cache entry from either tree.
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
configure_and_build() { # source-dir build-dir
  mkdir -p "$2"
  if ! cmake -S "$1" -B "$2" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZNK_WERROR=ON -DZNK_TESTS=OFF \
    "${launcher[@]}" >"$2/configure.log" 2>&1; then
    echo "configure of $1 failed:" >&2
    tail -20 "$2/configure.log" >&2
    exit 2
  fi
  if ! cmake --build "$2" -j4 --target znkw7 >"$2/build.log" 2>&1; then
    echo "build of $1 failed:" >&2
    grep -E -A5 'error:|FAILED:|not found' "$2/build.log" | head -40 >&2
    exit 2
  fi
}

# The base revision is checked out in a git worktree of its own for this run
# alone; it goes again however the run ends.
baseTree=$root/build-same-base
removeBaseTree() {
  git -C "$root" worktree remove --force "$baseTree" >/dev/null 2>&1 || rm -rf "$baseTree"
  git -C "$root" worktree prune
}
removeBaseTree # a run that was killed may have left it
trap removeBaseTree EXIT
if ! said=$(git worktree add --detach "$baseTree" "$baseSha" 2>&1); then
  echo "the base revision could not be checked out: $said" >&2
  exit 2
fi
configure_and_build "$baseTree" "$baseTree/build-same"
configure_and_build "$root" "$root/build-same"

# The project changer is linked against the working tree's libraries,
# whatever they are named.
helper=$root/build-same/same-results-project
mapfile -t libs < <(find "$root/build-same/source" -name '*.a' | sort)
# Its build failing is a build failure (status 2), not a difference.
if ! "${CXX:-c++}" -std=c++20 -O2 -I "$root/source" "$root/scripts/same-results-project.cpp" \
  -Wl,--start-group "${libs[@]}" -Wl,--end-group -o "$helper" >"$root/build-same/helper-build.log" 2>&1; then
  echo "build of the project changer scripts/same-results-project.cpp failed:" >&2
  grep -E -A5 'error:|undefined reference' "$root/build-same/helper-build.log" | head -40 >&2
  exit 2
fi

out=$root/build-same/results
place=$root/build-same/run # where both revisions run, so traced paths agree
rm -rf "$out" "$place"

# run_jobs <label> <kernel> <source tree>
run_jobs() {
  local label=$1 kernel=$2 step=0
  mkdir -p "$out/$label"
  snapshot() { # <case> <step-name>
    step=$((step + 1))
    cp -a "$place/$1" "$out/$label/$1-$(printf %02d $step)-$2"
  }
  kernelStep() { # <case> <step-name> options...
    local c=$1 name=$2 status=0
    shift 2
    "$kernel" "$place/$c/scheme" "$place/$c/util" "$place/$c/weather" "$@" \
      >"$place/$c/console.txt" 2>&1 </dev/null || status=$?
    echo "$status" >"$place/$c/status.txt"
    if [ "$status" -ne 0 ]; then
      echo "$label: $c $name ($*) exited with $status:" >&2
      tail -5 "$place/$c/console.txt" >&2
      exit 2
    fi
    snapshot "$c" "$name"
  }
  newCase() { # <case> <source tree whose shipped weather it reads>
    rm -rf "${place:?}/$1"
    mkdir -p "$place/$1/scheme" "$place/$1/util"
    cp -a "$2/data/weather" "$place/$1/weather"
  }

  # A run that simulated no hour would compare nothing of the simulation:
  # each of these runs must have simulated days and used electricity, and a
  # building with heating and cooling (the example's generated house, the
  # office) must have been heated or cooled (the head's figures shown).
  simulated() { # <case> <mode> [hvac]
    local said check=hours
    [ "${3:-}" = hvac ] && check=hvac-hours
    if ! said=$("$helper" "$place/$1/scheme" "$2" "$2" "$check" 2>&1); then
      echo "$label: $1 simulated no hour: $said" >&2
      exit 2
    fi
    [ "$label" = head ] && echo "  $1 $said"
    return 0
  }

  newCase example "$3"
  kernelStep example default -gd -wf
  kernelStep example reread -rf -wf
  sed -i '5s/.*/ 0.2430000E+03/' "$place/example/scheme/stratf.dat"
  kernelStep example code-minimum-year -rf -wf -t
  simulated example 2 hvac

  local edition form mode
  for edition in gd gds; do
    for form in u f b; do
      case $form in u) mode=1 ;; f) mode=2 ;; b) mode=3 ;; esac
      local c=$edition-$form
      newCase "$c" "$3"
      kernelStep "$c" default "-$edition" "-w$form"
      if [ "$edition" = gds ]; then
        # The small-building default has no building type: an office at a
        # zip code of climate zone 12, its design generated by the first run.
        "$helper" "$place/$c/scheme" "$mode" "$mode" office ||
          { echo "$label: the office project of $c could not be made" >&2; exit 2; }
        snapshot "$c" office-project
      fi
      local hvac=
      [ "$edition" = gds ] && hvac=hvac
      kernelStep "$c" year "-r$form" "-w$form" -t
      simulated "$c" "$mode" $hvac
      "$helper" "$place/$c/scheme" "$mode" "$mode" twelve-days ||
        { echo "$label: the twelve-day project of $c could not be made" >&2; exit 2; }
      kernelStep "$c" twelve-days "-r$form" "-w$form" -t
      simulated "$c" "$mode" $hvac
    done
  done
  if [ -f "$sharedEpw" ]; then
    newCase epw "$3"
    cp "$sharedEpw" "$place/epw/weather/CZ12.epw"
    kernelStep epw default -gd -wf
    kernelStep epw reread -rf -wf
    # Design rows 2 and 4 (lines 5 and 7 of the strategy) and the EPW name
    # (line 1510 of the scheme input), as the front end writes them: the
    # code-minimum house generated on the file.
    sed -i '5s/.*/ 0.2430000E+03\r/' "$place/epw/scheme/stratf.dat"
    sed -i '7s/.*/-0.1000000E+01\r/' "$place/epw/scheme/stratf.dat"
    sed -i '1510s/.*/CZ12.epw    \r/' "$place/epw/scheme/scheme1f.dat"
    kernelStep epw code-minimum-year -rf -wf -t
    simulated epw 2 hvac
    # The generated design, run as stored from here on.
    sed -i '5s/.*/ 0.0000000E+00\r/' "$place/epw/scheme/stratf.dat"
    "$helper" "$place/epw/scheme" 2 2 twelve-days ||
      { echo "$label: the twelve-day project of epw could not be made" >&2; exit 2; }
    kernelStep epw twelve-days -rf -wf -t
    simulated epw 2 hvac
  elif [ "$label" = head ]; then
    echo "  no EPW site compared: $sharedEpw is not there"
  fi
  rm -rf "$place"
}

sharedEpw=$root/../shared/data/weather/zones/CZ12.epw
run_jobs base "$baseTree/build-same/source/znkw7" "$baseTree"
run_jobs head "$root/build-same/source/znkw7" "$root"

# The wall-clock stamps of a trace, replaced by a fixed mark.
unclocked() {
  LC_ALL=C sed -E -e 's#^( *< DATE : )[ 0-9]{2}/[ 0-9]{2}/[ 0-9]{2} +[0-9]{1,2}:[0-9]{2}#\1<clock>#' \
    -e 's#^( *< +)-?[0-9]+( = Elapse Seconds)#\1<elapsed>\2#' "$1"
}

cd "$out"
if ! diff <(cd base && find . -type f | LC_ALL=C sort) <(cd head && find . -type f | LC_ALL=C sort) >"$out/lists.diff"; then
  echo "DIFFERENT: the files written differ (< base only, > head only):"
  head -20 "$out/lists.diff"
  exit 1
fi
files=0 traces=0
while IFS= read -r f; do
  files=$((files + 1))
  case ${f##*/} in
  zntrace*.txt)
    traces=$((traces + 1))
    if ! cmp -s <(unclocked "base/$f") <(unclocked "head/$f"); then
      echo "DIFFERENT: ${f#./} (clock stamps masked)"
      cmp <(unclocked "base/$f") <(unclocked "head/$f") | sed 's/^/  /' || true
      exit 1
    fi
    ;;
  *)
    if ! cmp -s "base/$f" "head/$f"; then
      echo "DIFFERENT: ${f#./}"
      cmp "base/$f" "head/$f" | sed 's/^/  /' || true
      exit 1
    fi
    ;;
  esac
done < <(cd base && find . -type f | LC_ALL=C sort)
# A run can end with the kernel's own error end and still exit 0; those are
# compared all the same, but named, so a comparison of nothing is not mistaken
# for one of a simulation.
while IFS= read -r t; do
  echo "note: ${t#./} ends with the kernel's error end in both revisions"
done < <(cd head && grep -la "ERROR in calcs" -- */scheme/zntrace*.txt | LC_ALL=C sort)
echo "SAME: $files files byte-identical ($traces trace logs compared with their clock stamps masked)"
echo "results kept in $out"
