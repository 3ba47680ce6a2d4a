#!/usr/bin/env bash
# Builds the libFuzzer targets (the fuzz preset: clang, ASan and UBSan) and runs each for 60 s
# (FUZZ_SECONDS overrides) on a copy of its seed corpus, so that the repository's corpus stays
# as committed: the game-server frame fuzzer (the connection's receive path with stand-in
# handlers) and the table frame fuzzer (the real table handlers at a live table). Exits
# non-zero when a fuzzer finds a crash; the input that crashed stays in $build/artifacts.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-60}
build=${FUZZ_BUILD_DIR:-build/fuzz}
jobs=${FUZZ_JOBS:-$(nproc)}
targets=(net_frame_fuzz table_frame_fuzz)
echo "== fuzz: configure and build"
cmake --preset fuzz -B "$build" >/dev/null
cmake --build "$build" -j "$jobs" --target "${targets[@]}"
artifacts=$build/artifacts
mkdir -p "$artifacts"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for target in "${targets[@]}"; do
  corpus=fuzz/corpus/${target%_fuzz}
  mkdir -p "$work/$target"
  echo "== fuzz: $target for ${seconds}s"
  ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1} \
    UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1} \
    ZB_RESOURCE_ROOT="$PWD/resources" \
    "$build/fuzz/$target" -max_total_time="$seconds" -max_len=8192 -timeout=10 \
    -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$artifacts/$target-" \
    "$work/$target" "$corpus"
done
