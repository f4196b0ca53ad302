#!/bin/sh
# Makes the generated fixtures of psjobfilter's tests from the hand-written
# sources in src/: DSC jobs as CUPS's pstops filter writes them (for the
# queue's PPD M7.ppd, 1-up and 2-up), as Ghostscript's ps2write writes them
# and as poppler's pdftops writes them (from a PDF that Ghostscript makes).
# Run from anywhere; the outputs land beside this script.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
pstops=${PSTOPS:-/usr/lib/cups/filter/pstops}
export SOURCE_DATE_EPOCH=1700000000

# pstops takes the CUPS filter arguments: job user title copies options file.
run_pstops() {
  out=$1 options=$2 src=$3
  PPD="$here/M7.ppd" "$pstops" 1 tester "Three pages" 1 "$options" "$here/src/$src" \
    >"$here/pstops/$out" 2>/dev/null
}

run_pstops three-pages-1up.ps "PageSize=A4 Duplex=DuplexNoTumble" three-pages.ps
run_pstops three-pages-2up.ps "PageSize=A4 number-up=2" three-pages.ps
run_pstops seven-pages-1up.ps "PageSize=A4" seven-pages.ps

for name in three-pages seven-pages; do
  gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=ps2write -sOutputFile="$here/ps2write/$name.ps" \
    "$here/src/$name.ps"
done

mkdir -p "$here/pdftops"
pdf=$(mktemp)
trap 'rm -f "$pdf"' EXIT
gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=pdfwrite -sOutputFile="$pdf" "$here/src/seven-pages.ps"
pdftops -paper A4 "$pdf" "$here/pdftops/seven-pages.ps"

# Small jobs as the platform filters that psjobfilter recognises would
# label them; cgpdftops.ps, pictwpstops.ps and banner.ps are written by hand.
for name in hpgltops imagetops pdftops pstops texttops; do
  cat >"$here/creators/$name.ps" <<PS
%!PS-Adobe-3.0
%%Creator: $name/CUPS 2.4
%%Title: synthetic $name job
%%Pages: 1
%%EndComments
%%BeginProlog
%%EndProlog
%%BeginSetup
%%EndSetup
%%Page: 1 1
%%BeginPageSetup
%%EndPageSetup
/Helvetica findfont 24 scalefont setfont 72 720 moveto ($name) show
showpage
%%Trailer
%%EOF
PS
done
