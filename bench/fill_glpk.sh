#!/usr/bin/env bash
# The answer finder's cases as integer programs solved by GLPK (glpsol from
# Debian's glpk-utils): each case of the quotations file written by
# fill_bench --write-lp, solved within a limit of processor time (on a
# shared machine a wall-clock limit would give it less than a core); per case
# the processor time, the wall time and whether it found a fill, then how many
# it filled and the median time.
#
#   bench/fill_glpk.sh [BUILD_DIR] [SECONDS] [QUOTATIONS]
#     (default: build, 60, bench/quotations.txt)
set -euo pipefail
cd "$(dirname "$0")/.."
build="$(cd "${1:-build}" && pwd)"
limit="${2:-60}"
quotations="$(realpath "${3:-bench/quotations.txt}")"
command -v glpsol >/dev/null || { echo "fill_glpk: glpsol is missing (apt-get install glpk-utils)" >&2; exit 1; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$build/bench/fill_bench" --write-lp "$dir" --quotations "$quotations"

printf '%-3s %-36s %9s %9s %s\n' "#" "acrostic" "cpu s" "wall s" "filled"
filled=0
total=0
answers=0
commons=0
times=()
for lp in "$dir"/case*.lp; do
  n=$(basename "$lp" .lp)
  n=${n#case}
  name=$(head -1 "$lp" | sed 's/^\\ //')
  rm -f "$dir/solution"
  /usr/bin/time -f '%U %S %e' -o "$dir/time" \
    bash -c 'ulimit -t "$1"; exec glpsol --lp "$2" --memlim 2000 -o "$3"' - "$limit" "$lp" "$dir/solution" \
    >"$dir/log" 2>&1 || true
  read -r user system wall < <(tail -1 "$dir/time")
  seconds=$(echo "$user + $system" | bc)
  if grep -q "INTEGER OPTIMAL SOLUTION FOUND" "$dir/log"; then
    # The variables at 1: the answers, and how many are common words.
    awk '$2 ~ /^x[0-9]+_[0-9]+$/ && $3 == "*" && $4 == 1 { print $2 }' "$dir/solution" >"$dir/ones"
    read -r common count words < <("$build/bench/fill_bench" --glpk-answers "$dir/ones")
    ok="yes  $common of $count common:$words"
    filled=$((filled + 1))
    answers=$((answers + count))
    commons=$((commons + common))
  else
    ok=NO
  fi
  total=$((total + 1))
  times+=("$seconds")
  printf '%-3s %-36s %9.2f %9.2f %s\n' "$((10#$n))" "$name" "$seconds" "$wall" "$ok"
done
median=$(printf '%s\n' "${times[@]}" | sort -g | awk '{ a[NR] = $1 } END { print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2 }')
printf '\nGLPK filled %d of %d within %s s each; median %.2f s of processor time (a case not filled counts its full time)\n' \
  "$filled" "$total" "$limit" "$median"
printf '%d of %d answers common\n' "$commons" "$answers"
