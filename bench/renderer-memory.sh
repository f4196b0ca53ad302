#!/bin/sh
# renderer's peak memory (the largest resident set, from GNU time) on the
# jobs that once grew it without bound and on the largest jobs it takes.
# qpdf keeps every object of the source and of the output until the output
# is written, so renderer bounds the pages of a pass (4000 in and out) and
# refuses more with an "ERROR: " line; these runs show what that costs.
# - Past the limits: a 1000-page PDF as a 10 x 10 poster (100,000 tiles),
#   the same with manual duplex 16-up, a 23 MB PDF of 200,000 pages.
# - At the limits: 3968 heavy pages (text, drawing and an image each, their
#   own objects on every page) and 3968 light ones in the commands that
#   keep most, a poster of 39 heavy pages in 10 x 10 tiles with manual
#   duplex, fax cover with hole punch.
# Goal: every run below 256 MB.
#
#   bench/renderer-memory.sh
#
# Exits 1 when a run reaches 256 MB, or the limits refuse a job they should
# take (or take one they should refuse).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VELDORA_BUILD:-$root/build/release}
renderer=$build/filters/renderer/renderer
maker=$build/filters/renderer/testing/make_test_pdf
goalMb=256

if [ ! -x "$renderer" ] || [ ! -x "$maker" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$build" --target renderer make_test_pdf >/dev/null
fi
for tool in /usr/bin/time qpdf; do
  command -v "$tool" >/dev/null || { echo "missing: $tool" >&2; exit 2; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# Heavy pages are slow to draw: 64 of them, taken 62 times from files of
# different names, so qpdf copies their objects for every page.
"$maker" heavy64.pdf 64 --heavy
copies=
i=1
while [ "$i" -le 62 ]; do
  ln -s heavy64.pdf "copy$i.pdf"
  copies="$copies copy$i.pdf"
  i=$((i + 1))
done
# shellcheck disable=SC2086
qpdf --empty --pages $copies -- heavy.pdf
qpdf heavy.pdf --pages heavy.pdf 1-39 -- heavy39.pdf
"$maker" light.pdf 3968
"$maker" light1000.pdf 1000
"$maker" slim200k.pdf 200000 --slim

status=0
printf '%-54s %8s %8s  %s\n' "job" "peak MB" "seconds" "outcome"
# measure NAME EXPECT(printed|refused) INPUT OPTION...
measure() {
  name=$1 expect=$2 input=$3
  shift 3
  rm -f out.pdf
  /usr/bin/time -f '%M %e' -o usage "$renderer" "input=$input" output=out.pdf tmpfile=pageinfo \
    "$@" 2>err || true
  set -- $(cat usage)
  kb=$1 seconds=$2
  if [ -s out.pdf ]; then
    outcome="$(qpdf --show-npages out.pdf) pages"
    got=printed
  else
    outcome="refused: $(head -1 err)"
    got=refused
  fi
  mb=$(awk -v k="$kb" 'BEGIN { printf "%.1f", k / 1024 }')
  printf '%-54s %8s %8s  %s\n' "$name" "$mb" "$seconds" "$outcome"
  if awk -v m="$mb" -v g="$goalMb" 'BEGIN { exit !(m >= g) }'; then
    echo "  goal (below $goalMb MB): NOT met"
    status=1
  fi
  if [ "$got" != "$expect" ]; then
    echo "  expected the job to be $expect"
    status=1
  fi
}

measure "1000 pages, 10 x 10 poster" refused light1000.pdf poster=true poster-size=10
measure "the same, manual duplex 16-up" refused light1000.pdf poster=true poster-size=10 \
  manualduplex=true number-up=16
measure "200,000 pages, booklet" refused slim200k.pdf booklet=true
measure "200,000 pages, manual duplex 16-up" refused slim200k.pdf manualduplex=true number-up=16
measure "3968 heavy pages, hole punch" printed heavy.pdf holepunch=true
measure "3968 heavy, booklet, manual duplex 16-up" printed heavy.pdf booklet=true \
  manualduplex=true number-up=16
measure "3968 heavy, 1 x 1 poster, marks, watermark, punch, md" printed heavy.pdf poster=true poster-size=1 \
  cropmarks=1 watermark=true holepunch=true manualduplex=true number-up=16
measure "39 heavy pages, 10 x 10 poster, manual duplex 16-up" printed heavy39.pdf poster=true \
  poster-size=10 cropmarks=1 overlap=0.5 manualduplex=true number-up=16
measure "3968 heavy, fax cover, hole punch" printed heavy.pdf faxcover=1 from=bench holepunch=true
measure "3968 light, hole punch" printed light.pdf holepunch=true
measure "3968 light, booklet, manual duplex 16-up" printed light.pdf booklet=true \
  manualduplex=true number-up=16
exit $status
