#!/bin/sh
# renderer's speed on a PDF of heavy pages (text, vector drawing and an image
# on each).
# - Booklet: renderer and cups-filters' pdftopdf (booklet=on), with qpdf's
#   own selection of the same pages in booklet order as the floor; the goal
#   is renderer in at most half of pdftopdf's time.
# - Poster: 2 x 2 tiles with crop marks by renderer and by pdfposter
#   (-p 2x2Letter) on the first POSTER_PAGES pages; output pages per second
#   side by side and the ratio, no goal.
# Then checks that renderer's outputs keep the source's fonts and images.
# Every time is the median of RUNS runs (POSTER_RUNS for the poster).
#
#   bench/renderer.sh       (PAGES=200 RUNS=5 POSTER_PAGES=50 POSTER_RUNS=3)
#
# Exits 1 when the booklet goal is missed or an output lost a font or an
# image.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VELDORA_BUILD:-$root/build/release}
pages=${PAGES:-200}
runs=${RUNS:-5}
posterPages=${POSTER_PAGES:-50}
posterRuns=${POSTER_RUNS:-3}
pdftopdf=${PDFTOPDF:-/usr/lib/cups/filter/pdftopdf}
goal=0.5

if [ ! -x "$build/filters/renderer/renderer" ] || [ ! -x "$build/filters/renderer/testing/make_test_pdf" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$build" --target renderer make_test_pdf >/dev/null
fi
for tool in "$pdftopdf" qpdf pdffonts pdfimages pdfposter; do
  command -v "$tool" >/dev/null || { echo "missing: $tool" >&2; exit 2; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$root/bench/lib.sh"
in=$work/in.pdf
"$build/filters/renderer/testing/make_test_pdf" "$in" "$pages" --heavy

# The booklet's sheet order of the source pages, padded with blanks to a
# multiple of four; qpdf selects the printed pages in that order.
order=$(awk -v n="$pages" 'BEGIN {
  count = int((n + 3) / 4) * 4; half = count / 2; sep = ""
  for (j = 0; j < count / 4; j++) {
    l = half - 1 - 2 * j; r = half + 2 * j
    split((l + 1) " " (r + 1) " " (r + 2) " " l, p, " ")
    for (k = 1; k <= 4; k++) if (p[k] <= n) { printf "%s%d", sep, p[k]; sep = "," }
  }
}')

runPdftopdf() { "$pdftopdf" 1 bench bench 1 "booklet=on" "$in" >"$work/pdftopdf.pdf"; }

t_renderer=$(median_time "$build/filters/renderer/renderer" "input=$in" "output=$work/renderer.pdf" booklet=true)
t_pdftopdf=$(median_time runPdftopdf)
t_qpdf=$(median_time qpdf "$in" --pages "$in" "$order" -- "$work/qpdf.pdf")

awk -v n="$pages" -v r="$t_renderer" -v p="$t_pdftopdf" -v q="$t_qpdf" 'BEGIN {
  printf "%-22s %9s %12s\n", "booklet of " n " pages", "seconds", "pages/s"
  printf "%-22s %9.3f %12.1f\n", "renderer", r, n / r
  printf "%-22s %9.3f %12.1f\n", "pdftopdf booklet=on", p, n / p
  printf "%-22s %9.3f %12.1f\n", "qpdf --pages (floor)", q, n / q
  printf "ratio renderer / pdftopdf: %.2f\n", r / p
}'
status=0
if awk -v r="$t_renderer" -v p="$t_pdftopdf" -v g="$goal" 'BEGIN { exit !(r / p <= g) }'; then
  echo "goal (at most $goal): met"
else
  echo "goal (at most $goal): NOT met"
  status=1
fi


# The poster: four output pages a source page.
poster=$work/poster.pdf
qpdf "$in" --pages "$in" "1-$posterPages" -- "$poster"
runs=$posterRuns
t_rposter=$(median_time "$build/filters/renderer/renderer" "input=$poster" "output=$work/renderer-poster.pdf" \
  poster=true poster-size=2 cropmarks=1)
t_pdfposter=$(median_time pdfposter -m Letter -p 2x2Letter "$poster" "$work/pdfposter.pdf")
awk -v n="$((posterPages * 4))" -v r="$t_rposter" -v p="$t_pdfposter" 'BEGIN {
  printf "%-22s %9s %12s\n", "poster of " n " tiles", "seconds", "pages/s"
  printf "%-22s %9.3f %12.1f\n", "renderer 2 x 2", r, n / r
  printf "%-22s %9.3f %12.1f\n", "pdfposter 2x2Letter", p, n / p
  printf "ratio renderer / pdfposter: %.3f\n", r / p
}'

# Fonts (name, type, encoding, embedded, subset, unicode) and images (type
# to interpolation) of an output against its source, as sorted lists; an
# image object counts once, however many pages show it (a poster's tiles).
fonts() { pdffonts "$1" | tail -n +3 | awk '{ print $1, $2, $3, $4, $5, $6 }' | sort; }
images() {
  pdfimages -list "$1" | tail -n +3 |
    awk '{ print $11 "/" $12, $3, $4, $5, $6, $7, $8, $9, $10 }' | sort -u | cut -d' ' -f2- | sort
}
lossless() {
  if [ "$(fonts "$2")" = "$(fonts "$3")" ] && [ "$(images "$2")" = "$(images "$3")" ]; then
    echo "lossless $1: fonts and images unchanged"
  else
    echo "lossless $1: fonts or images differ"
    status=1
  fi
}
lossless booklet "$in" "$work/renderer.pdf"
lossless poster "$poster" "$work/renderer-poster.pdf"
exit $status
