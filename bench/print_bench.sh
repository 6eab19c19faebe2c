#!/usr/bin/env bash
# Printing: wall and processor time (best of five) and peak memory (largest
# of five) of the printer utilities printing the benchmark puzzle (31 x 12,
# 31 clues) with /M /N /S /1 (QLV2PDF: the size of its PDF), and drawing one
# 300 dpi numbered-grid sheet against Ghostscript rendering the same page at
# 300 dpi, both as our PostScript sheet and as a hand-made vector page. On a
# busy machine the processor time is the steadier figure.
#
#   bench/print_bench.sh [BUILD_DIR]     (default: build; Release is meant)
set -euo pipefail
cd "$(dirname "$0")/.."
build="$(cd "${1:-build}" && pwd)"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"
"$build/bench/print_bench" --write-puzzle BENCH.QLV

export QUILLVANE_VIDEO=headless QUILLVANE_SOUND=off
echo "Printer utilities, BENCH /M /N /S /1:"
# The best of five runs each (the machine is shared); QLV2PDF writes BENCH.pdf.
for program in QLV2HPLJ QLV2DJ5 QLV2EP24 QLV2PS QLV2EP9 QLV2PDF; do
  best_s=999 best_cpu=999 best_kb=0
  for _ in 1 2 3 4 5; do
    rm -f LPT1.PRN BENCH.pdf
    /usr/bin/time -f '%e %U %S %M' -o time.txt "$build/bin/$program" BENCH /M /N /S /1 >/dev/null
    read -r seconds user sys kb <time.txt
    cpu=$(awk -v u="$user" -v s="$sys" 'BEGIN { print u + s }')
    if awk -v a="$seconds" -v b="$best_s" 'BEGIN { exit !(a < b) }'; then best_s=$seconds; fi
    if awk -v a="$cpu" -v b="$best_cpu" 'BEGIN { exit !(a < b) }'; then best_cpu=$cpu; fi
    ((kb > best_kb)) && best_kb=$kb
  done
  if [ "$program" = QLV2PDF ]; then
    output="$(stat -c %s BENCH.pdf) bytes of PDF, $(pdfinfo BENCH.pdf 2>/dev/null | awk '/^Pages:/ { print $2 }') pages"
  else
    output="$(stat -c %s LPT1.PRN) bytes to LPT1"
  fi
  printf '  %-8s %5.2f s (processor %4.2f s)  peak %4d MB  %s\n' "$program" "$best_s" "$best_cpu" $((best_kb / 1024)) "$output"
done

# Our side: the median time of drawing one numbered-grid sheet at 300 dpi.
draw_ms=$("$build/bench/print_bench" --benchmark_filter='BM_NumberedGridSheet300$' --benchmark_repetitions=5 \
  --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null |
  awk -F, '/_median/ { print $3 }')  # milliseconds

# The same sheet as QLV2PS prints it (a one-sheet job), and as vector
# PostScript: the grid's squares, black squares and numbers.
"$build/bin/QLV2PS" BENCH /N >/dev/null
mv LPT1.PRN sheet.ps
awk 'BEGIN {
  print "%!PS"; print "<< /PageSize [612 792] >> setpagedevice";
  print "90 rotate 0 -612 translate 36 594 translate 0.24 -0.24 scale 1 setlinewidth";
  print "/Helvetica findfont 20 scalefont setfont";
  n = 0; s = 0;
  for (r = 1; r <= 12; r++) for (c = 1; c <= 31; c++) {
    x = (c - 1) * 96; y = r * 96; s++;
    printf "%d %d 96 96 rectstroke\n", x, y;
    if (s % 8 == 0) printf "%d %d 96 96 rectfill\n", x, y;
    else { n++; printf "gsave %d %d moveto 1 -1 scale (%d) show grestore\n", x + 6, y + 24, n }
  }
  print "showpage" }' >vector.ps
gs_ms() {
  local start end
  start=$(date +%s%N)
  gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=pbmraw -r300 -sOutputFile=/dev/null "$1" >/dev/null
  end=$(date +%s%N)
  echo $(((end - start) / 1000000))
}
# Twenty copies a run, so that Ghostscript's start-up (a run of one blank
# page) can be taken off and the rest shared out.
copies=20
for f in sheet vector; do for _ in $(seq $copies); do cat $f.ps; done >$f-$copies.ps; done
printf '%%!PS\nshowpage\n' >empty.ps
best() { local b=999999 t; for _ in 1 2 3; do t=$(gs_ms "$1"); ((t < b)) && b=$t; done; echo "$b"; }
empty=$(best empty.ps)
sheet=$(best sheet-$copies.ps)
vector=$(best vector-$copies.ps)
echo "One 300 dpi numbered-grid sheet:"
printf '  drawn by the graphics layer:         %7.2f ms\n' "$draw_ms"
awk -v d="$draw_ms" -v e="$empty" -v s="$sheet" -v v="$vector" -v n=$copies 'BEGIN {
  s = (s - e) / n; v = (v - e) / n;
  printf "  Ghostscript, our PostScript sheet:   %7.2f ms a page\n", s;
  printf "  Ghostscript, vector page:            %7.2f ms a page (start-up %d ms left out)\n", v, e;
  printf "  ratio Ghostscript / ours: %.1f (our sheet), %.1f (vector page)\n", s / d, v / d }'
