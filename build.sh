#!/usr/bin/env bash
# Builds QUILLVANE and the printer utilities into a build folder.
#   BUILD_DIR   the folder (default: build)
#   SANITIZE=1  build with AddressSanitizer and UndefinedBehaviorSanitizer
set -euo pipefail
cd "$(dirname "$0")"
build="${BUILD_DIR:-build}"
sanitize=OFF
[ "${SANITIZE:-0}" = 1 ] && sanitize=ON
cmake -S . -B "$build" -DQUILLVANE_SANITIZE="$sanitize" >/dev/null
cmake --build "$build" -j"$(nproc)"
