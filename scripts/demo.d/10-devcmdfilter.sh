#!/bin/sh
# devcmdfilter as CUPS runs it for a USB printer: the simulated printer plays
# the backend and the printer, checks each request byte for byte and answers
# on the back channel; the filter's report lines are what CUPS would read.
# Two printers: a fully equipped T9 (German names in code page 850) and a
# T8 with little installed (Czech names in ISO-8859-2, no duplexer item).
set -eu
build=${VELDORA_BUILD:?}
out=${VELDORA_DEMO_OUT:?}/devcmdfilter
mkdir -p "$out"
printf '#CUPS-COMMAND\nAutoConfigure\nReportLevels\n' >"$out/commands"
for printer in t9-full t8-basic; do
  echo "-- $printer (tests/sim/samples/$printer.desc)"
  DEVICE_URI="usb://VELDORA/T9?serial=DEMO1" \
    "$build/tests/sim/npa-sim" run --stderr "$out/$printer-report-lines.txt" \
    "tests/sim/samples/$printer.desc" -- \
    "$build/devcmdfilter/devcmdfilter" 1 demo "printer commands" 1 "" "$out/commands" \
    >"$out/$printer-printer.txt"
  cat "$out/$printer-printer.txt"
  echo "report lines on standard error (CUPS writes the PPD: defaults into the queue's PPD"
  echo "and the ATTR: values into its marker attributes):"
  cat "$out/$printer-report-lines.txt"
  echo "installed, by the PPD: line:"
  grep '^PPD: ' "$out/$printer-report-lines.txt" | tr ' ' '\n' | sed -n 's/^Default\(.*\)=True$/  \1/p'
  if [ "$printer" != t9-full ]; then
    echo "not reported (the printer said nothing about them; the PPD keeps its defaults):"
    keys() { grep '^PPD: ' "$1" | tr ' ' '\n' | sed -n 's/^Default\(.*\)=.*$/\1/p' | LC_ALL=C sort; }
    keys "$out/t9-full-report-lines.txt" >"$out/all-keys.txt"
    keys "$out/$printer-report-lines.txt" | LC_ALL=C comm -23 "$out/all-keys.txt" - | sed 's/^/  /'
  fi
  echo "supplies, by the ATTR: line:"
  grep '^ATTR: ' "$out/$printer-report-lines.txt" | sed 's/^ATTR: //; s/ \(marker-\)/\n\1/g' |
    sed 's/^/  /'
done
