# Shared by the benchmarks (sourced): wall times and their medians over
# repeated runs, peak memory, and the two jobs the filter benchmarks run on.

# The peak memory of one run of a command, in kilobytes (/usr/bin/time -v).
peak() {
  /usr/bin/time -v -o "$work/time" "$@" >/dev/null 2>"$work/err" || {
    echo "failed: $*" >&2; cat "$work/err" >&2; exit 1; }
  awk -F': ' '/Maximum resident set size/ { print $2 }' "$work/time"
}

# The wall time of one run, in seconds, to the nanosecond.
elapsed() {
  start=$(date +%s%N)
  "$@" >/dev/null 2>"$work/err" || { echo "failed: $*" >&2; cat "$work/err" >&2; exit 1; }
  end=$(date +%s%N)
  echo $((end - start)) | awk '{ printf "%.4f\n", $1 / 1e9 }'
}

# The median wall time of $runs runs, in seconds: one lucky or unlucky run
# decides nothing.
median_time() {
  i=0
  : >"$work/runs"
  while [ "$i" -lt "$runs" ]; do
    elapsed "$@" >>"$work/runs"
    i=$((i + 1))
  done
  sort -n "$work/runs" | awk '{ t[NR] = $1 } END { print t[int((NR + 1) / 2)] }'
}

# Median times of several commands (shell functions) run in rounds: each
# runs once a round, so a change in the machine's load falls on all of
# them alike, not on whichever ran at the time, and a ratio of two of them
# stays fair. Leaves the seconds in t_FUNCTION.
medians() { # FUNCTION...
  for f in "$@"; do : >"$work/runs.$f"; done
  i=0
  while [ "$i" -lt "$runs" ]; do
    for f in "$@"; do elapsed "$f" >>"$work/runs.$f"; done
    i=$((i + 1))
  done
  for f in "$@"; do
    eval "t_$f=$(sort -n "$work/runs.$f" | awk '{ t[NR] = $1 } END { print t[int((NR + 1) / 2)] }')"
  done
}

# The project's own job: DSC PostScript of vector drawing lines.
make_project_job() { # OUT SIZE_MB PAGES
  python3 "$root/bench/make-dsc-job.py" "$1" "$2" "$3"
}

# A job the project did not write: text and an image a page, made into a
# PDF by Ghostscript, its pages repeated by qpdf, and turned into
# PostScript by poppler's pdftops (fonts, ASCII85 image data, short lines).
make_independent_job() { # OUT SIZE_MB
  "$root/bench/make-independent-job.sh" "$1" "$2"
}

# awk functions for the reports: MB/s of the job ($2 bytes) in s seconds,
# and one goal line (a ratio against its limit), which marks a miss in bad.
report_functions='
  function mbs(s) { return s > 0 ? $2 / 1048576 / s : 0 }
  function goal(text, value, limit) {
    printf "%-40s %5.2f (goal: at most %.2f) %s\n", text, value, limit, value <= limit ? "met" : "MISSED"
    if (value > limit) bad = 1
  }'

# Makes both jobs and their small sizes, and hands each to the script's
# bench_job NAME BIG SMALL.
bench_both_jobs() { # SIZE_MB PAGES
  echo "making the project's job ($1 MB, $2 pages) and an independent one..."
  make_project_job "$work/project.ps" "$1" "$2"
  make_project_job "$work/project-small.ps" $(($1 / 10)) $(($2 / 10))
  make_independent_job "$work/independent.ps" "$1"
  make_independent_job "$work/independent-small.ps" $(($1 / 10))
  bench_job project "$work/project.ps" "$work/project-small.ps"
  bench_job independent "$work/independent.ps" "$work/independent-small.ps"
}
