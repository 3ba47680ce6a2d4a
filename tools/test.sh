#!/usr/bin/env bash
# Builds and runs the whole test suite: the release build (every test, and every benchmark
# once, briefly, through the benchmark report), then the ASan+UBSan build, then the threaded
# tests (labels engine and net) under TSan, then the fuzz targets for a minute each.
# Exits non-zero on the first failure.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
jobs=$(nproc)

configure_and_build() {
  local preset=$1; shift
  echo "== $preset: configure and build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs" "$@"
}

# A finished stage's build is removed when the disk runs short, so that the next stage has
# room (the ASan build alone takes about 17 GB); with space to spare it stays for incremental
# rebuilds.
free_up_if_short() {
  local dir=$1 free_kib
  free_kib=$(df -Pk . | awk 'NR==2 {print $4}')
  if [ "$free_kib" -lt $((25 * 1024 * 1024)) ]; then
    echo "== less than 25 GiB free: removing $dir"
    rm -rf "$dir"
  fi
}

configure_and_build release
echo "== release: tests"
ctest --preset release -j "$jobs"
echo "== release: benchmarks, once each, and their report"
bash tools/bench.sh --smoke
free_up_if_short build/release

configure_and_build asan
echo "== asan: tests"
ctest --preset asan -j "$jobs"
free_up_if_short build/asan

# TSan only needs the test programs of the threaded labels.
cmake --preset tsan >/dev/null
tsan_targets=$(cmake --build build/tsan --target help | sed -n 's/^\([a-z_]*_\(engine\|net\)_tests\):.*/\1/p')
configure_and_build tsan --target $tsan_targets
echo "== tsan: tests"
ctest --preset tsan -j "$jobs" -L 'engine|net'
free_up_if_short build/tsan

if [ -x tools/fuzz.sh ]; then bash tools/fuzz.sh; fi
echo "all test runs passed"
