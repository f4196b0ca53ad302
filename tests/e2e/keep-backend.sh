#!/bin/sh
# A CUPS backend of the end-to-end tests and the showcase: the printer keeps
# what it receives, each job's printer data in $VELDORA_PRINTER_OUT as
# QUEUE-JOBID.prn. A command job wants its answers on the back channel, so
# it goes to the simulated printer named by $VELDORA_SIM_BACKEND instead.
if [ $# -eq 0 ]; then
  echo 'direct keep "Unknown" "Printer data kept in a file"'
  exit 0
fi
if [ "${CONTENT_TYPE:-}" = application/vnd.cups-command ] && [ -n "${VELDORA_SIM_BACKEND:-}" ]; then
  exec "$VELDORA_SIM_BACKEND" "$@"
fi
out="${VELDORA_PRINTER_OUT:?}/${PRINTER:?}-$1.prn"
if [ $# -ge 6 ]; then
  cat -- "$6" >"$out" || exit 1
else
  cat >"$out" || exit 1
fi
echo "INFO: printer data kept in $out" >&2
