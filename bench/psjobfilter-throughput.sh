#!/bin/sh
# psjobfilter's pass-through speed and memory beside cat and CUPS's pstops
# on the same large DSC job, and its peak memory on a job a tenth the size
# (memory must not grow with the job); then a spooled 4-up job with a blank
# front cover (scan, page copies, N-up placement) beside pstops doing
# number-up=4 on the same job. Not a test: it reports numbers and whether
# the goals hold (psjobfilter at most half pstops' time, for the pass-through
# and for 4-up; the same peak memory for both sizes, within 10%).
#
# usage: bench/psjobfilter-throughput.sh [BUILD_DIR] [SIZE_MB] [PAGES]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/release}
size=${2:-200}
pages=${3:-2000}
filter=$build/filters/psjobfilter/psjobfilter
pstops=${PSTOPS:-/usr/lib/cups/filter/pstops}
ppd=$root/filters/psjobfilter/testdata/M7.ppd
[ -x "$filter" ] || { echo "no $filter: build first (scripts/test.sh)" >&2; exit 2; }
[ -x "$pstops" ] || { echo "no $pstops (package cups-filters)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/tmp"
export TMPDIR="$work/tmp" PPD="$ppd"

echo "making a ${size} MB job of ${pages} pages..."
python3 "$root/bench/make-dsc-job.py" "$work/big.ps" "$size" "$pages"
python3 "$root/bench/make-dsc-job.py" "$work/small.ps" $((size / 10)) $((pages / 10))
bytes=$(stat -c %s "$work/big.ps")

# Runs a command with /usr/bin/time -v; prints "seconds kilobytes".
measure() {
  /usr/bin/time -v -o "$work/time" "$@" >/dev/null 2>"$work/err" || {
    echo "failed: $*" >&2; cat "$work/err" >&2; exit 1; }
  awk -F': ' '
    /Elapsed \(wall clock\)/ { n = split($2, t, ":"); s = 0; for (i = 1; i <= n; i++) s = s * 60 + t[i] }
    /Maximum resident set size/ { kb = $2 }
    END { printf "%.3f %d\n", s, kb }' "$work/time"
}

# Best of five runs, so a cold cache or a busy machine counts least.
best() {
  b=""
  for i in 1 2 3 4 5; do
    r=$(measure "$@")
    if [ -z "$b" ] || [ "$(echo "$r $b" | awk '{ print ($1 < $3) }')" = 1 ]; then b=$r; fi
  done
  echo "$b"
}

cat_r=$(best cat "$work/big.ps")
pstops_r=$(best "$pstops" 1 bench job 1 "" "$work/big.ps")
filter_r=$(best "$filter" 1 bench job 1 "" "$work/big.ps")
spool_r=$(best "$filter" 1 bench job 1 "VDDuplex=BookletL" "$work/big.ps")
small_r=$(best "$filter" 1 bench job 1 "" "$work/small.ps")
nup4="com.apple.print.PrintSettings.PMLayoutRows..n.=2 com.apple.print.PrintSettings.PMLayoutColumns..n.=2"
nup4="$nup4 FrontCoverPage=True FrontCoverOption=BlankPrinter"
pstops4_r=$(best "$pstops" 1 bench job 1 "number-up=4" "$work/big.ps")
filter4_r=$(best "$filter" 1 bench job 1 "$nup4" "$work/big.ps")
small4_r=$(best "$filter" 1 bench job 1 "$nup4" "$work/small.ps")

echo "$bytes $cat_r $pstops_r $filter_r $spool_r $small_r $pstops4_r $filter4_r $small4_r" | awk '
  function mbs(s) { return s > 0 ? $1 / 1048576 / s : 0 }
  {
    printf "job: %.0f MB\n", $1 / 1048576
    printf "%-28s %8.3f s %9.1f MB/s %8d KB peak\n", "cat", $2, mbs($2), $3
    printf "%-28s %8.3f s %9.1f MB/s %8d KB peak\n", "pstops", $4, mbs($4), $5
    printf "%-28s %8.3f s %9.1f MB/s %8d KB peak\n", "psjobfilter pass-through", $6, mbs($6), $7
    printf "%-28s %8.3f s %9.1f MB/s %8d KB peak\n", "psjobfilter spooled (copy)", $8, mbs($8), $9
    printf "%-28s %8d KB peak (job a tenth the size)\n", "psjobfilter small job", $11
    ratioCat = $2 > 0 ? $6 / $2 : 0
    ratioPstops = $4 > 0 ? $6 / $4 : 0
    printf "time ratio psjobfilter / cat:    %.2f\n", ratioCat
    printf "time ratio psjobfilter / pstops: %.2f (goal: at most 0.50) %s\n", ratioPstops,
           ratioPstops <= 0.5 ? "met" : "MISSED"
    grow = $11 > 0 ? $7 / $11 : 0
    printf "peak memory big / small job:     %.2f (goal: flat, at most 1.10) %s\n", grow,
           grow <= 1.1 ? "met" : "MISSED"
    printf "%-28s %8.3f s %9.1f MB/s %8d KB peak\n", "pstops number-up=4", $12, mbs($12), $13
    printf "%-28s %8.3f s %9.1f MB/s %8d KB peak\n", "psjobfilter 4-up, cover", $14, mbs($14), $15
    printf "%-28s %8d KB peak (job a tenth the size)\n", "psjobfilter 4-up small job", $17
    ratio4 = $12 > 0 ? $14 / $12 : 0
    printf "time ratio 4-up psjobfilter / pstops: %.2f (goal: at most 0.50) %s\n", ratio4,
           ratio4 <= 0.5 ? "met" : "MISSED"
    grow4 = $17 > 0 ? $15 / $17 : 0
    printf "4-up peak memory big / small job: %.2f (goal: flat, at most 1.10) %s\n", grow4,
           grow4 <= 1.1 ? "met" : "MISSED"
  }'
