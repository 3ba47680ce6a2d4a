#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, ASan) and runs the game-server frame fuzzer for 60 s
# (FUZZ_SECONDS overrides) on a copy of its seed corpus, so that the repository's corpus
# stays as committed. Exits non-zero when the fuzzer finds a crash.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-60}
build=${FUZZ_BUILD_DIR:-build/fuzz}
echo "== fuzz: configure and build"
cmake --preset fuzz -B "$build" >/dev/null
cmake --build "$build" -j "$(nproc)" --target net_frame_fuzz
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo "== fuzz: net_frame_fuzz for ${seconds}s"
ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1} \
  "$build/fuzz/net_frame_fuzz" -max_total_time="$seconds" -max_len=8192 -timeout=10 \
  -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$work/" "$work" fuzz/corpus/net_frame
