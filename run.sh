#!/usr/bin/env bash
# Sets up a fresh machine, builds QUILLVANE and starts it in a working folder
# holding copies of the sample puzzles (the shipped files stay unchanged).
# Extra QUILLVANE_* settings pass through, for example QUILLVANE_ADAPTER=ega.
set -euo pipefail
cd "$(dirname "$0")"
./setup.sh
./build.sh
work="${QUILLVANE_WORK:-work}"
mkdir -p "$work"
for f in samples/*.QLV; do
  [ -e "$work/$(basename "$f")" ] || cp "$f" "$work/"
done
# The print button runs whichever printer utility is installed as QLV2LPT1.
cp -f build/bin/QLV2PS "$work/QLV2LPT1.EXE"
program="$PWD/build/bin/QUILLVANE"
cd "$work"
exec "$program"
