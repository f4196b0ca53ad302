#!/bin/sh
# Writes a PostScript job the project's own generator did not write: ten
# pages of text with a photo-like image each, made into a PDF by
# Ghostscript, repeated by qpdf until pdftops (poppler) turns them into
# about SIZE_MB megabytes of PostScript.
#
# usage: bench/make-independent-job.sh OUTPUT SIZE_MB
set -eu
out=$1
size=$2
for tool in gs qpdf pdftops python3; do
  command -v "$tool" >/dev/null || { echo "missing: $tool" >&2; exit 2; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 - "$work/ten.ps" <<'PY'
import random, sys
random.seed(7)
out = ['%!PS', '/Times-Roman findfont 11 scalefont setfont', '/picstr 160 string def']
for p in range(1, 11):
    out.append('72 770 moveto (Page %d) show' % p)
    for l in range(55):
        out.append('72 %d moveto (The quick brown fox jumps over the lazy dog, line %d of '
                   'page %d) show' % (740 - 12 * l, l, p))
    out.append('gsave 300 100 translate 200 200 scale')
    out.append('160 160 8 [160 0 0 160 0 0] {currentfile picstr readhexstring pop} image')
    data = bytes(random.randrange(256) for _ in range(160 * 160)).hex()
    out += [data[i:i + 120] for i in range(0, len(data), 120)]
    out.append('grestore showpage')
open(sys.argv[1], 'w').write('\n'.join(out) + '\n')
PY
gs -q -dNOPAUSE -dBATCH -sDEVICE=pdfwrite -sOutputFile="$work/ten.pdf" "$work/ten.ps"
pdftops "$work/ten.pdf" "$work/ten-pages.ps"
# Ten pages' share of the PostScript, so the repeats give the size asked.
per=$(stat -c %s "$work/ten-pages.ps")
repeats=$(( (size * 1048576 + per - 1) / per ))
[ "$repeats" -ge 1 ] || repeats=1
i=0
set --
while [ "$i" -lt "$repeats" ]; do
  set -- "$@" "$work/ten.pdf"
  i=$((i + 1))
done
qpdf --empty --pages "$@" -- "$work/all.pdf"
pdftops "$work/all.pdf" "$out"
