#!/bin/sh
# renderer: a generated 6-page PDF imposed as booklets (plain, right to left
# with blank covers, turned for landscape-orientation 270), with the
# page-info file the finishing filter reads; a 2 x 2 poster with crop and
# overlap marks; the watermark over the pages of a hole-punch run; a fax
# cover; and manual-duplex jobs (alone, after a booklet, in Hebrew) with
# their instruction pages. Every line names the file it made.
set -eu
build=${VELDORA_BUILD:?}
out=${VELDORA_DEMO_OUT:?}/renderer
mkdir -p "$out"
renderer=$build/filters/renderer/renderer
"$build/filters/renderer/testing/make_test_pdf" "$out/source.pdf" 6
"$build/filters/renderer/testing/make_test_pdf" "$out/source-5.pdf" 5
pages() { pdfinfo "$1" | awk '/^Pages:/ { print $2 }'; }
# The page each output page shows ("-" blank, "I" the instruction page).
order() {
  for k in $(seq 1 "$(pages "$1")"); do
    pdftotext -f "$k" -l "$k" "$1" - | awk '
      /PAGE/ { print $2; f = 1; exit }
      /Manual Duplex|\xd7\x94\xd7\x93\xd7\xa4\xd7\xa1\xd7\x94/ { print "I"; f = 1; exit }
      END { if (!f) print "-" }'
  done | tr '\n' ' '
}
info() { tr -s '\r\n' ' ' <"$1"; }
run() {
  name=$1; shift
  "$renderer" "input=$out/source.pdf" "output=$out/$name.pdf" \
    "tmpfile=$out/$name.pageinfo" booklet=true "$@"
  echo "$name: pages $(order "$out/$name.pdf")| $(info "$out/$name.pageinfo")"
  echo "  -> $out/$name.pdf"
}
run booklet
run booklet-rtl-covers rtl=1 cover=nnnn
run booklet-turned landscape-orientation=270

"$renderer" "input=$out/source.pdf" "output=$out/poster-2x2.pdf" poster=true poster-size=2 \
  cropmarks=1 overlap=0.25
echo "poster-2x2: $(pages "$out/poster-2x2.pdf") tiles of 6 pages, crop and overlap marks"
echo "  -> $out/poster-2x2.pdf"

"$renderer" "input=$out/source.pdf" "output=$out/watermark.pdf" holepunch=true rtl=1 watermark=true
text=$(pdftotext -raw -f 1 -l 1 "$out/watermark.pdf" - | tr -d ' \n\f')
font=$(pdffonts "$out/watermark.pdf" | awk 'NR > 2 && /LiberationSans/ { print $1, "embedded", $4 }')
echo "watermark: $(pages "$out/watermark.pdf") pages turned for right to left; text $text; font $font"
echo "  -> $out/watermark.pdf"

"$renderer" "input=$out/source.pdf" "output=$out/fax-cover.pdf" faxcover=1 \
  to-title=To: "to=Pat Jones" from-title=From: date-title=Date: subject-title=Subject: \
  "subject=Demo pages" count-title=Pages: "body=The pages of the demo follow this cover."
echo "fax-cover: $(pages "$out/fax-cover.pdf") pages; the cover says: $(pdftotext -f 1 -l 1 \
  "$out/fax-cover.pdf" - | grep -E '^(To|Pages):' | tr '\n' ' ')"
echo "  -> $out/fax-cover.pdf"

md() {
  name=$1 src=$2; shift 2
  rm -f "$out/$name.pageinfo"
  "$renderer" "input=$src" "output=$out/$name.pdf" "tmpfile=$out/$name.pageinfo" \
    manualduplex=true "$@"
  echo "$name: pages $(order "$out/$name.pdf")| $(info "$out/$name.pageinfo")"
  echo "  -> $out/$name.pdf"
}
md manual-duplex "$out/source-5.pdf" trayfacing=Tray_FaceUp binfacing=Bin_FaceUp
md manual-duplex-bin-down "$out/source-5.pdf" trayfacing=Tray_FaceUp binfacing=Bin_FaceDown
md booklet-manual-duplex "$out/source-5.pdf" booklet=true
LANG=he_IL.UTF-8 md manual-duplex-hebrew "$out/source-5.pdf" Duplex=DuplexTumble
left=$(ls "$out" | grep -c '\.tmp' || true)
echo "manual duplex: intermediate files left: $left"
