#!/usr/bin/env bash
# Builds the fuzz targets with clang into their own folder (default
# build-fuzz at the top of the tree), apart from the g++ build.
#   FUZZ_BUILD_DIR  the folder
set -euo pipefail
cd "$(dirname "$0")/.."
build="${FUZZ_BUILD_DIR:-build-fuzz}"
CC=clang CXX=clang++ cmake -S fuzz -B "$build" >/dev/null
cmake --build "$build" -j"${FUZZ_JOBS:-2}" >/dev/null
