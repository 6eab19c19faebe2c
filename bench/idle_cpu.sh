#!/usr/bin/env bash
# Measures the processor time QUILLVANE uses while it waits on the main
# screen in a real window under Xvfb: a script holds it idle for 10 s after
# the main screen is up, then clicks QUIT.
set -euo pipefail
cd "$(dirname "$0")/.."
bin="${1:-build/bin/QUILLVANE}"
dir=$(mktemp -d)
printf 'wait 1000\nwait 10000\nclick 50 399\n' >"$dir/script.txt"
Xvfb :93 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$dir"' EXIT
sleep 2
(cd "$dir" && DISPLAY=:93 QUILLVANE_SCRIPT=script.txt QUILLVANE_SOUND=off \
  /usr/bin/time -f '%U %S %e' -o times.txt "$OLDPWD/$bin" >/dev/null)
read -r user sys elapsed <"$dir/times.txt"
awk -v u="$user" -v s="$sys" -v e="$elapsed" \
  'BEGIN { printf "QUILLVANE in a window: %.2f s of processor time in %.1f s (%.2f%% of one core)\n", u+s, e, 100*(u+s)/e }'
