#!/bin/sh
# Regenerates twopage-pstops.ps: the hand-written twopage.ps as the print
# system hands it to psfinisher, run through cups-filters' pstops with the
# test queue's PPD (page size and paper source features in the setup).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
PPD="$here/tarvix-t9.ppd" TMPDIR="$tmp" /usr/lib/cups/filter/pstops 1 tester twopage 1 \
  "InputSlot=Tray2 PageSize=A4" "$here/twopage.ps" >"$here/twopage-pstops.ps" 2>"$tmp/log"
