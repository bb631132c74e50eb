#!/usr/bin/env bash
# Builds the kernel, its tests and the programs with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs the whole suite; any report fails the
# run (the end-to-end tests run the sanitized kernel program, so a report in
# a real run fails its test too).
# Usage: scripts/sanitize.sh   (about 13 minutes on eight idle cores; longer on a loaded machine)
# Every stage runs, whatever an earlier test stage found, and a summary of the
# stages ends the output; exit status 0 only when every stage passed.
set -uo pipefail
cd "$(dirname "$0")/.."
dir=build-sanitize
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
flags="-O1 -g -fno-omit-frame-pointer -fsanitize=address,undefined -fno-sanitize-recover=all"

results=()
failed=0
# stage <name> <command...>: runs the command, records how it ended.
stage() {
  local name=$1
  shift
  echo "== $name"
  if "$@"; then
    results+=("passed  $name")
  else
    results+=("FAILED  $name (exit status $?)")
    failed=1
  fi
}
summary() {
  echo
  echo "== summary ($dir)"
  printf '%s\n' "${results[@]}"
}

stage "configure" cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZNK_BOUNDS_CHECK=ON \
  -DZNK_SANITIZE="$flags" "${launcher[@]}"
# The build's output is kept: a warning fails its own stage, after the tests
# have run all the same.
build() { cmake --build "$dir" -j "$(nproc)" 2>&1 | tee "$dir/build.log"; }
[ "$failed" -eq 0 ] && stage "build" build
if [ "$failed" -ne 0 ]; then
  summary
  echo "not tested: the sanitized build failed"
  exit 1
fi

kernelTests() {
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:halt_on_error=1:strict_string_checks=1 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir "$dir" -j "$(nproc)" --timeout 600 --output-on-failure -E '^bridge[.]' --no-tests=error
}
# The bridge tests load the sanitized library into a Java virtual machine,
# which is not built with the sanitizers: their runtimes must come first, so
# they are preloaded. The machine uses SIGSEGV on purpose (the sanitizer must
# leave it to the machine's handler) and keeps its own allocations to the end
# (leak detection is off here; the library's code is leak-checked through the
# kernel tests above, which run the same code in a sanitized program).
bridgeTests() {
  LD_PRELOAD="$(c++ -print-file-name=libasan.so) $(c++ -print-file-name=libubsan.so)" \
    ASAN_OPTIONS=detect_leaks=0:handle_segv=0:allow_user_segv_handler=1:halt_on_error=1 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir "$dir" -j "$(nproc)" --timeout 600 --output-on-failure -R '^bridge[.]' --no-tests=error
}
stage "kernel, launcher and program tests" kernelTests
stage "bridge tests (Java virtual machine)" bridgeTests
# Of the files this run compiled (a fresh build folder: all of them).
noWarnings() { ! grep -E 'warning:' "$dir/build.log"; }
stage "no compiler warnings in the build" noWarnings
summary
exit "$failed"
