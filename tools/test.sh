#!/usr/bin/env bash
# Builds and runs the whole test suite: the debug build, then the ASan+UBSan build,
# then the threaded tests under TSan. Exits non-zero on the first failure.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
jobs=$(nproc)

run_preset() {
  local preset=$1; shift
  echo "== $preset: configure and build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  echo "== $preset: tests"
  ctest --preset "$preset" -j "$jobs" "$@"
}

run_preset debug
run_preset asan
run_preset tsan -L 'engine|net'
[ -x tools/fuzz.sh ] && bash tools/fuzz.sh
echo "all test runs passed"
