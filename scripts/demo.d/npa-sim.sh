#!/bin/sh
# The simulated printer that the device-query programs are tested against:
# a stand-in command filter sends the configuration, options and supplies
# requests and the end-of-job packet, and shows the reads it gets back.
set -eu
sim="$VELDORA_BUILD/tests/sim"
printf '%s\n' "A5 00 07 50 E0 21 01 00 00 00" "A5 00 03 50 01 04" \
  "A5 00 08 50 E0 21 01 00 00 01 08" eoj |
  FAKE_IDLE_MS=100 "$sim/npa-sim" run --stderr "$VELDORA_DEMO_OUT/npa-sim-reads.txt" \
    tests/sim/samples/t9-full.desc -- "$sim/fake-npa-filter" | tee "$VELDORA_DEMO_OUT/npa-sim.txt"
cut -c1-120 "$VELDORA_DEMO_OUT/npa-sim-reads.txt"
