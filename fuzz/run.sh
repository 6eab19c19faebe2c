#!/usr/bin/env bash
# Runs every fuzz target in turn for SECONDS seconds each, one process at a
# time, on its seed corpus (kept in fuzz/corpus/TARGET) and a working corpus
# in the build folder; prints each target's executions, executions a second
# and the total. A finding stops the run with the target's status and leaves
# the crashing input in the build folder.
#   fuzz/run.sh SECONDS [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:?usage: fuzz/run.sh SECONDS [TARGET...]}"
shift
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(puzzle printer constructor text interchange)
fuzz/build.sh
build="$(cd "${FUZZ_BUILD_DIR:-build-fuzz}" && pwd)"
total=0
for t in "${targets[@]}"; do
  work="$build/corpus/$t"
  mkdir -p "$work" "$build/findings"
  log="$build/$t.log"
  status=0
  max_len=20000  # a puzzle record and its input, or a text
  [ "$t" = interchange ] && max_len=40000  # a large JPZ file
  QUILLVANE_SOUND=off "$build/fuzz_$t" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=4096 \
    -max_len="$max_len" -print_final_stats=1 -artifact_prefix="$build/findings/$t-" \
    "$work" "$PWD/fuzz/corpus/$t" >"$log" 2>&1 || status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  runs=${runs:-0}
  total=$((total + runs))
  printf '%-12s %10d executions  %8d a second\n' "$t" "$runs" "$((runs / (seconds > 0 ? seconds : 1)))"
  if [ "$status" -ne 0 ]; then
    tail -40 "$log"
    echo "fuzz target $t found a fault (status $status); see $log and $build/findings"
    exit "$status"
  fi
done
printf '%-12s %10d executions\n' total "$total"
