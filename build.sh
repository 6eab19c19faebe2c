#!/usr/bin/env bash
# Builds QUILLVANE and the printer utilities into a build folder.
#   BUILD_DIR   the folder (default: build)
#   SANITIZE=1  build with AddressSanitizer and UndefinedBehaviorSanitizer
#   BUILD_TYPE  CMake's build type (default RelWithDebInfo; Release for benchmarks)
set -euo pipefail
cd "$(dirname "$0")"
build="${BUILD_DIR:-build}"
sanitize=OFF
[ "${SANITIZE:-0}" = 1 ] && sanitize=ON
type=()
[ -n "${BUILD_TYPE:-}" ] && type=(-DCMAKE_BUILD_TYPE="$BUILD_TYPE")
cmake -S . -B "$build" -DQUILLVANE_SANITIZE="$sanitize" "${type[@]}" >/dev/null
cmake --build "$build" -j"$(nproc)"
