#!/usr/bin/env bash
# Measures the processor time QUILLVANE uses while it waits on the main
# screen in a real window under Xvfb: the process's own time is read from
# /proc over 10 s once the main screen is up, then a script click ends it.
set -euo pipefail
cd "$(dirname "$0")/.."
bin="$(realpath "${1:-build/bin/QUILLVANE}")"
dir=$(mktemp -d)
printf 'wait 16000\nclick 50 399\n' >"$dir/script.txt"
Xvfb :93 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$dir"' EXIT
sleep 2
(cd "$dir" && DISPLAY=:93 QUILLVANE_SCRIPT=script.txt QUILLVANE_SOUND=off "$bin" >/dev/null) &
runner=$!
sleep 5  # the banner (2.5 s), the window and the first picture
pid=$(pgrep -n -f "$bin")
ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
hz=$(getconf CLK_TCK)
before=$(ticks)
sleep 10
after=$(ticks)
wait $runner
awk -v t=$((after - before)) -v hz="$hz" \
  'BEGIN { printf "QUILLVANE idle in a window: %.2f s of processor time in 10 s (%.2f%% of one core)\n", t/hz, 100*t/hz/10 }'
