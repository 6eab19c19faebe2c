#!/usr/bin/env bash
# Builds the Debian package quillvane_<version>_<arch>.deb into this folder,
# on a fresh machine too (installs what is missing first).
#   BUILD_DIR  the build folder (default: build-package)
set -euo pipefail
cd "$(dirname "$0")"
./setup.sh
build="${BUILD_DIR:-build-package}"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target quillvane QLV2HPLJ QLV2DJ5 QLV2EP24 QLV2PS QLV2EP9 QLV2PDF qlvfill qlvconvert desktop_files
rm -f "$build"/quillvane_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
cp "$build"/quillvane_*.deb .
ls quillvane_*.deb
