#!/usr/bin/env bash
# The answer finder's cases as integer programs solved by GLPK (glpsol from
# Debian's glpk-utils): each case of bench/quotations.txt written by
# fill_bench --write-lp, solved with a time limit; per case the wall time and
# whether it found a fill, then how many it filled and the median time.
#
#   bench/fill_glpk.sh [BUILD_DIR] [SECONDS]     (default: build, 60)
set -euo pipefail
cd "$(dirname "$0")/.."
build="$(cd "${1:-build}" && pwd)"
limit="${2:-60}"
command -v glpsol >/dev/null || { echo "fill_glpk: glpsol is missing (apt-get install glpk-utils)" >&2; exit 1; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$build/bench/fill_bench" --write-lp "$dir" --quotations bench/quotations.txt

printf '%-3s %-36s %9s %s\n' "#" "acrostic" "seconds" "filled"
filled=0
total=0
times=()
for lp in "$dir"/case*.lp; do
  n=$(basename "$lp" .lp)
  n=${n#case}
  name=$(head -1 "$lp" | sed 's/^\\ //')
  start=$(date +%s.%N)
  glpsol --lp "$lp" --tmlim "$limit" --memlim 2000 >"$dir/log" 2>&1 || true
  end=$(date +%s.%N)
  seconds=$(echo "$end - $start" | bc)
  if grep -q "INTEGER OPTIMAL SOLUTION FOUND" "$dir/log"; then
    ok=yes
    filled=$((filled + 1))
  else
    ok=NO
  fi
  total=$((total + 1))
  times+=("$seconds")
  printf '%-3s %-36s %9.2f %s\n' "$((10#$n))" "$name" "$seconds" "$ok"
done
median=$(printf '%s\n' "${times[@]}" | sort -g | awk '{ a[NR] = $1 } END { print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2 }')
printf '\nGLPK filled %d of %d within %s s each; median %.2f s (a case not filled counts its full time)\n' \
  "$filled" "$total" "$limit" "$median"
