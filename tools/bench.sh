#!/usr/bin/env bash
# Builds the release tree, runs every benchmark and prints one table of the figures that
# matter, each ratio measured side by side in one run of one program.
#   bash tools/bench.sh            the report (about a minute)
#   bash tools/bench.sh --smoke    every benchmark once, briefly, and the table (CI: the
#                                  benchmarks and this report must keep working; the figures
#                                  of a smoke run are rough)
set -euo pipefail
cd "$(dirname "$0")/.."
smoke=0
[ "${1:-}" = "--smoke" ] && smoke=1
bash tools/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "${ZB_JOBS:-$(nproc)}" >/dev/null

bin=build/release/bench
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
min_time=0.5
[ "$smoke" = 1 ] && min_time=0.01
for b in "$bin"/*_bench; do
  name=$(basename "$b")
  echo "== $name" >&2
  "$b" --benchmark_min_time="$min_time" --benchmark_format=json --benchmark_out="$out/$name.json" \
    --benchmark_out_format=json >/dev/null
done

# Resident memory of the runner in the lobby, on its local default.
script="$out/lobby.script"
printf 'waitfor scene Login 30\ntoggle provisionChk on\ntap guestLoginGo\ntap alertOkBt\nwaitfor scene Lobby 30\nwait 3\nquit\n' >"$script"
rss_kib=""
coproc RUNNER { exec build/release/apps/zembrin --local --script "$script"; }
runner_pid=$RUNNER_PID
while IFS= read -r line <&"${RUNNER[0]}"; do
  if [ "$line" = "scene Lobby" ]; then
    sleep 2
    rss_kib=$(awk '/^VmRSS:/ {print $2}' "/proc/$runner_pid/status" 2>/dev/null || true)
  fi
done
wait "$runner_pid" || { echo "the runner failed" >&2; exit 1; }
[ -n "$rss_kib" ] || { echo "the runner never reached the lobby" >&2; exit 1; }

# One benchmark's field, from the program's JSON: value BENCH NAME FIELD.
value() {
  jq -er --arg n "$2" --arg f "$3" \
    '[.benchmarks[] | select(.name == $n and (.run_type // "iteration") == "iteration")][0][$f]' \
    "$out/$1.json" 2>/dev/null || { echo "missing: $1 $2 $3" >&2; exit 1; }
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
fmt() { awk -v v="$1" -v k="$2" -v d="${3:-1}" 'BEGIN { printf "%." d "f", v * k }'; }

row() { printf '| %-66s | %8s |\n' "$1" "$2"; }
row measure figure
printf '|%s|%s|\n' "$(printf -- '-%.0s' {1..68})" "$(printf -- '-%.0s' {1..10})"
for n in 2000 20000 200000; do
  per=$(value engine_bench "BM_EngineFrameObjects/$n" us_per_1000_objects)
  row "engine frame, $n objects: us per 1,000 objects" "$(fmt "$per" 1e6 2)"
done
# The client's cost of a table frame beyond the bare parse of the same text.
for kind in Bet Result; do
  handled=$(value table_frame_bench "BM_TableFrameHandled/$kind/manual_time" real_time)
  parse=$(value table_frame_bench "BM_TableFrameParse/$kind" cpu_time)
  row "$(tr '[:upper:]' '[:lower:]' <<<"$kind") event: handled / bare JSON parse" "$(ratio "$handled" "$parse")"
done
post=$(value request_post_bench BM_RequestPostStandin/real_time real_time)
bare=$(value request_post_bench BM_BareCurlFormPost/real_time real_time)
row "RequestPost / bare libcurl form POST (loopback stand-in)" "$(ratio "$post" "$bare")"
row "cached LocalLanguage lookup, ns" "$(fmt "$(value language_bench BM_LocalLanguageCached per_lookup)" 1e9 0)"
row "start-up to the log-in scene, ms (client CPU, virtual clock)" \
  "$(fmt "$(value startup_bench BM_StartUpToLogin cpu_time)" 1 1)"
row "resident memory in the lobby (runner, local default), MB" "$(fmt "$rss_kib" 0.0009765625 1)"
row "draw a 1280x720 frame, seven-seat table mid-hand, ms" \
  "$(fmt "$(value draw_bench BM_DrawTableMidHand real_time)" 1 2)"
row "at a table between hands, client and local servers: % of a core" \
  "$(fmt "$(value runner_bench BM_LocalTableIdle/iterations:1 process_core_percent_at_30fps)" 1 2)"
row "a seven-seat hand: client CPU beyond its waits, ms" \
  "$(fmt "$(value runner_bench BM_LocalHandSevenSeats/iterations:1 cpu_beyond_waits_ms)" 1 1)"
