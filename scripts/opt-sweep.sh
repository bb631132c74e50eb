#!/usr/bin/env bash
# Builds the whole suite at each optimisation level and runs it, to catch code
# whose meaning depends on the optimiser (undefined behaviour of ours, or a
# compiler fault such as the one tests/core/CompilerFaultTest.cpp pins).
# Also checks that no compile command asks for fast or contracted floating
# point, which would change the kernel's single-precision results.
# Usage: scripts/opt-sweep.sh [levels...]     (default: -O1 -O2 -O3)
# About three minutes a level on eight idle cores (some ten for the three). Exit status 0 when every kernel
# test passed at every level.
set -euo pipefail
cd "$(dirname "$0")/.."
levels=("$@")
[ ${#levels[@]} -gt 0 ] || levels=(-O1 -O2 -O3)
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
status=0
for level in "${levels[@]}"; do
  dir=build-sweep${level}
  echo "== $level ($dir)"
  # The level decides the Release flags, whatever the folder was given before.
  mkdir -p "$dir"
  if ! cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZNK_RELEASE_OPT="$level" \
    -UCMAKE_CXX_FLAGS_RELEASE -UCMAKE_C_FLAGS_RELEASE -DZNK_WERROR=ON \
    -DCMAKE_EXPORT_COMPILE_COMMANDS=ON "${launcher[@]}" >"$dir/configure.log" 2>&1; then
    echo "$level: configure FAILED"
    tail -20 "$dir/configure.log"
    status=1
    continue
  fi
  if ! cmake --build "$dir" -j "$(nproc)" >"$dir/build.log" 2>&1; then
    echo "$level: build FAILED (see $dir/build.log)"
    grep -E 'error:|FAILED:' "$dir/build.log" | head -20
    status=1
    continue
  fi
  if grep -Eq -- '-ffast-math|-Ofast|-ffp-contract=fast|-funsafe-math' "$dir/compile_commands.json"; then
    echo "$level: a compile command asks for fast floating point" >&2
    status=1
  fi
  # The compiler-fault detector is reported apart: it fails by design at a
  # level where this compiler has the fault, which is why Release is -O2.
  if ! ctest --test-dir "$dir" -j "$(nproc)" --timeout 300 --output-on-failure -E '^CompilerFault\.' >"$dir/sweep.log" 2>&1; then
    echo "$level: kernel tests FAILED (see $dir/sweep.log)"
    grep -E '^\s*[0-9]+ - ' "$dir/sweep.log" || true
    status=1
  else
    echo "$level: $(grep -E 'tests passed' "$dir/sweep.log")"
  fi
  if ctest --test-dir "$dir" --timeout 60 -R '^CompilerFault\.' >/dev/null 2>&1; then
    echo "$level: the compiler builds the conditional last-value loop correctly"
  else
    echo "$level: the compiler MISCOMPILES the conditional last-value loop at this level (do not ship it)"
  fi
done
exit "$status"
