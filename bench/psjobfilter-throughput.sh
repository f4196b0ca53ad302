#!/bin/sh
# psjobfilter's speed and memory on two large jobs: the project's own DSC job
# and an independent one (poppler's pdftops output of a PDF with text and
# images, bench/make-independent-job.sh). On each it reports, as medians of
# RUNS runs (the commands compared taking turns, run by run):
# - the pass-through beside cat and CUPS's pstops (goal: at most 2 x cat);
# - a spooled 4-up job with a blank front cover (scan, page copies, N-up
#   placement) beside pstops number-up=4 (goal: at most 0.4 of pstops);
# - peak memory on a job a tenth the size (goal: flat, within 10%).
# Not a test: it reports numbers and whether the goals hold, and exits 1
# when one is missed.
#
# usage: bench/psjobfilter-throughput.sh [BUILD_DIR] [SIZE_MB] [PAGES]
#        (RUNS=5 by default)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/release}
size=${2:-200}
pages=${3:-2000}
runs=${RUNS:-5}
filter=$build/filters/psjobfilter/psjobfilter
pstops=${PSTOPS:-/usr/lib/cups/filter/pstops}
ppd=$root/filters/psjobfilter/testdata/M7.ppd
[ -x "$filter" ] || { echo "no $filter: build first (scripts/test.sh)" >&2; exit 2; }
[ -x "$pstops" ] || { echo "no $pstops (package cups-filters)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/tmp"
export TMPDIR="$work/tmp" PPD="$ppd"
. "$root/bench/lib.sh"

nup4="com.apple.print.PrintSettings.PMLayoutRows..n.=2 com.apple.print.PrintSettings.PMLayoutColumns..n.=2"
nup4="$nup4 FrontCoverPage=True FrontCoverOption=BlankPrinter"
missed=0

# The commands measured on the job $big.
run_cat() { cat "$big"; }
run_pstops() { "$pstops" 1 bench job 1 "" "$big"; }
run_filter() { "$filter" 1 bench job 1 "" "$big"; }
run_spool() { "$filter" 1 bench job 1 "VDDuplex=BookletL" "$big"; }
run_pstops4() { "$pstops" 1 bench job 1 "number-up=4" "$big"; }
run_filter4() { "$filter" 1 bench job 1 "$nup4" "$big"; }

# One job: the measurements, then the report.
bench_job() { # NAME BIG SMALL
  name=$1 big=$2 small=$3
  bytes=$(stat -c %s "$big")
  medians run_cat run_pstops run_filter run_spool
  medians run_pstops4 run_filter4
  cat_r="$t_run_cat $(peak cat "$big")"
  pstops_r="$t_run_pstops $(peak "$pstops" 1 bench job 1 "" "$big")"
  filter_r="$t_run_filter $(peak "$filter" 1 bench job 1 "" "$big")"
  spool_r="$t_run_spool $(peak "$filter" 1 bench job 1 "VDDuplex=BookletL" "$big")"
  small_r="0 $(peak "$filter" 1 bench job 1 "" "$small")"
  pstops4_r="$t_run_pstops4 $(peak "$pstops" 1 bench job 1 "number-up=4" "$big")"
  filter4_r="$t_run_filter4 $(peak "$filter" 1 bench job 1 "$nup4" "$big")"
  small4_r="0 $(peak "$filter" 1 bench job 1 "$nup4" "$small")"
  echo "$name $bytes $cat_r $pstops_r $filter_r $spool_r $small_r $pstops4_r $filter4_r $small4_r" | awk '
    '"$report_functions"'
    {
      printf "== %s job: %.0f MB (medians of the runs)\n", $1, $2 / 1048576
      printf "%-28s %8.3f s %9.1f MB/s %8d KB peak\n", "cat", $3, mbs($3), $4
      printf "%-28s %8.3f s %9.1f MB/s %8d KB peak\n", "pstops", $5, mbs($5), $6
      printf "%-28s %8.3f s %9.1f MB/s %8d KB peak\n", "psjobfilter pass-through", $7, mbs($7), $8
      printf "%-28s %8.3f s %9.1f MB/s %8d KB peak\n", "psjobfilter spooled (copy)", $9, mbs($9), $10
      printf "%-28s %8d KB peak (job a tenth the size)\n", "psjobfilter small job", $12
      goal("time ratio psjobfilter / cat:", $3 > 0 ? $7 / $3 : 0, 2.0)
      printf "%-40s %5.2f\n", "time ratio psjobfilter / pstops:", ($5 > 0 ? $7 / $5 : 0)
      goal("peak memory big / small job:", $12 > 0 ? $8 / $12 : 0, 1.1)
      printf "%-28s %8.3f s %9.1f MB/s %8d KB peak\n", "pstops number-up=4", $13, mbs($13), $14
      printf "%-28s %8.3f s %9.1f MB/s %8d KB peak\n", "psjobfilter 4-up, cover", $15, mbs($15), $16
      printf "%-28s %8d KB peak (job a tenth the size)\n", "psjobfilter 4-up small job", $18
      goal("time ratio 4-up psjobfilter / pstops:", $13 > 0 ? $15 / $13 : 0, 0.4)
      goal("4-up peak memory big / small job:", $18 > 0 ? $16 / $18 : 0, 1.1)
    }
    END { exit bad }' || missed=1
}

bench_both_jobs "$size" "$pages"
exit $missed
