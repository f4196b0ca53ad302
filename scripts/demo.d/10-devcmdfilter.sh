#!/bin/sh
# devcmdfilter as CUPS runs it for a USB printer: the simulated T9 plays the
# backend and the printer, checks each request byte for byte and answers on
# the back channel; the filter's report lines are what CUPS would read.
set -eu
build=${VELDORA_BUILD:?}
out=${VELDORA_DEMO_OUT:?}/devcmdfilter
mkdir -p "$out"
printf '#CUPS-COMMAND\nAutoConfigure\nReportLevels\n' >"$out/commands"
DEVICE_URI="usb://VELDORA/T9?serial=DEMO1" \
  "$build/tests/sim/npa-sim" run --stderr "$out/report-lines.txt" \
  tests/sim/samples/t9-full.desc -- \
  "$build/devcmdfilter/devcmdfilter" 1 demo "printer commands" 1 "" "$out/commands" \
  >"$out/printer.txt"
cat "$out/printer.txt"
echo "report lines on standard error:"
cat "$out/report-lines.txt"
