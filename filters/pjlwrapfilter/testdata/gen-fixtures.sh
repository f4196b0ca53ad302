#!/bin/sh
# Makes the generated fixtures of pjlwrapfilter's tests from the
# hand-written source in src/: DSC jobs as CUPS's pstops filter writes them
# for the queue's PPD T9.ppd. Run from anywhere; the outputs land beside
# this script.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
pstops=${PSTOPS:-/usr/lib/cups/filter/pstops}
export SOURCE_DATE_EPOCH=1700000000

# pstops takes the CUPS filter arguments: job user title copies options file.
run_pstops() {
  out=$1 copies=$2 options=$3
  PPD="$here/T9.ppd" "$pstops" 1 tester "Two pages" "$copies" "$options" \
    "$here/src/two-pages.ps" >"$here/pstops/$out" 2>/dev/null
}

# One copy, one page a side.
run_pstops two-pages-1up.ps 1 "PageSize=A4"
# Three copies left to the printer ("%RBINumCopies: 3"), two pages a side
# with page borders ("ESPrs" lines after a translate-and-scale line), and
# the Ctrl-D pstops puts after "%%EOF".
run_pstops two-pages-2up-border-3copies.ps 3 "PageSize=A4 number-up=2 page-border=single"

# A job that comes with its own PJL job around the PostScript, as an
# application's driver-side PJL would give it.
uel=$(printf '\033%%-12345X')
{
  printf '%s@PJL JOB NAME = "from the application"\n' "$uel"
  printf '@PJL SET RESOLUTION = 600\n'
  printf '@PJL JOB NAME = "once more"\n'
  printf '@PJL ENTER LANGUAGE = POSTSCRIPT\n'
  cat "$here/src/two-pages.ps"
  printf '%s@PJL EOJ\n%s' "$uel" "$uel"
} >"$here/pjl/two-pages-in-pjl.ps"
