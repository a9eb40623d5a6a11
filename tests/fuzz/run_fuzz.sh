#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for a bounded time over its seed corpus.
# Builds nothing. Fails when a target finds a crash, a leak or a failed check.
#   tests/fuzz/run_fuzz.sh BUILD_DIR SECONDS
# The build: the asan preset builds them (./test.sh --preset asan, then BUILD_DIR build/asan);
# by hand: cmake -S . -B BUILD_DIR -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang \
#   -DROMP_BUILD_FUZZ=ON -DROMP_SANITIZE=ON && cmake --build BUILD_DIR --target romp_fuzz
set -euo pipefail
if [[ $# -ne 2 ]]; then
  echo "usage: $0 BUILD_DIR SECONDS" >&2
  exit 2
fi
build="$1"
seconds="$2"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
targets=(fuzz_value fuzz_client_message fuzz_server_message fuzz_packet fuzz_server_session
  fuzz_udp_datagram)
failed=0
ran=0
for t in "${targets[@]}"; do
  bin="$build/tests/fuzz/$t"
  if [[ ! -x "$bin" ]]; then
    echo "run_fuzz: $bin is missing (build the romp_fuzz target first)" >&2
    exit 2
  fi
  mkdir -p "$work/$t"
  echo "run_fuzz: $t for ${seconds}s"
  # The first corpus folder is written to, so the committed seeds stay untouched.
  if ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    "$bin" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=0 \
    -artifact_prefix="$work/$t-" "$work/$t" "$here/corpus/$t" >"$work/$t.log" 2>&1; then
    ran=$((ran + 1))
    tail -n 1 "$work/$t.log"
  else
    failed=$((failed + 1))
    echo "run_fuzz: $t FAILED" >&2
    tail -n 40 "$work/$t.log" >&2
    ls "$work/$t-"* 2>/dev/null | head -n 3 >&2 || true
  fi
done
echo "fuzz: ${ran} passed, ${failed} failed"
[[ $failed -eq 0 ]]
