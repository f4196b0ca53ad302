#!/bin/sh
# renderer: a generated 6-page PDF imposed as booklets (plain, right to left
# with blank covers, turned for landscape-orientation 270), with the
# page-info file the finishing filter reads.
set -eu
build=${VELDORA_BUILD:?}
out=${VELDORA_DEMO_OUT:?}/renderer
mkdir -p "$out"
"$build/filters/renderer/testing/make_test_pdf" "$out/source.pdf" 6
run() {
  name=$1; shift
  "$build/filters/renderer/renderer" "input=$out/source.pdf" "output=$out/$name.pdf" \
    "tmpfile=$out/$name.pageinfo" booklet=true "$@"
  order=$(for k in $(seq 1 "$(pdfinfo "$out/$name.pdf" | awk '/^Pages:/ { print $2 }')"); do
            pdftotext -f "$k" -l "$k" "$out/$name.pdf" - | awk '/PAGE/ { print $2; f = 1 } END { if (!f) print "-" }'
          done | tr '\n' ' ')
  echo "$name: pages $order| $(cat "$out/$name.pageinfo")"
}
run booklet
run booklet-rtl-covers rtl=1 cover=nnnn
run booklet-turned landscape-orientation=270
