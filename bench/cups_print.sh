#!/usr/bin/env bash
# A sample printed through CUPS: from the start of the printer utility with
# QUILLVANE_LPT1=cups:quilltest to the job's document in the test backend's
# file, with the private scheduler of tests/system/cups/scheduler.sh.
#   bench/cups_print.sh [BUILD_DIR] [RUNS]   (default: build; Release is meant)
set -euo pipefail
cd "$(dirname "$0")/.."
build="$(cd "${1:-build}" && pwd)"
runs=${2:-5}
scheduler="$PWD/tests/system/cups/scheduler.sh"
root=$(mktemp -d)
cups="$root/cups"
port=${QUILLVANE_BENCH_CUPS_PORT:-8632}
export "$("$scheduler" start "$cups" "$port")"
trap '"$scheduler" stop "$cups"; rm -rf "$root"' EXIT
cp samples/WILDE.QLV "$root/"
cd "$root"
now() { date +%s%N; }
echo "WILDE /M /N /S /1 through cups:quilltest, $runs runs each (median, worst):"
for program in QLV2PS QLV2HPLJ QLV2PDF; do
  utility=() arrival=()
  for _ in $(seq "$runs"); do
    before=$(ls "$cups/jobs" | grep -c '\.data$' || true)
    start=$(now)
    QUILLVANE_LPT1=cups:quilltest "$build/bin/$program" WILDE /M /N /S /1 >/dev/null
    ended=$(now)
    while [ "$(ls "$cups/jobs" | grep -c '\.data$' || true)" -le "$before" ]; do
      sleep 0.005
      if (( ($(now) - start) / 1000000 > 10000 )); then echo "no job after 10 s" >&2; exit 1; fi
    done
    arrived=$(now)
    utility+=($(((ended - start) / 1000000)))
    arrival+=($(((arrived - start) / 1000000)))
  done
  stats() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { printf "%5d ms, %5d ms", v[int((NR + 1) / 2)], v[NR] }'; }
  printf '  %-8s utility %s   to the backend'"'"'s file %s\n' "$program" "$(stats "${utility[@]}")" "$(stats "${arrival[@]}")"
done
