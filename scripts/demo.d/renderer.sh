#!/bin/sh
# renderer: a generated 6-page PDF imposed as booklets (plain, right to left
# with blank covers, turned for landscape-orientation 270), with the
# page-info file the finishing filter reads; then a 2 x 2 poster with crop
# and overlap marks, and the watermark over the pages of a hole-punch run.
set -eu
build=${VELDORA_BUILD:?}
out=${VELDORA_DEMO_OUT:?}/renderer
mkdir -p "$out"
renderer=$build/filters/renderer/renderer
"$build/filters/renderer/testing/make_test_pdf" "$out/source.pdf" 6
pages() { pdfinfo "$1" | awk '/^Pages:/ { print $2 }'; }
run() {
  name=$1; shift
  "$renderer" "input=$out/source.pdf" "output=$out/$name.pdf" \
    "tmpfile=$out/$name.pageinfo" booklet=true "$@"
  order=$(for k in $(seq 1 "$(pages "$out/$name.pdf")"); do
            pdftotext -f "$k" -l "$k" "$out/$name.pdf" - | awk '/PAGE/ { print $2; f = 1 } END { if (!f) print "-" }'
          done | tr '\n' ' ')
  echo "$name: pages $order| $(cat "$out/$name.pageinfo")"
}
run booklet
run booklet-rtl-covers rtl=1 cover=nnnn
run booklet-turned landscape-orientation=270

"$renderer" "input=$out/source.pdf" "output=$out/poster-2x2.pdf" poster=true poster-size=2 \
  cropmarks=1 overlap=0.25
echo "poster-2x2: $(pages "$out/poster-2x2.pdf") tiles of 6 pages, crop and overlap marks"

"$renderer" "input=$out/source.pdf" "output=$out/watermark.pdf" holepunch=true rtl=1 watermark=true
text=$(pdftotext -raw -f 1 -l 1 "$out/watermark.pdf" - | tr -d ' \n\f')
font=$(pdffonts "$out/watermark.pdf" | awk 'NR > 2 && /LiberationSans/ { print $1, "embedded", $4 }')
echo "watermark: $(pages "$out/watermark.pdf") pages turned for right to left; text $text; font $font"
