#!/usr/bin/env bash
# Installs what is missing, builds and runs every test with ctest.
#   ./test.sh                 release build (RelWithDebInfo)
#   ./test.sh --preset asan   AddressSanitizer + UndefinedBehaviorSanitizer build
set -euo pipefail
cd "$(dirname "$0")"
preset=release
while [ $# -gt 0 ]; do
  case "$1" in
    --preset) preset="$2"; shift 2 ;;
    *) echo "usage: ./test.sh [--preset release|debug|asan]" >&2; exit 2 ;;
  esac
done
./scripts/deps.sh
./scripts/build.sh "$preset"
ctest --preset "$preset" -j "${ROMP_JOBS:-$(nproc)}"
