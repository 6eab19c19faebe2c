#!/usr/bin/env bash
# Sets up a fresh machine, builds everything and runs every test.
#   BUILD_DIR, SANITIZE as for build.sh
set -euo pipefail
cd "$(dirname "$0")"
./setup.sh
./build.sh
ctest --test-dir "${BUILD_DIR:-build}" --output-on-failure -j"$(nproc)"
