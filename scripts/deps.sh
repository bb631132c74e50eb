#!/usr/bin/env bash
# The Debian packages the build needs, installed when missing.
#   scripts/deps.sh          what the build and the tests need (.ci/run)
#   scripts/deps.sh kernel   what the kernel, the viewer and the bridge need
#                            (scripts/example.sh): every target but the tests
# With every package there it says nothing and ends with status 0 (so too on a
# system without dpkg, after a line naming what the build needs). Run as root,
# as CI runs it, it installs the missing ones with apt-get, saying which.
# Anyone else is never taken into the package manager: it names the missing
# packages and the one command that installs them, and ends with status 1.
set -euo pipefail
# The bridge's build needs the JDK's JNI headers and its java, so the kernel's
# build needs the JDK too; the tests add GoogleTest and an XML parser.
kernel=(cmake ninja-build g++ openjdk-17-jdk-headless)
tests=(libgtest-dev libgmock-dev libxml2-dev)
case "${1:-all}" in
  kernel) wanted=("${kernel[@]}") ;;
  all) wanted=("${kernel[@]}" "${tests[@]}") ;;
  *)
    echo "usage: scripts/deps.sh [kernel]" >&2
    exit 2
    ;;
esac
if ! command -v dpkg-query >/dev/null; then
  echo "scripts/deps.sh: this system has no dpkg, so the packages cannot be checked: the build needs (by their Debian names) ${wanted[*]}; going on, and the configure step names any that is missing" >&2
  exit 0
fi
need=()
for pkg in "${wanted[@]}"; do
  # A package removed with its configuration kept is still known to dpkg;
  # only an installed one counts.
  [ "$(dpkg-query -W -f='${db:Status-Status}' "$pkg" 2>/dev/null)" = installed ] || need+=("$pkg")
done
[ ${#need[@]} -eq 0 ] && exit 0
if [ "$(id -u)" != 0 ]; then
  echo "scripts/deps.sh: the build needs the Debian packages ${need[*]}, which are not installed; install them (as root) with: sudo apt-get install --no-install-recommends ${need[*]}" >&2
  exit 1
fi
echo "scripts/deps.sh: installing the Debian packages the build needs and this system lacks: ${need[*]} (apt-get update, then apt-get install)"
export DEBIAN_FRONTEND=noninteractive
apt-get update -q
apt-get install -y -q --no-install-recommends "${need[@]}"
