#!/usr/bin/env bash
# Builds the client and runs it on its embedded local default (stand-in servers on loopback).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target zembrin
exec build/release/apps/zembrin --local "$@"
