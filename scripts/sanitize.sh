#!/usr/bin/env bash
# Builds the kernel, its tests and the programs with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs the whole suite; any report fails the
# run (the end-to-end tests run the sanitized kernel program, so a report in
# a real run fails its test too).
# Usage: scripts/sanitize.sh   (about five minutes on eight cores)
set -euo pipefail
cd "$(dirname "$0")/.."
dir=build-sanitize
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
flags="-O1 -g -fno-omit-frame-pointer -fsanitize=address,undefined -fno-sanitize-recover=all"
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZNK_BOUNDS_CHECK=ON -DZNK_SANITIZE="$flags" \
  "${launcher[@]}" >/dev/null
cmake --build "$dir" -j "$(nproc)"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:halt_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$dir" -j "$(nproc)" --timeout 600 --output-on-failure -E '^bridge[.]'
# The bridge tests load the sanitized library into a Java virtual machine,
# which is not built with the sanitizers: their runtimes must come first, so
# they are preloaded. The machine uses SIGSEGV on purpose (the sanitizer must
# leave it to the machine's handler) and keeps its own allocations to the end
# (leak detection is off here; the library's code is leak-checked through the
# kernel tests above, which run the same code in a sanitized program).
LD_PRELOAD="$(c++ -print-file-name=libasan.so) $(c++ -print-file-name=libubsan.so)" \
  ASAN_OPTIONS=detect_leaks=0:handle_segv=0:allow_user_segv_handler=1:halt_on_error=1 \
  ctest --test-dir "$dir" -j "$(nproc)" --timeout 600 --output-on-failure -R '^bridge[.]'

