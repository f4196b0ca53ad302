#!/bin/sh
# pjlwrapfilter's pass-through beside cat on two large jobs, the project's
# own DSC job and an independent one (bench/make-independent-job.sh), as
# medians of RUNS runs (the two taking turns, run by run), with its peak
# memory on a job a tenth the size.
# Goals: at most 2 x cat's time; memory flat (within 10%). Not a test: it
# reports numbers and exits 1 when a goal is missed.
#
# usage: bench/pjlwrapfilter-throughput.sh [BUILD_DIR] [SIZE_MB] [PAGES]
#        (RUNS=5 by default)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/release}
size=${2:-200}
pages=${3:-2000}
runs=${RUNS:-5}
filter=$build/filters/pjlwrapfilter/pjlwrapfilter
[ -x "$filter" ] || { echo "no $filter: build first (scripts/test.sh)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export PPD="$root/filters/pjlwrapfilter/testdata/T9.ppd"
. "$root/bench/lib.sh"
options="VDPrintMode=Hold VDTolvern=True xq.veldora.printers.T9.userName=616C696365"
missed=0

# The commands measured on the job $big, taking turns run by run.
run_cat() { cat "$big"; }
run_filter() { "$filter" 1 bench job 1 "$options" "$big"; }

bench_job() { # NAME BIG SMALL
  big=$2
  bytes=$(stat -c %s "$big")
  medians run_cat run_filter
  cat_r="$t_run_cat $(peak cat "$big")"
  filter_r="$t_run_filter $(peak "$filter" 1 bench job 1 "$options" "$big")"
  small_r="0 $(peak "$filter" 1 bench job 1 "$options" "$3")"
  echo "$1 $bytes $cat_r $filter_r $small_r" | awk '
    '"$report_functions"'
    {
      printf "== %s job: %.0f MB (medians of the runs)\n", $1, $2 / 1048576
      printf "%-28s %8.3f s %9.1f MB/s %8d KB peak\n", "cat", $3, mbs($3), $4
      printf "%-28s %8.3f s %9.1f MB/s %8d KB peak\n", "pjlwrapfilter", $5, mbs($5), $6
      printf "%-28s %8d KB peak (job a tenth the size)\n", "pjlwrapfilter small job", $8
      goal("time ratio pjlwrapfilter / cat:", $3 > 0 ? $5 / $3 : 0, 2.0)
      goal("peak memory big / small job:", $8 > 0 ? $6 / $8 : 0, 1.1)
    }
    END { exit bad }' || missed=1
}

bench_both_jobs "$size" "$pages"
exit $missed
