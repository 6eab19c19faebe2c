#!/usr/bin/env bash
# The print button's hand-over to the printer utility and back, in a real
# window under Xvfb: see print_latency.cpp.
#   bench/print_latency.sh [BUILD_DIR] [RUNS]   (default: build; Release is meant)
set -euo pipefail
cd "$(dirname "$0")/.."
build="$(cd "${1:-build}" && pwd)"
display=:${QUILLVANE_BENCH_DISPLAY:-92}
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
sleep 2
DISPLAY=$display "$build/bench/print_latency" "$build/bin/QUILLVANE" samples/WILDE.QLV "${2:-20}"
